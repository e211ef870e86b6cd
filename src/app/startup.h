#pragma once

class Store;

// Creates the nine windows in order, the main window first; each window's creation handler runs as it is
// created (the menu reads conf.txt). Every window reads and writes the data through `store`, which outlives them.
void CreateForms(Store &store);

// Destroys the nine windows (the end of the program, and between tests).
void DestroyForms();
