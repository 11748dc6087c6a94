// The entry point of the online module (see cli/OnlineModule.h), the one symbol it exports.
#include "cli/OnlineModule.h"
#include "online/UpdateCheck.h"
#include "update/NetworkHolidayDownloader.h"

namespace {

std::shared_ptr<tembrel::HolidayDownloader> makeHolidayDownloader() {
    return std::make_shared<tembrel::NetworkHolidayDownloader>();
}

} // namespace

extern "C" const tembrel::OnlineFunctions* tembrel_online_functions() {
    static constexpr tembrel::OnlineFunctions functions{makeHolidayDownloader, tembrel::checkForUpdate};
    return &functions;
}
