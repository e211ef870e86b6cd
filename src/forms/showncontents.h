#pragma once

#include <QStringList>

class QWidget;

// What a window shows that a person can change, as a list of texts: the text of every edit box and combo box,
// the chosen entry of every list, the state of every check, toggle and radio button, and every
// cell of every table (a cell being edited counts with the text in its editor). Two lists taken of one window
// differ exactly when something the user could have changed differs. A window keeps the list taken when it
// finished opening and compares it with the list of the moment it closes: nothing typed is thrown away unasked.
QStringList ShownContents(const QWidget *window);

// Asks "¿Descartar los cambios?" with No as the default button; true when the user answers Sí.
bool AskDiscardChanges();
