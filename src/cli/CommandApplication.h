#pragma once

#include <QCoreApplication>
#include <optional>

namespace tembrel {

// Terminal commands run without an application object, but those that wait for a download
// need one for their event loop: this creates it for as long as it lives, unless one exists.
class CommandApplication {
public:
    CommandApplication();

private:
    std::optional<QCoreApplication> m_application;
};

} // namespace tembrel
