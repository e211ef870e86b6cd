#pragma once

#include "core/util/dates.h"

class QLineEdit;
class QString;
class QWidget;

// A box for a date typed DD-MM-AAAA, as the filters and the reports ask for one.
QLineEdit *NewDateBox(QWidget *parent, const QString &name);

// The box's date; 0 when it is empty or does not read, and then the text turns red and its tooltip says why.
TDate ReadDateBox(QLineEdit *box);
// The box's date as ReadDateBox reads it; a text that does not read sets an empty `problem` to the sentence that
// says so, naming the box by its caption ("Desde").
TDate ReadDateBox(QLineEdit *box, const QString &name, QString &problem);

// An editor's date box rule (boxrules.h), on leaving the box and before a save: the date written out DD-MM-AAAA,
// or, for a text that is no date, today's date and the invalid-date message. False when the text was refused.
bool ApplyDateRule(QLineEdit *box);
