#pragma once

#include <QWidget>

class QTextBrowser;

namespace tembrel {

// The third-party notices and every licence text in full, in a window of its own in the
// settings window's theme. Read-only, selectable; Esc and Ctrl+W close it.
class LicencesWindow : public QWidget {
    Q_OBJECT

public:
    explicit LicencesWindow(QWidget* parent = nullptr);

    QTextBrowser* text() const { return m_text; }
    // The notices, then each credited component's licence texts under its name.
    static QString documentHtml();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyTheme();

    QTextBrowser* m_text;
    bool m_placed = false;
};

} // namespace tembrel
