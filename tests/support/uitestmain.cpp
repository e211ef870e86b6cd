// The main of every window test: a headless application object that sees the same fonts, scale and language on
// every machine, then GoogleTest.
#include "forms/errorhandler.h"
#include "forms/translations.h"
#include "support/privateprintsystem.h"
#include "support/testfiles.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only the fonts the set-up installs (tests/support/fonts.conf.in), one pixel per point at 96 dots per inch.
void pinFontsAndScale()
{
    qputenv("FONTCONFIG_FILE", ZELTRAV_TEST_FONTS_CONF);
    qunsetenv("FONTCONFIG_PATH");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    pinFontsAndScale();
    // No print system of the machine is seen, whatever queues it has; the real print test starts its own there.
    const TemporaryFolder printSystemFolder("zeltrav-cups");
    PointPrintingAtPrivateSocket(printSystemFolder.path().string());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) { // a private one, so Qt has nothing to warn about
        const QByteArray runtimeDir = "/tmp/zeltrav-test-runtime-" + QByteArray::number(getuid());
        mkdir(runtimeDir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
    }
    ZeltravApplication app(argc, argv);
    // Tests that read pixels count one pixel of the picture per pixel of the window.
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0) {
        std::fprintf(stderr, "The test screen must have a device pixel ratio of 1.\n");
        return 1;
    }
    LoadQtTranslations(); // as the program does; without the package Qt's texts stay English
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
