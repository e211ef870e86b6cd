#pragma once

// Runs a check in a child process, for what a test must not do to itself (become another user, mount a file
// system of its own). Standard C++ and POSIX only, so core tests and window tests share it.

#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// What the check found in the child: "" when all was well, else its words ("the child said nothing" when the
// child ended without a report).
inline std::string RunCheckInChild(const std::function<std::string()> &check)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string found = check();
        found = found.empty() ? "ok" : found;
        ::_exit(::write(pipeEnds[1], found.data(), found.size()) == ssize_t(found.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string found;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return found == "ok" ? "" : found.empty() ? "the child said nothing" : found;
}
