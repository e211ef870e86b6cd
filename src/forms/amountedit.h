#pragma once

#include "core/util/amounts.h"

class QLineEdit;
class QWidget;
class TEdit;

// An amount box as a person types into it. A comma typed or pasted is the decimal point. While the user types,
// a text on its way to a number ("-", ",", nothing) stays as typed and counts as 0; leaving the box with such a
// text puts the zero amount in, padded as the box pads it. The box keeps its change handler, which checks the
// text with CheckAmountEdit.
void MakeAmountBox(TEdit *box);

// Typed when the box's text is the user's own edit (a key, a paste), Set when the program put it there.
AmountEntry EntryOf(const QLineEdit *box);

// Checks the amount in an edit box after every change: the amount written with two decimals must fit the
// box's maximum length (so maximum length - 3 integer characters). A broken rule is shown in an error box
// and the box gets the repaired amount; a text that is not a number becomes the zero amount silently, unless
// the user is still typing it and it is on its way to a number.
void CheckAmountEdit(QLineEdit *box);

// What leaving the box does: a text on its way to a number becomes the zero amount.
void FinishAmountEdit(QLineEdit *box);
// FinishAmountEdit on every amount box of the window, for a save that starts with the caret still in one
// (Enter pressing the default button does not leave the box).
void FinishAmountBoxes(QWidget *window);
