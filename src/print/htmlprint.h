#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Fills an HTML template: elements marked by an anchor name get their placeholder text replaced by a
// value, and the body rows of a marked table are repeated and filled cell by cell.
class THTMLPRINT
{
public:
    explicit THTMLPRINT(std::string fileName);
    virtual ~THTMLPRINT();
    void Load();
    void Save();
    void FillField(std::string_view value, std::string_view fieldName);
    void RepeatRows(int32_t count);
    void FillCell(std::string_view value, std::string_view fieldName, int32_t row);
    std::string FileName;
    std::string FieldName;
    std::string TableName;
    std::vector<std::string> Lines;
    // the scanner's state as the class needs it
};
