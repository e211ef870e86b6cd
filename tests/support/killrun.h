#pragma once

// The kill tests' common part: an operation run in a child process that is killed with SIGKILL at a chosen
// moment, timed runs to choose the moments from, the number of kills, and temporary folders kept in memory.
// Standard C++ and POSIX only, so core tests and window tests share it.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// How many random kills to run: ZELTRAV_KILLS when set, else `usual`, or `sanitized` in a sanitizer build (where
// each run is several times slower and the point is memory errors).
inline int KillsToRun(int usual, int sanitized)
{
    if (const char *wanted = std::getenv("ZELTRAV_KILLS"))
        return std::atoi(wanted);
#if defined(__SANITIZE_ADDRESS__)
    return sanitized;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return sanitized;
#else
    (void)sanitized;
    return usual;
#endif
#else
    (void)sanitized;
    return usual;
#endif
}

// While it lives, temporary folders are made in memory when the machine offers it: a kill ends the process, not
// the machine, so what is tested is the order of the steps, and the runs do not wait for the disk.
class TemporaryFoldersInMemory
{
public:
    TemporaryFoldersInMemory()
    {
        const char *old = std::getenv("TMPDIR");
        m_hadTmp = old != nullptr;
        m_oldTmp = old ? old : "";
        if (::access("/dev/shm", W_OK) == 0)
            ::setenv("TMPDIR", "/dev/shm", 1);
    }
    ~TemporaryFoldersInMemory()
    {
        if (m_hadTmp)
            ::setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryFoldersInMemory(const TemporaryFoldersInMemory &) = delete;
    TemporaryFoldersInMemory &operator=(const TemporaryFoldersInMemory &) = delete;

private:
    std::string m_oldTmp;
    bool m_hadTmp = false;
};

// What became of a child run by RunInChild.
struct ChildEnd
{
    bool killed = false; // ended by the kill
    int exitCode = -1; // when it ended by itself
    std::chrono::microseconds ran { 0 }; // from its ready byte to its end
};

// Runs `run` in a child process (which ends with exit code 0 after it, 2 when it throws); with a kill delay, kills
// it that long after it said it was ready (if it is still running; a child that finished waits for the kill).
inline ChildEnd RunInChild(const std::function<void()> &run, const std::chrono::microseconds *killDelay)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        if (::write(ready[1], "r", 1) != 1)
            ::_exit(4);
        try {
            run();
        } catch (...) {
            ::_exit(2);
        }
        if (killDelay)
            ::pause(); // killed here if not before
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    const auto begin = std::chrono::steady_clock::now();
    if (started && killDelay) {
        std::this_thread::sleep_for(*killDelay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ChildEnd end;
    if (child <= 0 || ::waitpid(child, &status, 0) != child)
        return end;
    end.ran = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

// How long an undisturbed run takes in a child, timed as the kills are: the median of `trials` runs, each made
// by `prepare` (a fresh folder, for instance). Zero when a run failed.
inline std::chrono::microseconds MedianRunInChild(int trials, const std::function<std::function<void()>(int)> &prepare)
{
    std::vector<std::chrono::microseconds> times;
    for (int trial = 0; trial < trials; ++trial) {
        const ChildEnd end = RunInChild(prepare(trial), nullptr);
        if (end.killed || end.exitCode != 0)
            return std::chrono::microseconds(0);
        times.push_back(end.ran);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
