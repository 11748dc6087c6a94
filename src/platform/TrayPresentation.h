#pragma once

#include <QObject>

namespace tembrel {

// What the desktop's tray shows of tembrel's item.
enum class TrayDisplay {
    iconAndLabel, // the day icon with the date text beside it (the label)
    iconOnly,     // the day icon alone; the text is only the tooltip
    unknown,      // no tray seen yet, or a host whose habits are not known
};

// The one published answer for this process: the shell's tray item says what it learnt of the
// host, and the settings window shows the user what the tray will show. Main thread only.
class TrayPresentation : public QObject {
    Q_OBJECT

public:
    static TrayPresentation& shared();

    TrayDisplay display() const { return m_display; }
    // Announces changed() when the display differs from the one published before.
    void publish(TrayDisplay display);

Q_SIGNALS:
    void changed(tembrel::TrayDisplay display);

private:
    TrayPresentation() = default;

    TrayDisplay m_display = TrayDisplay::unknown;
};

} // namespace tembrel
