#pragma once

#include <functional>
#include <string>
#include <vector>

// Starts a program without a shell and without waiting for it. args[0] is the program (a bare name is
// looked up in PATH); the others are its arguments, each passed as it stands. Words are ISO 8859-1 text,
// as conf.txt holds them. Returns false when the program cannot be started (it does not exist or cannot be run).
// A program that starts but ends within a moment with a failure (a browser that refuses to run as the superuser)
// is told once in an error box naming it, its exit status and the first line of its error output, followed by
// `earlyExitNote` (ISO 8859-1) when given; the window is not held meanwhile.
using LauncherHook = std::function<bool(const std::vector<std::string> &args)>;
void SetLauncherHook(LauncherHook hook);
bool StartProcess(const std::vector<std::string> &args, const std::string &earlyExitNote = {});
