#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Fills an HTML template: elements marked by an anchor name get their placeholder text replaced by a
// value, and the body rows of a marked table are repeated and filled cell by cell.
//
// The template is kept as lines in memory and scanned with a small tag reader of its own (no document
// tree). Markers are "zeltrav01_" + TableName + "_" + field name on the NAME attribute of an A tag, and
// "zeltrav01_" + TableName on the NAME attribute of the repeated TABLE or of an IMG that receives a
// picture. Values go in as text: "<", ">" and "&" become entities. A scan that runs past the last line throws
// EFileError naming the template; Lines then keeps the changes made so far. Lines is public to be read, or set before
// the fills: FillCell remembers where it stopped, so Lines must not be edited directly between two FillCell calls.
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
    // Gives the first IMG marked "zeltrav01_" + TableName + "_" + fieldName (its NAME, the tag's last
    // attribute; the tag's name on the line of its "<") the source as its src attribute, right after the
    // tag's name. Nothing when no image carries the marker.
    void FillImage(std::string_view source, std::string_view fieldName);
    std::string FileName;
    std::string FieldName;
    std::string TableName;
    std::vector<std::string> Lines;

private:
    // The scanner: a cursor over Lines and what it read last.
    void Reset();
    void Advance();
    char CharAtCursor() const;
    void ReadTag();
    void ReadAttrValue();
    void ReadText();
    void ReplaceText(std::string_view value);
    bool FillElement(
        std::string_view tag, std::string_view attrName, std::string_view attrValue, std::string_view value);
    void CopyBody(int32_t count, int32_t &depth);
    [[noreturn]] void throwPastEnd() const;

    int32_t TagStartCol = 0; // the "<" of the last tag read
    int32_t TagStartLine = 0;
    int32_t TextCol = 0;
    int32_t TextLine = 0;
    int32_t TagEndCol = 0;
    int32_t TagEndLine = 0;
    int32_t Col = 1; // 1-based
    int32_t Line = 0; // 0-based; Lines.size() once the cursor has left the last line
    std::string TagName;
    std::string AttrName;
    std::string AttrValue;
    std::string ElementText;

    // Where the last FillCell stopped, so that cells filled in document order do not rescan the page from
    // its start every time. Valid only while nothing but FillCell changed Lines since it was taken.
    struct CellScan
    {
        bool valid = false;
        std::string tableName;
        int32_t line = 0;
        int32_t col = 1;
        int32_t level = 0;
        int32_t tableLevel = 0;
        int32_t bodyDepth = 0;
        int32_t rowDepth = 0;
        std::map<std::string, int32_t, std::less<>> anchors; // cell anchors met so far, by marker
        size_t lineCount = 0;
        std::string lineText; // Lines[line] as the fill left it
    };
    bool canResume(const CellScan &scan, std::string_view cellMarker, int32_t row) const;

    std::string m_templateName; // what Load read, named by errors even after FileName changes
    CellScan m_cellScan;
};
