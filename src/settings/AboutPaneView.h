#pragma once

#include "settings/LicencesWindow.h"

#include <QPointer>
#include <QWidget>

namespace tembrel {

class SettingsActionButton;
class SettingsRow;
class SettingsText;
class UpdateViewModel;

// The About pane: who the application is, where the update check stands (with a button
// that checks again or opens the download page, and the notes of an available release),
// the open-source components it is built with, with their licence texts a click away, and
// where its data comes from.
class AboutPaneView : public QWidget {
    Q_OBJECT

public:
    explicit AboutPaneView(UpdateViewModel& updateVM, QWidget* parent = nullptr);
    AboutPaneView();

    SettingsRow* updateRow() const { return m_updateRow; }
    SettingsActionButton* updateButton() const { return m_button; }
    SettingsActionButton* licencesButton() const { return m_licencesButton; }
    // The window with the licence texts, once opened.
    LicencesWindow* licencesWindow() const { return m_licences; }
    // The heading and note lines, in order; empty when there are no notes to show.
    QStringList releaseNotesLines() const;

    static QString creditsText();
    static QString footerText();

private:
    QWidget* makeUpdateGroup();
    QWidget* makeCreditsGroup();
    void refresh();
    void act();
    void showLicences();

    UpdateViewModel& m_updateVM;
    SettingsActionButton* m_button = nullptr;
    SettingsRow* m_updateRow = nullptr;
    QWidget* m_notes = nullptr;
    SettingsActionButton* m_licencesButton = nullptr;
    QPointer<LicencesWindow> m_licences;
};

} // namespace tembrel
