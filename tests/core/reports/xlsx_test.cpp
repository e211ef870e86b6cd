// The workbook file as a file: written whole or not at all. Its cells are read back by a spreadsheet library in
// tests/spreadsheets.
#include "core/reports/receivables.h"
#include "core/reports/xlsx.h"
#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

// The bytes a workbook starts with: it is a zip archive.
const std::string kZipStart("PK\x03\x04", 4);

TEST(ReportXlsx, IsAZipArchiveWrittenInPlace)
{
    const ShopFolder shop;
    WriteReportXlsx(shop.file("cobrar.xlsx"), Receivables(shop.path(), shopToday()));
    EXPECT_EQ(ReadWholeFile(shop.file("cobrar.xlsx")).substr(0, 4), kZipStart);
    for (const auto &entry : std::filesystem::directory_iterator(shop.path()))
        EXPECT_FALSE(IsStagedFileName(entry.path().filename().string())) << entry.path();
}

// A full disk while the workbook is put in place fails naming the file and leaves the old one whole, with no half
// file beside it.
TEST(ReportXlsx, AFullDiskLeavesTheOldFileWhole)
{
    const ShopFolder shop;
    const std::string file = shop.file("cobrar.xlsx");
    writeBytes(file, "el libro de ayer");
    SetWriteFaultHook([] { return ENOSPC; });
    try {
        WriteReportXlsx(file, Receivables(shop.path(), shopToday()));
        ADD_FAILURE() << "written on a full disk";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find("cobrar.xlsx"), std::string::npos) << error.what();
    }
    SetWriteFaultHook(nullptr);
    EXPECT_EQ(ReadWholeFile(file), "el libro de ayer");
    for (const auto &entry : std::filesystem::directory_iterator(shop.path()))
        EXPECT_FALSE(IsStagedFileName(entry.path().filename().string())) << entry.path();
}

TEST(ReportXlsx, AFolderThatIsNotThereFailsNamingTheFile)
{
    const ShopFolder shop;
    const std::string file = shop.file("no-hay/cobrar.xlsx");
    try {
        WriteReportXlsx(file, Receivables(shop.path(), shopToday()));
        ADD_FAILURE() << "written";
    } catch (const EFileError &error) {
        EXPECT_NE(std::string(error.what()).find("no-hay/cobrar.xlsx"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
