// A terminal command as a whole process, against the system's cal(1) printing the same month:
// each iteration spawns the program with its output thrown away and waits for it. The two
// figures differ by what the command costs beyond starting a process: mostly the dynamic
// loader mapping QtCore, which is why the executable links nothing else.
// Run: build/release/bench/BenchCommandStart (cal comes with Debian's ncal package).
#include <QByteArrayList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Spawns the command with standard output on /dev/null; false when it did not run and exit 0.
bool runQuietly(const QByteArrayList& command) {
    std::vector<char*> argv;
    for (const QByteArray& arg : command)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runEach(benchmark::State& state, const QByteArrayList& command) {
    if (!runQuietly(command)) { // also the warm-up: the solar-term files of the year get cached
        state.SkipWithError("the command did not run");
        return;
    }
    for (auto _ : state)
        runQuietly(command);
}

void BM_TembrelCalOffline(benchmark::State& state) {
    // A throw-away cache, so that the user's is left alone.
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toLocal8Bit());
    runEach(state, {TEMBREL_APP_PATH, "cal", "2026-02", "--offline"});
}

void BM_SystemCal(benchmark::State& state) {
    if (QStandardPaths::findExecutable(QStringLiteral("cal")).isEmpty()) {
        state.SkipWithError("no cal on this system");
        return;
    }
    runEach(state, {"cal", "2", "2026"});
}

} // namespace

BENCHMARK(BM_TembrelCalOffline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_SystemCal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
