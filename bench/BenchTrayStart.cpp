// Process start until the tray item is shown: each iteration starts the application with
// TEMBREL_MEASURE_STARTUP set, which makes it quit (printing its peak resident memory)
// right after the tray item is shown. It runs on the display of the environment: under a
// desktop (or Xvfb with a tray host) for the real figure, with QT_QPA_PLATFORM=offscreen
// without one.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_TrayStart(benchmark::State& state) {
    // A throw-away home and runtime folder, so that a running instance of the user's is not
    // found (and handed over to) instead.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("TEMBREL_MEASURE_STARTUP"), QStringLiteral("1"));
    double residentKiB = 0;
    for (auto _ : state) {
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(TEMBREL_APP_PATH), QStringList());
        if (!app.waitForFinished(30'000) || app.exitCode() != 0) {
            state.SkipWithError("the application did not start and quit");
            return;
        }
        const auto match = QRegularExpression(QStringLiteral("peak resident (\\d+) KiB"))
                               .match(QString::fromLocal8Bit(app.readAllStandardOutput()));
        residentKiB = match.hasMatch() ? match.captured(1).toDouble() : 0;
    }
    state.counters["peak_resident_KiB"] = residentKiB;
}

} // namespace

BENCHMARK(BM_TrayStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
