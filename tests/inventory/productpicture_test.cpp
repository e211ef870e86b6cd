// The product editor's picture list and location marks.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "forms/pictures.h"
#include "inventory/locationpicture.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <filesystem>

namespace {

// Drives the product editor's picture list and location marks through its widgets and checks what
// each step shows and what ends up stored. The fixtures' prepare() reshapes the images folder
// first, because the list and the location picture are already loaded from it when a test body
// begins. The function given to openEditor works on the open editor. Where the product is
// accepted, the stored fields are read back afterwards, while "Bitbtn2" closes the editor instead.
QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// QImage comparison takes the pixel format into account, so both sides are brought to ARGB32 first
// and only the pixels decide.
QImage imageOf(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The point is in Image2's own coordinates, and the tests expect the same numbers in Marks and in
// the UBI fields.
void leftClick(TForm7 *editor, QPoint at)
{
    QTest::mouseClick(editor->Image2, Qt::LeftButton, Qt::NoModifier, at);
}

// A pictures folder of its own: a.xpm and b.xpm, a file and a folder that are no pictures, a broken
// picture, and the location picture.
class PictureFolderTest : public InventoryTest
{
protected:
    // The order matters: the two renames come first, then the other pictures are deleted, and only
    // then is the broken picture written.
    void prepare() override
    {
        QDir images(dir.filePath(QStringLiteral("images")));
        ASSERT_TRUE(
            QFile::rename(images.filePath(QStringLiteral("martillo.xpm")), images.filePath(QStringLiteral("a.xpm"))));
        ASSERT_TRUE(
            QFile::rename(images.filePath(QStringLiteral("foco.xpm")), images.filePath(QStringLiteral("b.xpm"))));
        // Run after roto.xpm is written, this loop would delete it too. ubi.xpm stays because it
        // is the location picture.
        for (const QString &name : images.entryList({ QStringLiteral("*.xpm") }, QDir::Files))
            if (name != QStringLiteral("a.xpm") && name != QStringLiteral("b.xpm") && name != QStringLiteral("ubi.xpm"))
                images.remove(name);
        dir.write(QStringLiteral("images/notas.txt"), "no es una imagen\n");
        dir.write(QStringLiteral("images/roto.xpm"), "esto no es XPM\n");
        // A folder whose name has the picture ending shows that the list checks for regular files
        // and not just for names.
        images.mkdir(QStringLiteral("carpeta.xpm"));
    }

    // The picture names in the order the directory listing gives them.
    static QStringList listingOrder(const QString &folder)
    {
        // directory_iterator promises no particular order, so the expected names come from a real
        // listing and are not written out as a, b, roto.
        QStringList names;
        for (const auto &entry : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString())) {
            const std::string name = entry.path().filename().string();
            // Dropping the last four characters removes the ending: "a.xpm" has five, which leaves
            // "a".
            if (entry.is_regular_file() && name.ends_with(".xpm") && name != "ubi.xpm")
                names << QString::fromStdString(name.substr(0, name.size() - 4));
        }
        return names;
    }
};

class EmptyPictureFolderTest : public InventoryTest
{
protected:
    // The whole folder goes, ubi.xpm included, so the location picture is missing as well as the
    // product pictures.
    void prepare() override { QDir(dir.filePath(QStringLiteral("images"))).removeRecursively(); }
};

TEST_F(PictureFolderTest, theListHoldsSeleccioneThenThePicturesInDirectoryOrder)
{
    const QStringList expected = QStringList { rsselection } + listingOrder(dir.filePath(QStringLiteral("images")));
    EXPECT_EQ(itemsOf(Form7->Listbox1), expected);
    EXPECT_EQ(expected.size(), 4); // Seleccione, a, b, roto: no folder, no other ending
    EXPECT_TRUE(expected.contains(QStringLiteral("a")) && expected.contains(QStringLiteral("b")));
    EXPECT_FALSE(itemsOf(Form7->Listbox1).contains(QStringLiteral("ubi"))) << "the location plan is no product picture";
}

TEST_F(PictureFolderTest, aChosenPictureShowsCentredAtItsOwnSizeAndIsStored)
{
    openEditor(rsnuevo, 0, [](TForm7 *editor) {
        EXPECT_FALSE(editor->Image1->isVisibleTo(editor->Panel3)) << "Seleccione: no picture";
        // The row is looked up by name because its number depends on the directory order.
        editor->Listbox1->setCurrentRow(int(itemsOf(editor->Listbox1).indexOf(QStringLiteral("b"))));
        EXPECT_TRUE(editor->Image1->isVisibleTo(editor->Panel3));
        EXPECT_EQ(imageOf(editor->Image1->pixmap()), imageOf(LoadPixmapFile(QStringLiteral("images/b.xpm"))));
        EXPECT_EQ(editor->Image1->alignment(), Qt::AlignCenter);
        EXPECT_FALSE(editor->Image1->hasScaledContents());
        editor->Listbox1->setCurrentRow(0);
        EXPECT_FALSE(editor->Image1->isVisibleTo(editor->Panel3));
        // The last choice is the one stored. Having shown b and Seleccione before makes the stored
        // "a" prove that earlier choices leave nothing behind.
        editor->Listbox1->setCurrentRow(int(itemsOf(editor->Listbox1).indexOf(QStringLiteral("a"))));
    });
    EXPECT_EQ(field(7, "IMAGEN"), "a");
    EXPECT_TRUE(seams.messages.empty());
    // Reopened, the stored name chooses its entry again, whatever the case of its letters.
    dir.write(QStringLiteral("inventario.txt"), inventory().replace(inventory().rfind(" a "), 3, " A "));
    // The rewrite above swaps three bytes for three, so nothing after them moves in the file. It
    // takes the last " a ", since the new product is the last record.
    openEditor(
        rsver, 7,
        [](TForm7 *editor) {
            // The text is the list's own "a", although the file now holds "A".
            EXPECT_EQ(editor->Listbox1->currentItem()->text(), QStringLiteral("a"));
            EXPECT_TRUE(editor->Image1->isVisibleTo(editor->Panel3));
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(PictureFolderTest, anUnreadablePictureLeavesAnEmptyFrameAndSaysWhichFile)
{
    seams.confirmAnswers = { true }; // Cerrar on a changed product asks first
    openEditor(
        rsnuevo, 0,
        [&](TForm7 *editor) {
            editor->Listbox1->setCurrentRow(int(itemsOf(editor->Listbox1).indexOf(QStringLiteral("roto"))));
            EXPECT_TRUE(editor->Image1->pixmap().isNull());
            // The message is already recorded when setCurrentRow returns, so the picture is loaded
            // during the selection. The assertion also guards the index below.
            ASSERT_EQ(seams.messages.size(), 1u);
            EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
            EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("images/roto.xpm")))
                << seams.messages[0].text.toStdString();
            // A picture that went missing after the list was made is told the same way.
            QFile::remove(QStringLiteral("images/b.xpm"));
            // The list still offers b although its file is gone, so the failure shows only when
            // the entry is chosen.
            editor->Listbox1->setCurrentRow(int(itemsOf(editor->Listbox1).indexOf(QStringLiteral("b"))));
            EXPECT_TRUE(editor->Image1->pixmap().isNull());
            ASSERT_EQ(seams.messages.size(), 2u);
            EXPECT_TRUE(seams.messages[1].text.contains(QStringLiteral("images/b.xpm")));
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, aPictureNameNotInTheListChoosesSeleccione)
{
    openEditor(rsmodificar, 3, [](TForm7 *editor) { EXPECT_EQ(editor->Listbox1->currentRow(), 0); });
    // Accepting stores what the list shows, so the unknown picture name is replaced even though
    // nobody touched the list.
    EXPECT_EQ(field(3, "IMAGEN"), "Seleccione");
}

TEST_F(EmptyPictureFolderTest, noPicturesLeaveOneNoticeAndTheLocationFrameEmpty)
{
    EXPECT_EQ(itemsOf(Form7->Listbox1), QStringList { rsdirvacio });
    EXPECT_TRUE(Form7->Image2->picture().isNull());
    ASSERT_EQ(seams.messages.size(), 1u) << "the missing location picture is told once, at start";
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("images/ubi.xpm")));
    openEditor(rsmodificar, 1, [](TForm7 *editor) { EXPECT_EQ(editor->Listbox1->currentRow(), 0); });
    // The notice is the list's only entry, so accepting stores its text as the picture name. The
    // file holds one byte per letter: \xE1 is á and \xED is í.
    EXPECT_EQ(field(1, "IMAGEN"), "Directorio de im\xE1genes vac\xEDo.");
    EXPECT_EQ(seams.messages.size(), 1u);
}

TEST_F(InventoryTest, threeMarksAtMostARightClickClearsThemAndTheyAreStored)
{
    openEditor(rsnuevo, 0, [](TForm7 *editor) {
        editor->Notebook1->setCurrentWidget(editor->Page2);
        // A reference, so the checks below follow each click without fetching the marks again.
        const LocationMarks &marks = editor->Image2->Marks;
        EXPECT_EQ(marks.count, 0);
        leftClick(editor, { 10, 20 });
        leftClick(editor, { 30, 40 });
        leftClick(editor, { 50, 60 });
        leftClick(editor, { 70, 80 });
        EXPECT_EQ(marks.count, 3) << "a fourth mark is refused";
        // The refused click at 70, 80 has not replaced the third point.
        EXPECT_EQ(marks.points[2], (LocationMarks::Point { 50, 60 }));
        QTest::mouseClick(editor->Image2, Qt::RightButton, Qt::NoModifier, { 5, 5 });
        EXPECT_EQ(marks.count, 0);
        // The points are reset along with the count. The third slot held 50, 60 before, and after
        // two new marks UBI3 must be stored as 0, 0.
        EXPECT_EQ(marks.points[0], (LocationMarks::Point {}));
        leftClick(editor, { 11, 21 });
        leftClick(editor, { 31, 41 });
        EXPECT_EQ(marks.count, 2);
        EXPECT_EQ(marks.points[0], (LocationMarks::Point { 11, 21 }));
    });
    const std::pair<const char *, const char *> stored[] = { { "UBI1_X", "11" }, { "UBI1_Y", "21" }, { "UBI2_X", "31" },
        { "UBI2_Y", "41" }, { "UBI3_X", "0" }, { "UBI3_Y", "0" } };
    for (const auto &[name, value] : stored)
        EXPECT_EQ(field(7, name), value) << name;
    // Reopened it shows the two marks and no third one in the top-left corner: a stored 0, 0 is no mark. A
    // left click then places the third, and a fourth is refused.
    openEditor(rsmodificar, 7, [](TForm7 *editor) {
        const LocationMarks &marks = editor->Image2->Marks;
        EXPECT_EQ(marks.count, 2);
        // grab() renders the widget, so the marks are checked as drawn and not only as counted.
        const QImage shown = editor->Image2->grab().toImage();
        EXPECT_NE(shown.pixelColor(0, 0), QColor(255, 255, 0)) << "no mark drawn in the corner";
        // The clicked pixel is the mark's outline. Finding yellow here shows that marks are drawn
        // at all, which gives the corner check above its meaning.
        EXPECT_EQ(shown.pixelColor(11, 21), QColor(255, 255, 0));
        leftClick(editor, { 90, 30 });
        leftClick(editor, { 100, 40 });
        EXPECT_EQ(marks.count, 3);
        EXPECT_EQ(marks.points[2], (LocationMarks::Point { 90, 30 }));
    });
    EXPECT_EQ(field(7, "UBI3_X"), "90");
    EXPECT_EQ(field(7, "UBI3_Y"), "30");
}

TEST_F(InventoryTest, aMarkIsARedSquareWithAYellowOutlineFromTheClickedPixel)
{
    seams.confirmAnswers = { true }; // Cerrar on a changed product asks first
    openEditor(
        rsnuevo, 0,
        [](TForm7 *editor) {
            leftClick(editor, { 10, 20 });
            const QImage shown = editor->Image2->grab().toImage();
            const QColor yellow(255, 255, 0), red(255, 0, 0);
            // The mark covers five pixels each way: 10 to 14 across and 20 to 24 down. Two
            // opposite corners are yellow, the middle at 12, 22 is red, and the pixels diagonally
            // outside, 9, 19 and 15, 25, are not part of it.
            EXPECT_EQ(shown.pixelColor(10, 20), yellow);
            EXPECT_EQ(shown.pixelColor(14, 24), yellow);
            EXPECT_EQ(shown.pixelColor(12, 22), red);
            EXPECT_NE(shown.pixelColor(15, 25), yellow);
            EXPECT_NE(shown.pixelColor(9, 19), yellow);
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, viewModeShowsTheStoredMarksAndIgnoresClicks)
{
    openEditor(
        rsver, 1,
        [](TForm7 *editor) {
            const LocationMarks &marks = editor->Image2->Marks;
            EXPECT_EQ(marks.count, 3);
            EXPECT_EQ(marks.points[1], (LocationMarks::Point { 30, 40 }));
            // A right click is the telling one: with three marks a left click would be refused
            // anyway, while this one would clear them.
            QTest::mouseClick(editor->Image2, Qt::RightButton, Qt::NoModifier, { 5, 5 });
            EXPECT_EQ(marks.count, 3) << "the location group is disabled";
        },
        QStringLiteral("Bitbtn2"));
}

} // namespace
