// A bare Qt Widgets window, started the same way as the program: the yardstick for start-up time.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BARE"));
    auto *button = new QPushButton(QStringLiteral("&Salir"), &window);
    QObject::connect(button, &QPushButton::clicked, &app, &QApplication::quit);
    window.showMaximized();
    return app.exec();
}
