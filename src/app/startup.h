#pragma once

#include <chrono>

class Store;

// Creates the nine windows in order, the main window first; each window's creation handler runs as it is
// created (the menu reads conf.txt). Every window reads and writes the data through `store`, which outlives them.
void CreateForms(Store &store);

// The start: the main window, which needs no data, shown at once, and the eight windows it leads to made once
// it is on the screen (painted, or `latest` after at the latest): they take a third of the start, and no user
// can click through to them sooner. A failure to make them (conf.txt missing) is shown and ends the program's
// event loop with 1.
void ShowMainWindowFirst(Store &store, std::chrono::milliseconds latest = std::chrono::milliseconds(500));
// Makes those eight windows at once when they are not made yet (a click that comes sooner); false when they
// could not be made (said, and the program ends).
bool MakeWorkingWindowsNow();

// Destroys the nine windows (the end of the program, and between tests).
void DestroyForms();
