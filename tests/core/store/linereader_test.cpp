// Reading a file's lines a block at a time: the same lines as a whole read, wherever a block ends.
#include "core/store/linereader.h"
#include "core/store/textlines.h"
#include "core/util/errors.h"

#include "storetestutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> readByBlocks(const std::string &fileName)
{
    LineReader reader(fileName);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    return lines;
}

TEST(LineReader, EndsLinesAsAWholeReadDoes)
{
    TempDir dir;
    const std::string file = dir.file("lines.txt");
    for (const LinesCase &c : lineEndCases()) {
        writeBytes(file, c.bytes);
        EXPECT_EQ(readByBlocks(file), c.lines) << '"' << c.bytes << '"';
    }
}

// A block is a few hundred KB: a CR LF, an empty line or a long line may straddle the end of one.
TEST(LineReader, LinesAcrossTheEndsOfBlocks)
{
    constexpr size_t Block = 256 * 1024;
    const std::string filler(Block - 3, 'x');
    const std::vector<std::string> files = {
        filler + "ab\r\ncd\n", // the CR ends the block, its LF begins the next
        filler + "abc\r\ncd", // the CR LF is the next block's first bytes
        filler + "a\r\r\nb\r", // an empty line ended by the CR of a CR LF split over the blocks
        std::string(3 * Block + 17, 'y') + "\nz", // a line longer than three blocks
        "h\n" + std::string(Block, '\n') + "t", // empty lines only, for a whole block
    };
    TempDir dir;
    const std::string file = dir.file("large.txt");
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE("file " + std::to_string(i));
        writeBytes(file, files[i]);
        const std::vector<std::string> lines = readByBlocks(file);
        EXPECT_EQ(lines, linesByHand(files[i]));
        EXPECT_TRUE(TextLines::read(file) == lines);
    }
}

TEST(LineReader, AMissingFileIsAFileError)
{
    TempDir dir;
    EXPECT_THROW(LineReader(dir.file("none.txt")), EFileError);
}

} // namespace
