#pragma once

#include <string>

// The automatic copy of the data at start. Call StartStartupCopy after recovery, holding the data folder's
// lock: it takes the snapshot at once (the files held open) and, on a worker thread, writes the copy when one is
// due and prunes the old ones, so the first window does not wait. It says nothing unless it fails, and then once a day
// at most (the day of the last such message is kept in the data folder). FinishStartupCopy waits for the worker before
// the program ends.
void StartStartupCopy(const std::string &dataFolder);
void FinishStartupCopy();

// The file in the data folder that holds the day of the last failure message ("AAAA-MM-DD").
inline constexpr const char *kCopyWarningFile = ".zeltrav-aviso-copia";
