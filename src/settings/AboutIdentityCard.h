#pragma once

#include <QWidget>

namespace tembrel {

// The About pane's card: the calendar icon, the application's name, its version and build,
// and one sentence on what it is.
class AboutIdentityCard : public QWidget {
    Q_OBJECT

public:
    explicit AboutIdentityCard(QWidget* parent = nullptr);

    static QString versionText();
    static QString descriptionText();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tembrel
