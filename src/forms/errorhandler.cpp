/*
 * Puts exceptions into error boxes and wraps Qt's event delivery, so that a throwing handler does
 * not end the event loop.
 */
#include "forms/errorhandler.h"

#include "forms/dialogs.h"
#include "forms/text.h"

void ReportException(const std::exception &error)
{
    ShowError(L1(error.what()));
}

void ReportUnknownException()
{
    ShowError(QStringLiteral("Error desconocido."));
}

ZeltravApplication::ZeltravApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ZeltravApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false when the delivery throws.
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
