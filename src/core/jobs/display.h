#pragma once

#include <string>
#include <string_view>

// Why the windows cannot open, from the environment the program was started in: QT_QPA_PLATFORM (empty for the
// default, which on this system is X11 or Wayland), DISPLAY and WAYLAND_DISPLAY. Empty when one of the platforms
// asked for can show a window. Said in Spanish (ISO 8859-1) before any window is tried, since the windowing
// library would only abort with a message in English.
std::string NoDisplayProblem(std::string_view platform, std::string_view display, std::string_view waylandDisplay);
