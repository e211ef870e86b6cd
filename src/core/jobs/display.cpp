/*
 * Decides from three environment texts whether a window could be opened, and words the problem if
 * not. The platform names are tried from left to right, and the first that can show a window ends
 * the search with an empty answer.
 */
#include "core/jobs/display.h"

namespace {

// Whether one platform name ("xcb", "wayland-egl", "offscreen:fontengine=freetype") can show a window.
bool canShow(std::string_view platform, std::string_view display, std::string_view waylandDisplay)
{
    // Drops what follows a colon; without one, find gives npos and substr keeps the whole name.
    platform = platform.substr(0, platform.find(':'));
    if (platform == "xcb")
        return !display.empty();
    if (platform.rfind("wayland", 0) == 0)
        return !waylandDisplay.empty();
    return true; // offscreen, vnc, eglfs, linuxfb...: no display server needed
}

} // namespace

std::string NoDisplayProblem(std::string_view platform, std::string_view display, std::string_view waylandDisplay)
{
    std::string_view alternatives = platform.empty() ? std::string_view("xcb;wayland") : platform;
    while (!alternatives.empty()) {
        const size_t end = alternatives.find(';');
        if (canShow(alternatives.substr(0, end), display, waylandDisplay))
            return {};
        alternatives = end == std::string_view::npos ? std::string_view() : alternatives.substr(end + 1);
    }
    return "ZELTRAV es un programa con ventanas y aqu\xED no hay ninguna pantalla donde abrirlas (DISPLAY no est\xE1 "
           "definida).\nAbra el programa en una sesi\xF3n gr\xE1"
           "fica, o use sus tareas sin ventanas: zeltrav --ayuda.";
}
