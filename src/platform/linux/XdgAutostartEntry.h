#pragma once

#include "platform/LoginItem.h"

#include <QString>

namespace tembrel {

// An XDG autostart entry: $XDG_CONFIG_HOME/autostart/<app id>.desktop.
class XdgAutostartEntry final : public LoginItem {
public:
    // program: the command line's executable, written quoted into Exec.
    XdgAutostartEntry(QString filePath, QString program);

    static QString defaultFilePath();

    bool isEnabled() const override;
    bool setEnabled(bool enabled) override;

private:
    QString entryText() const;

    QString m_filePath;
    QString m_program;
};

} // namespace tembrel
