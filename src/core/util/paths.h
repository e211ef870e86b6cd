#pragma once

#include <string>

// File names as the program handles them: "/"-separated, no Qt.

// The folder part of a file name: everything before its last "/", "/" for a file in the root, "." when the
// name has no folder.
std::string DirectoryOf(const std::string &fileName);

// The name after the last "/".
std::string BaseNameOf(const std::string &fileName);

// directory + "/" + name, without doubling a "/" that ends the directory.
std::string JoinPath(const std::string &directory, const std::string &name);

// True for a regular file this process may execute.
bool IsExecutableFile(const std::string &path);

// Looks a program name up in a search path (entries separated by ":") as the shell does: the first entry D
// holding an executable file D/name gives D/name. An empty entry is the start directory and a relative entry
// lies below it. "" when none holds it or the name is empty.
std::string FindInSearchPath(const std::string &name, const std::string &searchPath, const std::string &startDirectory);
