#include "core/print/htmlprint.h"

#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "core/util/strings.h"

#include <algorithm>
#include <utility>

namespace {

const std::string MarkerPrefix = "zeltrav01_";

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "&nbsp;" shows as a blank; no other entity is decoded.
std::string decodeNbsp(const std::string &text)
{
    static const std::string nbsp = "&nbsp;";
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(nbsp); at != std::string::npos; at = text.find(nbsp, from)) {
        out.append(text, from, at - from);
        out += ' ';
        from = at + nbsp.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// A value is text, never markup: "<", ">" and "&" become entities so that no value can open a tag in
// the printed page or in a later scan of it (in an attribute, the double quote too). A line break would
// split the page line the value goes into, so it shows as a blank.
std::string escapedValue(std::string_view value, bool inAttribute = false)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (inAttribute && c == '"') {
            out += "&quot;";
            continue;
        }
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\r':
        case '\n':
            out += ' ';
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Browsers fold runs of blanks into one; each pair of blanks becomes " &nbsp;" so that a run of n
// blanks keeps its width, leading blanks of right-aligned numbers included.
std::string keepBlankRuns(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ' ') {
            out += text[i++];
            continue;
        }
        size_t run = 0;
        while (i < text.size() && text[i] == ' ') {
            ++run;
            ++i;
        }
        for (size_t pair = 0; pair < run / 2; ++pair)
            out += " &nbsp;";
        if (run % 2)
            out += ' ';
    }
    return out;
}

bool onlyBlanks(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

THTMLPRINT::THTMLPRINT(std::string fileName)
    : FileName(std::move(fileName))
{
}

THTMLPRINT::~THTMLPRINT() = default;

void THTMLPRINT::Load()
{
    Lines = ReadTextLines(FileName);
    m_templateName = FileName;
    m_cellScan = CellScan();
}

void THTMLPRINT::Save()
{
    WriteTextLinesAtomically(FileName, Lines);
}

void THTMLPRINT::throwPastEnd() const
{
    const std::string &name = m_templateName.empty() ? FileName : m_templateName;
    throw EFileError(
        "Plantilla " + name + ": termina sin \"</BODY>\" o con una etiqueta, unas comillas o una tabla sin cerrar");
}

void THTMLPRINT::Reset()
{
    Line = 0;
    Col = 1;
    // The cursor never stands on an empty line, not even the first one.
    while (Line < static_cast<int32_t>(Lines.size()) && Lines[Line].empty())
        ++Line;
}

// Line ends are not characters and empty lines are skipped. Past the last line the cursor stands at
// the end of the document, where reading a character throws.
void THTMLPRINT::Advance()
{
    const int32_t count = static_cast<int32_t>(Lines.size());
    if (Line >= count)
        throwPastEnd();
    if (Col >= static_cast<int32_t>(Lines[Line].size())) {
        ++Line;
        Col = 1;
        while (Line < count && Lines[Line].empty())
            ++Line;
    } else {
        ++Col;
    }
}

char THTMLPRINT::CharAtCursor() const
{
    if (Line >= static_cast<int32_t>(Lines.size()) || Col > static_cast<int32_t>(Lines[Line].size()))
        throwPastEnd();
    return Lines[Line][Col - 1];
}

// Reads the tag at the cursor (if there is one) and the text after it. Tag and attribute names are
// upper-cased; only the last attribute of the tag is kept.
void THTMLPRINT::ReadTag()
{
    TagName.clear();
    AttrName.clear();
    AttrValue.clear();
    if (CharAtCursor() == '<') {
        TagStartCol = Col;
        TagStartLine = Line;
        Advance();
        for (char c = CharAtCursor(); c != ' ' && c != '>'; c = CharAtCursor()) {
            TagName += upperAscii(c);
            Advance();
        }
        while (CharAtCursor() != '>') {
            AttrName.clear();
            while (CharAtCursor() == ' ')
                Advance();
            for (char c = CharAtCursor(); c != '=' && c != '>'; c = CharAtCursor()) {
                AttrName += upperAscii(c);
                Advance();
            }
            if (CharAtCursor() == '=')
                ReadAttrValue();
        }
        TagEndCol = Col;
        TagEndLine = Line;
        Advance();
    }
    ReadText();
}

// A quoted value ends at the next double quote; an unquoted one at the next blank.
void THTMLPRINT::ReadAttrValue()
{
    AttrValue.clear();
    Advance();
    for (;;) {
        const char c = CharAtCursor();
        AttrValue += c;
        const bool quoted = AttrValue.front() == '"';
        const bool complete = AttrValue.size() >= 2 && ((quoted && c == '"') || (!quoted && c == ' '));
        Advance();
        if (complete)
            break;
    }
    if (AttrValue.size() >= 2 && AttrValue.front() == '"' && AttrValue.back() == '"')
        AttrValue = AttrValue.substr(1, AttrValue.size() - 2);
    AttrValue = std::string(Trimmed(AttrValue));
}

// The text up to the next "<", leading blanks skipped; a line break counts as one blank.
void THTMLPRINT::ReadText()
{
    ElementText.clear();
    if (TagName == "/BODY")
        return;
    TextCol = Col;
    TextLine = Line;
    int32_t lineSeen = Line;
    while (CharAtCursor() == ' ')
        Advance();
    for (char c = CharAtCursor(); c != '<'; c = CharAtCursor()) {
        if (Line > lineSeen) {
            ElementText += ' ';
            lineSeen = Line;
        }
        ElementText += c;
        Advance();
    }
    if (ElementText.find('&') != std::string::npos)
        ElementText = decodeNbsp(ElementText);
}

// Gives the element just read a new text: the value overwrites the start of the placeholder and is cut
// to its length; the rest of the placeholder stays, less trailing blanks. Leaves the cursor on the "<"
// that follows the new text.
void THTMLPRINT::ReplaceText(std::string_view value)
{
    const std::string_view cut = value.substr(0, std::min(value.size(), ElementText.size()));
    std::string text = escapedValue(cut) + ElementText.substr(cut.size());
    size_t keep = text.size();
    while (keep > 0 && IsBlank(text[keep - 1]))
        --keep;
    text.resize(keep);
    text = keepBlankRuns(text);

    // Remove the old text up to the next "<"; lines it leaves empty go.
    Line = TextLine;
    Col = TextCol;
    for (;;) {
        if (Line >= static_cast<int32_t>(Lines.size()))
            throwPastEnd();
        std::string &line = Lines[Line];
        if (Col > static_cast<int32_t>(line.size())) {
            if (line.empty())
                Lines.erase(Lines.begin() + Line);
            else
                ++Line;
            Col = 1;
            continue;
        }
        const size_t tag = line.find('<', Col - 1);
        line.erase(Col - 1, tag == std::string::npos ? std::string::npos : tag - (Col - 1));
        if (tag != std::string::npos)
            break;
    }

    // Rejoin the tag with the "<" that followed the text, then put the new text before that "<".
    std::string &line = Lines[TextLine];
    if (static_cast<int32_t>(line.size()) <= TextCol && TextLine + 1 < static_cast<int32_t>(Lines.size())) {
        line += Lines[TextLine + 1];
        Lines.erase(Lines.begin() + TextLine + 1);
    }
    Lines[TextLine].insert(TextCol - 1, text);
    Line = TextLine;
    Col = TextCol + static_cast<int32_t>(text.size());
}

bool THTMLPRINT::FillElement(
    std::string_view tag, std::string_view attrName, std::string_view attrValue, std::string_view value)
{
    Reset();
    for (;;) {
        ReadTag();
        if (!TagName.empty() && TagName == tag && AttrName == attrName && AttrValue == attrValue
            && !ElementText.empty()) {
            ReplaceText(value);
            m_cellScan.valid = false;
            return true;
        }
        if (TagName == "/BODY")
            return false;
    }
}

void THTMLPRINT::FillField(std::string_view value, std::string_view fieldName)
{
    FieldName = fieldName;
    FillElement("A", "NAME", MarkerPrefix + TableName + "_" + FieldName, value);
}

void THTMLPRINT::RepeatRows(int32_t count)
{
    if (count < 1)
        return;
    int32_t level = 0;
    int32_t tableLevel = 0;
    int32_t depth = 0;
    const std::string marker = MarkerPrefix + TableName;
    Reset();
    for (;;) {
        ReadTag();
        if (TagName == "TABLE") {
            ++level;
            if (AttrName == "NAME" && AttrValue == marker)
                tableLevel = level;
        } else if (TagName == "/TABLE") {
            --level;
            if (level < tableLevel)
                tableLevel = 0;
        }
        if (tableLevel > 0) {
            if (TagName == "TBODY")
                ++depth;
            else if (TagName == "/TBODY")
                --depth;
            if (depth > 0) {
                CopyBody(count, depth);
                return;
            }
        }
        if (TagName == "/BODY")
            return;
    }
}

// Repeats the body of the TBODY whose start tag was just read: everything after its ">" through the ">"
// of the last tag before the matching "/TBODY". The copies follow the body one after the other, with its
// line structure kept (empty lines are skipped, as the scanner skips them).
void THTMLPRINT::CopyBody(int32_t count, int32_t &depth)
{
    const int32_t startLine = TagEndLine;
    const int32_t startCol = TagEndCol;
    int32_t endLine = startLine;
    int32_t endCol = startCol;
    do {
        endLine = TagEndLine;
        endCol = TagEndCol;
        ReadTag();
        if (TagName == "TBODY")
            ++depth;
        else if (TagName == "/TBODY")
            --depth;
    } while (depth != 0);
    m_cellScan.valid = false;
    if (endLine == startLine && endCol == startCol)
        return; // nothing but text between the two tags

    // The body as pieces: the rest of the start line, then each later line up to the end.
    std::vector<std::string> pieces;
    if (endLine == startLine) {
        pieces.push_back(Lines[startLine].substr(startCol, endCol - startCol));
    } else {
        pieces.push_back(Lines[startLine].substr(startCol));
        for (int32_t line = startLine + 1; line < endLine; ++line)
            if (!Lines[line].empty())
                pieces.push_back(Lines[line]);
        pieces.push_back(Lines[endLine].substr(0, endCol));
    }

    const std::string rest = Lines[endLine].substr(endCol);
    std::vector<std::string> produced;
    produced.reserve(static_cast<size_t>(count) * (pieces.size() - 1) + 1);
    std::string current = Lines[endLine].substr(0, endCol);
    for (int32_t copy = 0; copy < count; ++copy) {
        current += pieces.front();
        for (size_t piece = 1; piece < pieces.size(); ++piece) {
            produced.push_back(std::move(current));
            current = pieces[piece];
        }
    }
    produced.push_back(std::move(current));
    // Blanks after the body's last tag stay where they were; anything else (the "/TBODY" tag, when the
    // template puts it on the same line) follows the last copy.
    if (onlyBlanks(rest))
        produced.front() += rest;
    else
        produced.back() += rest;

    Lines[endLine] = std::move(produced.front());
    Lines.insert(Lines.begin() + endLine + 1, std::make_move_iterator(produced.begin() + 1),
        std::make_move_iterator(produced.end()));
}

bool THTMLPRINT::canResume(const CellScan &scan, std::string_view cellMarker, int32_t row) const
{
    if (!scan.valid || scan.tableName != TableName || scan.lineCount != Lines.size()
        || scan.line >= static_cast<int32_t>(Lines.size()) || Lines[scan.line] != scan.lineText)
        return false;
    // Resuming finds only anchors after the place where the last fill stopped.
    const auto seen = scan.anchors.find(cellMarker);
    return (seen == scan.anchors.end() ? 0 : seen->second) < row;
}

void THTMLPRINT::FillCell(std::string_view value, std::string_view fieldName, int32_t row)
{
    FieldName = fieldName;
    const std::string cellMarker = MarkerPrefix + TableName + "_" + FieldName;
    const std::string tableMarker = MarkerPrefix + TableName;

    // The scan state is that of a scan from the first line; a remembered one lets it start where the
    // previous fill stopped, since nothing before that place has changed.
    CellScan scan;
    if (canResume(m_cellScan, cellMarker, row)) {
        scan = m_cellScan;
        Line = scan.line;
        Col = scan.col;
    } else {
        scan.tableName = TableName;
        Reset();
    }
    for (;;) {
        ReadTag();
        if (TagName == "TABLE") {
            ++scan.level;
            if (AttrName == "NAME" && AttrValue == tableMarker)
                scan.tableLevel = scan.level;
        } else if (TagName == "/TABLE") {
            --scan.level;
            if (scan.level < scan.tableLevel)
                scan.tableLevel = 0;
        }
        if (scan.tableLevel > 0) {
            if (TagName == "TBODY")
                ++scan.bodyDepth;
            else if (TagName == "/TBODY")
                --scan.bodyDepth;
            if (scan.bodyDepth > 0) {
                if (TagName == "TR")
                    ++scan.rowDepth;
                else if (TagName == "/TR")
                    --scan.rowDepth;
                if (scan.rowDepth > 0 && TagName == "A" && AttrName == "NAME") {
                    const int32_t count = ++scan.anchors[AttrValue];
                    if (AttrValue == cellMarker && count == row && !ElementText.empty()) {
                        ReplaceText(value);
                        scan.valid = true;
                        scan.line = Line;
                        scan.col = Col;
                        scan.lineCount = Lines.size();
                        scan.lineText = Lines[Line];
                        m_cellScan = std::move(scan);
                        return;
                    }
                }
            }
        }
        if (TagName == "/BODY")
            return;
    }
}

void THTMLPRINT::FillImage(std::string_view source, std::string_view fieldName)
{
    FieldName = fieldName;
    const std::string marker = MarkerPrefix + TableName + "_" + FieldName;
    Reset();
    for (;;) {
        ReadTag();
        if (TagName == "IMG" && AttrName == "NAME" && AttrValue == marker) {
            // TagStartCol is the 1-based column of "<": the name ends TagName.size() characters after it.
            const size_t afterName = static_cast<size_t>(TagStartCol) + TagName.size();
            Lines[TagStartLine].insert(afterName, " src=\"" + escapedValue(source, true) + "\"");
            m_cellScan.valid = false;
            return;
        }
        if (TagName == "/BODY")
            return;
    }
}
