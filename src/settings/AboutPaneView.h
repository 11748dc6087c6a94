#pragma once

#include <QWidget>

namespace tembrel {

class SettingsActionButton;
class SettingsRow;
class SettingsText;
class UpdateViewModel;

// The About pane: who the application is, where the update check stands (with a button
// that checks again or opens the download page, and the notes of an available release),
// the open-source components it is built with, and where its data comes from.
class AboutPaneView : public QWidget {
    Q_OBJECT

public:
    explicit AboutPaneView(UpdateViewModel& updateVM, QWidget* parent = nullptr);
    AboutPaneView();

    SettingsRow* updateRow() const { return m_updateRow; }
    SettingsActionButton* updateButton() const { return m_button; }
    // The heading and note lines, in order; empty when there are no notes to show.
    QStringList releaseNotesLines() const;

    static QString creditsText();
    static QString footerText();

private:
    QWidget* makeUpdateGroup();
    QWidget* makeCreditsGroup();
    void refresh();
    void act();

    UpdateViewModel& m_updateVM;
    SettingsActionButton* m_button = nullptr;
    SettingsRow* m_updateRow = nullptr;
    QWidget* m_notes = nullptr;
};

} // namespace tembrel
