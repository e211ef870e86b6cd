#pragma once

// Creates the nine windows in order, the main window first; each window's creation handler runs as it is
// created (the menu reads conf.txt). The working directory must already be the program's directory.
void CreateForms();

// Destroys the nine windows (the end of the program, and between tests).
void DestroyForms();
