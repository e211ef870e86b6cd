#pragma once

#include "core/records/datatable.h"

#include <string>

// A text field of a data file beside the member of its typed record that holds it: the records read and write
// their text fields by walking a list of these.
template <class Record> struct TextMember
{
    FieldRef field;
    std::string Record::*member;
};

template <class Record, class Members>
void ReadTexts(const DataTable &table, int32_t record, const Members &members, Record &value)
{
    for (const TextMember<Record> &text : members)
        value.*text.member = table.text(record, text.field);
}

template <class Record, class Members>
void WriteTexts(DataTable &table, int32_t record, const Members &members, const Record &value)
{
    for (const TextMember<Record> &text : members)
        table.setText(record, text.field, value.*text.member);
}
