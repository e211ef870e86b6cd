#pragma once

class QLineEdit;

// Checks the amount in an edit box after every change: the amount written with two decimals must fit the
// box's maximum length (so maximum length - 3 integer characters). A broken rule is shown in an error box
// and the box gets the repaired amount; a text that is not a number becomes the zero amount silently.
void CheckAmountEdit(QLineEdit *box);
