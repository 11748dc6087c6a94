#pragma once

#include <QStringList>

namespace tembrel::tembrelMain {

// The desktop application: returns when it quits, with its exit status. A launch that
// finds another instance of the user's running hands it the command (see
// AppDelegate::handleCommand) and returns 0.
int main(int& argc, char** argv, const QStringList& command);

} // namespace tembrel::tembrelMain
