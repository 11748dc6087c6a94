#include "cli/CommandApplication.h"

namespace tembrel {

CommandApplication::CommandApplication() {
    // The application object keeps references to these for its whole life.
    static int argc = 1;
    static char name[] = "tembrel";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        m_application.emplace(argc, argv);
}

} // namespace tembrel
