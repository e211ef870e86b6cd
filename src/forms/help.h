#pragma once

#include <QString>

class Store;

// Opens the help document of the data folder in the browser the shop's settings name, at the anchor ("#..." or
// empty for the top). The settings are read at every call: a browser changed in the settings counts at once.
void ShowHelp(Store &store, const QString &anchor);
