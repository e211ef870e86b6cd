#pragma once

#include <string>

// The directory that holds the running program's executable (from /proc/self/exe; the command name
// given at start only when that is not available), without a trailing "/".
std::string ProgramDirectory();

// Remembers the command name (argv[0]) for the fallback above. Called once by main.
void SetProgramCommandName(const std::string &argv0);

// The folder the program works in, once chosen at start (see util/datafolder.h).
void SetDataFolder(const std::string &folder);

// Makes the data folder (the program's directory until one is set) the working directory; a failure to change
// is ignored.
void InitProgramEnvironment();

// The working directory as an absolute path.
std::string WorkingDirectory();

// The program's directory found from a command name alone: an absolute name, a name relative to the
// directory the program was started in, or a bare name looked up in the search path (entries separated by
// ":"). Empty when it cannot be found.
std::string ProgramDirectoryFromCommand(
    const std::string &commandName, const std::string &startDirectory, const std::string &searchPath);
