// Whether the windows can open where the program was started, told before the windowing library would abort.
#include "core/jobs/display.h"

#include <gtest/gtest.h>

namespace {

// Every case goes straight to NoDisplayProblem as three texts, so the result does not depend on
// the screen of the machine running the tests.
TEST(NoDisplay, IsSaidOnlyWhereNoAskedPlatformCanShowAWindow)
{
    struct Case
    {
        const char *platform;
        const char *display;
        const char *wayland;
        bool opens;
    };
    // The platform text may be a list split at ';', with options after ':'. "wayland;xcb" with
    // display ":0" opens through xcb although wayland has nothing to connect to, while
    // "xcb:nograb" with both empty is refused just as "xcb" would be.
    const Case cases[] = {
        { "", ":0", "", true },
        { "", "", "wayland-0", true },
        { "", "", "", false },
        { "xcb", "", "wayland-0", false },
        { "xcb", ":93", "", true },
        { "wayland", ":0", "", false },
        { "wayland-egl", "", "wayland-0", true },
        { "wayland;xcb", ":0", "", true },
        { "wayland;xcb", "", "", false },
        { "offscreen", "", "", true },
        { "vnc:size=800x600", "", "", true },
        { "xcb:nograb", "", "", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " / " + c.display + " / " + c.wayland);
        // An empty answer means that a window can open.
        const std::string problem = NoDisplayProblem(c.platform, c.display, c.wayland);
        EXPECT_EQ(problem.empty(), c.opens) << problem;
        if (!c.opens)
            EXPECT_NE(problem.find("no hay ninguna pantalla"), std::string::npos) << problem;
    }
}

} // namespace
