// Qt's own dialogs speak Spanish and show their columns whole.
#include "forms/dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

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
