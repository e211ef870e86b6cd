#pragma once

#include <QString>

// Opens the help document in the browser named in conf.txt, at the anchor ("#..." or empty for the top).
void ShowHelp(const QString &anchor);
