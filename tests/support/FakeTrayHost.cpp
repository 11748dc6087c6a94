// A tray host in a process of its own: owns the StatusNotifierItem watcher on the session bus
// and accepts every item, until it is killed. Tests start it under the name of the host they
// play (through a link of that name), which is what tembrel reads to know the host.
#include "FakeStatusNotifierWatcher.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    tembrel::test::FakeStatusNotifierWatcher watcher;
    if (!watcher.publish(bus)) {
        std::fputs("FakeTrayHost: the watcher's name is taken or there is no session bus\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
