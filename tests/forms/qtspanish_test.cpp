// Qt's own dialogs speak Spanish and show their columns whole.
#include "forms/dialogs.h"

#include <QCoreApplication>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

bool spanishTranslationInstalled()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm"));
}

QFileDialog *detailDialog(QWidget *parent = nullptr)
{
    auto *dialog = new QFileDialog(parent, QStringLiteral("Seleccione"), QStringLiteral(ZELTRAV_DATA_DIR));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setViewMode(QFileDialog::Detail);
    return dialog;
}

TEST(QtSpanish, standardTextsComeOutInSpanish)
{
    if (!spanishTranslationInstalled())
        GTEST_SKIP() << "Qt's Spanish translation is not installed (Debian package qt6-translations-l10n)";
    // The test main loads the translation as the program's main does.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancelar");
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancelar");

    std::unique_ptr<QFileDialog> dialog(detailDialog());
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Nombre");
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Tamaño");
}

TEST(QtSpanish, fileDialogColumnsAreNotCut)
{
    std::unique_ptr<QFileDialog> dialog(detailDialog());
    FitFileDialog(*dialog);
    dialog->show();
    QCoreApplication::processEvents();
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QHeaderView *header = view->header();
    int used = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        SCOPED_TRACE(column);
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << "heading cut";
        if (column > 0) { // sized, type and date fit what they show; the name takes the rest
            EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::ResizeToContents);
        }
        used += header->sectionSize(column);
    }
    EXPECT_LE(used, view->viewport()->width()) << "columns run past the view";
    EXPECT_GE(header->sectionSize(0), 200) << "the name column keeps room for names";
    dialog->hide();
}

} // namespace

namespace {

// Records every text Qt asks a translation for while it records; installed last, it is asked first and
// answers nothing, so the other translations still give their texts.
class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (recording && context && sourceText && *sourceText)
            asked.insert({ context, sourceText, disambiguation ? disambiguation : "" });
        return QString();
    }
    bool isEmpty() const override { return false; }

    mutable std::set<std::tuple<std::string, std::string, std::string>> asked;
    bool recording = true;
};

// The file dialog as the program opens it, detail view, on a folder with a folder and a picture in it; every
// text Qt asked for meanwhile has a Spanish text (but for the few that read the same in Spanish), and the
// type column calls a folder "Carpeta".
TEST(QtSpanish, fileDialogShowsNoEnglish)
{
    if (!spanishTranslationInstalled())
        GTEST_SKIP() << "Qt's Spanish translation is not installed (Debian package qt6-translations-l10n)";
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("imagenes")));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("logo.xpm")), "XPM"));

    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    QStringList shown;
    {
        std::unique_ptr<QFileDialog> dialog(detailDialog());
        dialog->setDirectory(folder.path());
        FitFileDialog(*dialog);
        dialog->show();
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }, 10000));
        ASSERT_EQ(view->model()->rowCount(view->rootIndex()), 2);
        const QModelIndex subfolder = view->model()->index(0, 0, view->rootIndex());
        ASSERT_EQ(subfolder.data().toString(), QStringLiteral("imagenes"));
        // The type comes from a worker thread: wait for it, then it must be Spanish.
        const QModelIndex type = subfolder.siblingAtColumn(2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !type.data().toString().isEmpty(); }, 10000));
        EXPECT_EQ(type.data().toString().toStdString(), "Carpeta");
        for (int column = 0; column < view->model()->columnCount(); ++column)
            shown << view->model()->headerData(column, Qt::Horizontal).toString();
        for (const QWidget *widget : dialog->findChildren<QWidget *>()) {
            shown << widget->toolTip() << widget->accessibleName();
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                shown << label->text();
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                shown << button->text();
        }
        for (const QAction *action : dialog->findChildren<QAction *>())
            shown << action->text();
        dialog->hide();
    }
    recorder.recording = false;
    QCoreApplication::removeTranslator(&recorder);

    for (const QString &text : shown)
        for (const char *english : { "Folder", "Drive", "Shortcut", "Unknown" })
            EXPECT_FALSE(text.contains(QLatin1String(english))) << text.toStdString();
    const std::set<std::string> sameInSpanish = { "Alt", "Meta" };
    for (const auto &[context, source, disambiguation] : recorder.asked) {
        const QString spanish = QCoreApplication::translate(context.c_str(), source.c_str(), disambiguation.c_str());
        if (!sameInSpanish.count(source)) {
            EXPECT_NE(spanish.toStdString(), source) << "no Spanish text for " << context << " \"" << source << "\"";
        }
    }
    EXPECT_FALSE(recorder.asked.empty());
}

} // namespace
