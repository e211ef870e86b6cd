/*
 * Prints a page to PDF with headless Chromium and turns the result into text that tests can
 * search. The path runs from printedText, which makes the PDF in a work directory, to pdfText,
 * which converts it; the other readers run their own tool on a PDF and write its report beside it.
 * printedPictureSizes looks for the PDF that printedText made, so that has to run first with the
 * same page and directory. The search functions compare word by word, because the layout of
 * extracted text varies in its blanks.
 */
#include "support/chromiumpdf.h"

#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string latin1ToUtf8(const std::string &text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Latin-1 codes equal the Unicode ones, so two bytes are enough: é is E9, its top two
            // bits give C3 and its low six give A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Returns the exit code, or -1 when the command did not end by exiting, for instance after a
// signal.
int runCommand(const std::string &command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Nothing is special to the shell within single quotes except the quote itself, which is written
// by closing, adding an escaped quote and opening again: it's becomes 'it'\''s'.
std::string shellQuoted(const fs::path &path)
{
    std::string text = "'";
    for (char c : path.string())
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

namespace {

// The cast matters for bytes from 80 up: where char is signed they are negative, and isspace is
// undefined for them.
bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The word with blanks or the text's ends around it, searched from `from`.
size_t findWord(const std::string &text, const std::string &word, size_t from)
{
    // A hit inside a longer word is passed over and the search goes on one character later, so
    // "12" is not found in "123".
    for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || isSpace(text[at - 1]);
        const size_t end = at + word.size();
        if (startOk && (end == text.size() || isSpace(text[end])))
            return at;
    }
    return std::string::npos;
}

// file:// plus the path with the characters a URL path cannot hold as they stand escaped.
std::string fileUrl(const fs::path &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Works on bytes, so a blank becomes %20 and a UTF-8 ñ becomes %C3%B1.
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0xF];
        }
    }
    return url;
}

} // namespace

bool chromiumInstalled()
{
    return access(kChromium, X_OK) == 0;
}

// Splits the value at blanks and finds its words one after the other, so a line break or wide gap
// between them does no harm; they need not be adjacent. Returns where the last word starts, or
// npos if a word is missing or the value is blank.
size_t findValue(const std::string &text, const std::string &value, size_t from)
{
    size_t at = std::string::npos;
    size_t start = value.find_first_not_of(' ');
    while (start != std::string::npos) {
        // The last word has no blank after it, so find gives npos and the minimum turns that into
        // the value's length.
        const size_t end = std::min(value.find(' ', start), value.size());
        at = findWord(text, value.substr(start, end - start), from);
        if (at == std::string::npos)
            return at;
        from = at + 1;
        start = value.find_first_not_of(' ', end);
    }
    return at;
}

std::string printedText(const fs::path &page, const fs::path &workDir)
{
    fs::create_directories(workDir / "profile");
    const fs::path pdf = workDir / (page.stem().string() + ".pdf");
    const fs::path log = workDir / "chromium.log";
    // The time limit turns a browser that hangs into a failed command, and the profile inside
    // workDir keeps the run apart from the user's own. Both output streams go to the log quoted in
    // the failure messages.
    const std::string chromium = "timeout 180 " + std::string(kChromium)
        + " --headless --no-sandbox --disable-gpu --disable-quic "
          "--no-first-run --disable-background-networking --disable-component-update "
          "--disable-sync --no-pdf-header-footer --user-data-dir="
        + shellQuoted(workDir / "profile") + " --print-to-pdf=" + shellQuoted(pdf) + " " + shellQuoted(fileUrl(page))
        + " >" + shellQuoted(log) + " 2>&1";
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a string cannot do.
    EXPECT_EQ(runCommand(chromium), 0) << "chromium failed:\n"
                                       << (fs::exists(log) ? ReadWholeFile(log) : std::string("(no log)"));
    EXPECT_TRUE(fs::exists(pdf)) << "no PDF from chromium:\n"
                                 << (fs::exists(log) ? ReadWholeFile(log) : std::string("(no log)"));
    return pdfText(pdf);
}

std::string pdfText(const fs::path &pdf)
{
    // With the variable set to a directory, a copy of each PDF is kept there. A failed copy is
    // ignored and does not fail the test.
    if (const char *keep = std::getenv("ZELTRAV_KEEP_PRINTS"); keep && *keep && fs::exists(pdf)) {
        std::error_code ignored;
        fs::copy_file(pdf, fs::path(keep) / pdf.filename(), fs::copy_options::overwrite_existing, ignored);
    }
    fs::path text = pdf;
    text.replace_extension(".txt");
    EXPECT_EQ(runCommand("pdftotext -layout -enc UTF-8 " + shellQuoted(pdf) + " " + shellQuoted(text)), 0)
        << "pdftotext failed";
    return ReadWholeFile(text);
}

std::string pdfInfo(const fs::path &pdf)
{
    fs::path info = pdf;
    info.replace_extension(".info");
    EXPECT_EQ(runCommand("pdfinfo -enc UTF-8 " + shellQuoted(pdf) + " >" + shellQuoted(info)), 0) << "pdfinfo failed";
    return ReadWholeFile(info);
}

std::string pdfInfoField(const std::string &report, const std::string &name)
{
    // The added line feed lets a field on the first line match the same pattern as the others, and
    // a name cannot match in the middle of a line.
    const std::string info = "\n" + report;
    const size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos)
        return "<none>";
    // The 2 covers the line feed and the colon: for Pages at position 0 the search for the value
    // starts at 7.
    const size_t value = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(value, info.find('\n', value) - value);
}

std::string pdfPictureList(const fs::path &pdf)
{
    fs::path list = pdf;
    list.replace_extension(".images");
    EXPECT_EQ(runCommand("pdfimages -list " + shellQuoted(pdf) + " >" + shellQuoted(list)), 0) << "pdfimages failed";
    return ReadWholeFile(list);
}

std::vector<std::pair<int, int>> printedPictureSizes(const fs::path &page, const fs::path &workDir)
{
    // "page num type width height ...", two heading lines first.
    std::istringstream lines(pdfPictureList(workDir / (page.stem().string() + ".pdf")));
    std::vector<std::pair<int, int>> sizes;
    std::string line;
    // Skips the two heading lines, stopping early if the list is shorter.
    for (int heading = 0; heading < 2 && std::getline(lines, line); ++heading) { }
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int pageNumber = 0, number = 0, width = 0, height = 0;
        std::string type;
        // Rows of another type, such as the soft masks pdfimages lists separately, are left out,
        // as are lines that do not parse.
        if (words >> pageNumber >> number >> type >> width >> height && type == "image")
            sizes.emplace_back(width, height);
    }
    return sizes;
}

// Every value of the group found in the text one after the other; fails naming the first one missing.
void expectInOrder(const std::string &text, const std::vector<std::string> &values)
{
    size_t from = 0;
    for (const std::string &value : values) {
        const size_t at = findValue(text, value, from);
        ASSERT_NE(at, std::string::npos) << "\"" << value << "\" missing or out of order in:\n" << text;
        // Moves past the start of the value's last word, so a value listed twice must also appear
        // twice in the text.
        from = at + 1;
    }
}
