#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// Shows an exception that escaped an event handler in an error box; the program goes on.
void ReportException(const std::exception &error);
void ReportUnknownException();

// Runs a handler and reports whatever it throws; false when it threw.
template <typename Handler> bool RunGuarded(Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        ReportException(error);
    } catch (...) {
        ReportUnknownException();
    }
    return false;
}

// The application object: every event is delivered inside RunGuarded's net.
class ZeltravApplication : public QApplication
{
public:
    ZeltravApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
