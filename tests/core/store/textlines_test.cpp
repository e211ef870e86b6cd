/*
 * Holds the line end searches and TextLines against plain models that work byte by byte or on a
 * vector of strings. The search tests run on bytes in memory, while the others write a file into a
 * temporary directory, read it with TextLines::read and compare the lines. Edits go in step to a
 * TextLines and to a vector, which must agree after each step and again after a write and a read.
 * The random generators have fixed seeds, so a failing input comes back on the next run.
 */
#include "core/store/lineends.h"
#include "core/store/textlines.h"
#include "core/util/errors.h"

#include "storetestutil.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The offsets count from the given start, as the searches see only a pointer to that byte:
// "a\nb\r" from 1 gives 0 and 2. CR LF gives two offsets, since pairing them into one line end is
// not the search's work.
std::vector<size_t> lineEndsByHand(const std::string &bytes, size_t from)
{
    std::vector<size_t> ends;
    for (size_t i = from; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || bytes[i] == '\r')
            ends.push_back(i - from);
    return ends;
}

// Bytes where line ends are frequent, next to bytes that share their low or high bits (which a search
// that compares only part of a byte would take for them), NUL and high ISO 8859-1 letters.
std::string randomText(std::mt19937 &random, size_t size, int lineEndPercent)
{
    // The length is given because the tenth byte is NUL, where a string built from the bare
    // literal would end. 0x8A is LF with its top bit set, and 0x0B is LF with its lowest bit set.
    const std::string lookAlikes("\x1A\x1D\x8A\x8D\xFA\xFD\x0B\x0C\x09\x00\xFF\xE1 a", 14);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<size_t> pick(0, lookAlikes.size() - 1);
    std::string text(size, 'x');
    for (char &c : text) {
        // One draw settles both the kind of byte and which line end it is. At 10 percent, 0 to 9
        // give a line end (even LF, odd CR), 10 to 29 a look-alike and the rest stay 'x'. At 1
        // percent only 0 passes, so such a text has LF but no CR.
        const int p = percent(random);
        if (p < lineEndPercent)
            c = p % 2 == 0 ? '\n' : '\r';
        else if (p < lineEndPercent + 20)
            c = lookAlikes[pick(random)];
    }
    return text;
}

// ---- Finding line ends ----

TEST(LineEnds, BothSearchesFindEveryLfAndCr)
{
    std::mt19937 random(7);
    for (const int lineEndPercent : { 0, 1, 10, 60, 100 }) {
        for (const size_t size : { 0, 1, 31, 32, 63, 64, 65, 127, 128, 129, 1000, 4096, 5003 }) {
            // Three bytes more than size, so that a start at 3 still has size bytes after it. For
            // smaller starts, the bytes left over may be line ends that the search must not
            // report.
            const std::string bytes = randomText(random, size + 3, lineEndPercent);
            for (const size_t from : { 0, 1, 3 }) { // the vector loads need not be aligned
                SCOPED_TRACE(std::to_string(lineEndPercent) + "% line ends, " + std::to_string(size) + " bytes from "
                    + std::to_string(from));
                const std::vector<size_t> expected = lineEndsByHand(bytes.substr(0, from + size), from);
                // The room is exactly size offsets; a guard after it shows a write past it.
                constexpr size_t Guard = 70;
                for (const auto find : { &FindLineEnds, &FindLineEndsPortable }) {
                    std::vector<size_t> ends(size + Guard, SIZE_MAX);
                    const size_t count = find(bytes.data() + from, size, ends.data());
                    // An assertion, not an expectation: the next line builds a range from count,
                    // and a wrong count could run past the vector.
                    ASSERT_EQ(count, expected.size());
                    EXPECT_EQ(std::vector<size_t>(ends.begin(), ends.begin() + static_cast<long>(count)), expected);
                    // Slots between count and size are not compared, so a search may leave
                    // anything there; from size on nothing may change.
                    EXPECT_EQ(std::vector<size_t>(ends.begin() + static_cast<long>(size), ends.end()),
                        std::vector<size_t>(Guard, SIZE_MAX));
                }
            }
        }
    }
}

// ---- Reading ----

TEST(TextLinesRead, LineEndsFollowTheRule)
{
    for (const LinesCase &c : lineEndCases()) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        TempDir dir;
        writeBytes(dir.file("t.txt"), c.bytes);
        const TextLines lines = TextLines::read(dir.file("t.txt"));
        EXPECT_EQ(std::vector<std::string>(lines), c.lines);
        EXPECT_EQ(lines.empty(), c.lines.empty());
    }
}

TEST(TextLinesRead, LargeFilesSplitLikeTheRule)
{
    // Lines are found a few kilobytes at a time: line ends of every kind land on and around those borders.
    std::mt19937 random(11);
    for (const int lineEndPercent : { 1, 5, 50 }) {
        const std::string bytes = randomText(random, 50000, lineEndPercent);
        TempDir dir;
        writeBytes(dir.file("t.txt"), bytes);
        EXPECT_TRUE(TextLines::read(dir.file("t.txt")) == linesByHand(bytes)) << lineEndPercent << "% line ends";
    }
    for (const size_t border : { 4096, 8192 }) {
        for (const std::string end : { "\r\n", "\r", "\n", "\n\r", "\r\r\n" }) {
            // For 4096 the first line end starts at offset 4094, 4095, 4096 or 4097. With a shift
            // of 1, CR is the last byte before the border and LF the first after it, and they must
            // still count as one line end.
            for (size_t shift = 0; shift < 4; ++shift) {
                const std::string bytes = std::string(border - 2 + shift, 'a') + end + "b" + end + "c";
                TempDir dir;
                writeBytes(dir.file("t.txt"), bytes);
                EXPECT_TRUE(TextLines::read(dir.file("t.txt")) == linesByHand(bytes))
                    << ::testing::PrintToString(end) << " at " << border - 2 + shift;
            }
        }
    }
}

TEST(TextLinesRead, AMissingFileIsNamed)
{
    TempDir dir;
    const std::string name = dir.file("falta.txt");
    try {
        TextLines::read(name);
        // Without this the test would pass when read returns normally, as the check sits in the
        // catch block.
        ADD_FAILURE() << "no error";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()), "No se puede abrir " + name + ": el archivo o la carpeta no existe");
    }
}

// ---- Changing and writing ----

// The same changes made to a TextLines and to a plain list of strings give the same lines, in memory and
// once written and read back; the lines not changed keep their bytes, whatever line end they had.
TEST(TextLinesEdit, ChangesMatchAPlainListAndSurviveAWrite)
{
    std::mt19937 random(3);
    // CR LF, lone CR, lone LF, an empty line and a last line without any line end, all in one
    // file.
    const std::string bytes = "HEADER A-A4\r\naaaa\r\nbbbb\rcccc\n\ndddd\r\neeee";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        writeBytes(dir.file("t.txt"), bytes);
        TextLines lines = TextLines::read(dir.file("t.txt"));
        std::vector<std::string> model = linesByHand(bytes);
        for (int step = 0; step < 12; ++step) {
            // The model never gets empty, because the erase below spares the last line; with no
            // lines, size() - 1 would wrap round to the largest size_t.
            const size_t index = std::uniform_int_distribution<size_t>(0, model.size() - 1)(random);
            const std::string text = "step" + std::to_string(step);
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0: // replaced
                lines.edit(index) = text;
                model[index] = text;
                break;
            case 1: // changed in place, as a field write does
                lines.edit(index).append(text);
                model[index].append(text);
                break;
            case 2:
                lines.append(text);
                model.push_back(text);
                break;
            default:
                if (model.size() > 1) {
                    lines.erase(index);
                    model.erase(model.begin() + static_cast<long>(index));
                }
            }
            ASSERT_TRUE(lines == model) << "step " << step;
        }
        lines.writeAtomically(dir.file("t.txt"));
        std::string written;
        // Each line gets LF, the last one too, though the file read had none there and mixed its
        // line ends elsewhere.
        for (const std::string &line : model)
            written += line + "\n";
        EXPECT_EQ(ReadWholeFile(dir.file("t.txt")), written);
        EXPECT_TRUE(TextLines::read(dir.file("t.txt")) == lines);
        // Nothing but the file itself may remain in the directory, so a write that goes through a
        // second file has to clear it away.
        EXPECT_EQ(dir.entries(), std::vector<std::string>({ "t.txt" }));
    }
}

TEST(TextLinesEdit, ACopyChangesApartFromItsOriginal)
{
    TempDir dir;
    writeBytes(dir.file("t.txt"), "uno\ndos\ntres\n");
    const TextLines original = TextLines::read(dir.file("t.txt"));
    TextLines copy = original;
    // The index counts lines as they are at that moment: DOS is put at 1 and moves to 0 once "uno"
    // is erased.
    copy.edit(1) = "DOS";
    copy.erase(0);
    copy.append("cuatro");
    EXPECT_TRUE(original == std::vector<std::string>({ "uno", "dos", "tres" }));
    EXPECT_TRUE(copy == std::vector<std::string>({ "DOS", "tres", "cuatro" }));
    EXPECT_FALSE(copy == original);
}

TEST(TextLinesEdit, ALineBeyondTheLastIsRefused)
{
    TempDir dir;
    writeBytes(dir.file("t.txt"), "uno\ndos\n");
    TextLines lines = TextLines::read(dir.file("t.txt"));
    EXPECT_EQ(lines.at(1), "dos");
    EXPECT_EQ(lines.back(), "dos");
    // With two lines, 2 is the first index out of range. The comparison at the end shows that a
    // refused edit or erase leaves the lines as they were.
    EXPECT_THROW(lines.at(2), std::out_of_range);
    EXPECT_THROW(lines.edit(2), std::out_of_range);
    EXPECT_THROW(lines.erase(2), std::out_of_range);
    EXPECT_TRUE(lines == std::vector<std::string>({ "uno", "dos" }));
}

} // namespace
