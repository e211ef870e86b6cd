/*
 * Runs the editor's line grid: which cells can be entered, how the cursor moves between them, and
 * when a row has to be recomputed. isSelectable holds the rule, and GridSelection, moveCursor and
 * mousePressEvent all ask it, so a change there reaches clicks, keys and code alike. Edited text
 * goes from the cell editor through commitData into the cell, and then rowRecalcWanted tells the
 * window, which does the arithmetic. Texts set by code emit no such signal. The constructor and
 * removeLastLine together keep at least one line in the grid.
 */
#include "invoicing/invoicegrid.h"

#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/text.h"
#include "resources/zeltravstrconst.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int kColumnCount = 5;
constexpr int kRowHeight = 19;
// The description's 200 is also the base that widenDescription adds the extra width to.
constexpr int kColumnWidths[kColumnCount] = { 115, 200, 110, 110, 110 };

// Refuses the selection of the cells the grid's rule forbids: a refused cell never becomes current or selected,
// whether by a click, a drag over a range or code.
class GridSelection : public QItemSelectionModel
{
public:
    explicit GridSelection(InvoiceGrid *grid)
        : QItemSelectionModel(grid->model(), grid)
        , m_grid(grid)
    {
    }

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        // An invalid index passes through, because that is how the current cell is cleared.
        if (index.isValid() && !m_grid->isSelectable(index.column(), index.row()))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    // Sends the single cell through the range version, so the rule is applied in one place.
    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        select(QItemSelection(index, index), command);
    }

    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        QItemSelection allowed;
        // Rebuilds the selection cell by cell: a drag across a whole line without a product keeps
        // its description and quantity and drops the other three.
        for (const QModelIndex &index : selection.indexes())
            if (m_grid->isSelectable(index.column(), index.row()))
                allowed.select(index, index);
        // When no cell is left, the old selection stays, unless the command also asks to clear it;
        // then the empty selection goes on so that the clearing still happens.
        if (allowed.isEmpty() && !selection.isEmpty() && !(command & QItemSelectionModel::Clear))
            return;
        QItemSelectionModel::select(allowed, command);
    }

private:
    InvoiceGrid *m_grid;
};

// The cell editor is an edit box of the program's own kind, which refuses characters the data files cannot hold.
class GridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // finishEditing finds open editors by this name, so the two must stay the same.
        auto *editor = new TEdit(parent, QStringLiteral("StringGrid1Editor"));
        editor->setFrame(false);
        return editor;
    }
};

} // namespace

InvoiceGrid::InvoiceGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("StringGrid1"));
    setColumnCount(kColumnCount);
    setHorizontalHeaderLabels({ QStringLiteral("Cód. Artículo"), QStringLiteral("Artículo"), QStringLiteral("Cant."),
        QStringLiteral("Prec. Unidad"), rssubtotal });
    for (int column = 0; column < kColumnCount; ++column) {
        setColumnWidth(column, kColumnWidths[column]);
        horizontalHeaderItem(column)->setTextAlignment(Qt::AlignCenter);
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // The title row is yellow; the cells are white, with one-pixel lines between all of them.
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255, 255, 0); color: black; border: none;"
                       " border-right: 1px solid gray; border-bottom: 1px solid gray; padding: 0px 2px; }"));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setFocusPolicy(Qt::StrongFocus);
    setItemDelegate(new GridDelegate(this));

    QItemSelectionModel *previous = selectionModel();
    setSelectionModel(new GridSelection(this));
    // A view does not delete the selection model it is given a replacement for, so the old one is
    // deleted here, after the switch.
    delete previous;

    addLine();
}

// Alignment and the ban on editing belong to the item, not to the column, so new cells have to be
// made here. Without it a code or amount cell could be typed into.
QTableWidgetItem *InvoiceGrid::makeItem(int column, const QString &text) const
{
    auto *cell = new QTableWidgetItem(text);
    const bool right = column >= QuantityColumn;
    cell->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (column == CodeColumn || column == AmountColumn)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

QString InvoiceGrid::cellText(int column, int line) const
{
    // A cell without an item reads as empty text, so callers need no check of their own.
    const QTableWidgetItem *cell = item(line, column);
    return cell ? cell->text() : QString();
}

void InvoiceGrid::setCellText(int column, int line, const QString &text)
{
    // An existing item is reused, which keeps its alignment and flags.
    if (QTableWidgetItem *cell = item(line, column))
        cell->setText(text);
    else
        setItem(line, column, makeItem(column, text));
}

InvoiceLine InvoiceGrid::line(int line) const
{
    return { ToL1(cellText(CodeColumn, line)), ToL1(cellText(DescColumn, line)), ToL1(cellText(QuantityColumn, line)),
        ToL1(cellText(PriceColumn, line)) };
}

// The amount cell keeps its old text; the row has to be recomputed afterwards.
void InvoiceGrid::setLine(int line, const InvoiceLine &value)
{
    setCellText(CodeColumn, line, L1(value.code));
    setCellText(DescColumn, line, L1(value.desc));
    setCellText(QuantityColumn, line, L1(value.quantity));
    setCellText(PriceColumn, line, L1(value.price));
}

std::vector<InvoiceLine> InvoiceGrid::lines() const
{
    std::vector<InvoiceLine> all;
    all.reserve(static_cast<size_t>(lineCount()));
    for (int i = 0; i < lineCount(); ++i)
        all.push_back(line(i));
    return all;
}

std::vector<std::string> InvoiceGrid::amountCells() const
{
    std::vector<std::string> amounts;
    amounts.reserve(static_cast<size_t>(lineCount()));
    for (int i = 0; i < lineCount(); ++i)
        amounts.push_back(ToL1(cellText(AmountColumn, i)));
    return amounts;
}

int InvoiceGrid::currentLine() const
{
    const int row = currentRow();
    return row >= 0 && row < lineCount() ? row : 0;
}

void InvoiceGrid::addLine()
{
    const int line = rowCount();
    insertRow(line);
    for (int column = 0; column < kColumnCount; ++column)
        setItem(line, column, makeItem(column, QString()));
}

bool InvoiceGrid::removeLastLine()
{
    if (lineCount() < 2)
        return false;
    removeRow(lineCount() - 1);
    return true;
}

bool InvoiceGrid::isSelectable(int column, int line) const
{
    if (column == CodeColumn || column == AmountColumn)
        return false;
    // The answer depends on the code cell's present text, so the price opens as soon as a product
    // is set and closes again when the code is emptied.
    if (column == PriceColumn)
        return !cellText(CodeColumn, line).isEmpty();
    return column > CodeColumn && column < AmountColumn;
}

QModelIndex InvoiceGrid::nextSelectable(int line, int column, int lineStep, int columnStep, bool wrap) const
{
    for (;;) {
        line += lineStep;
        column += columnStep;
        if (columnStep != 0 && (column < 0 || column >= kColumnCount)) {
            if (!wrap)
                return {};
            // The column step serves as the line step too: past the right edge goes one line down,
            // past the left edge one line up.
            line += columnStep;
            column = columnStep > 0 ? 0 : kColumnCount - 1;
        }
        if (line < 0 || line >= lineCount())
            return {};
        if (isSelectable(column, line))
            return model()->index(line, column);
    }
}

QModelIndex InvoiceGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // Starts one column before the grid, so the first cell tested is column 0; the search ends
        // on the first line's description.
        const QModelIndex first = nextSelectable(0, -1, 0, 1, true);
        return first;
    }
    const int line = current.row();
    const int column = current.column();
    QModelIndex target;
    switch (cursorAction) {
    case MoveRight:
        target = nextSelectable(line, column, 0, 1, false);
        break;
    case MoveLeft:
        target = nextSelectable(line, column, 0, -1, false);
        break;
    case MoveNext:
        target = nextSelectable(line, column, 0, 1, true);
        break;
    case MovePrevious:
        target = nextSelectable(line, column, 0, -1, true);
        break;
    case MoveUp:
        target = nextSelectable(line, column, -1, 0, false);
        break;
    case MoveDown:
        target = nextSelectable(line, column, 1, 0, false);
        break;
    default: {
        // Home, End and the page keys use the table's own movement, which knows nothing of the
        // rule. A forbidden target moves right within its line: Home lands on the code and ends on
        // the description.
        target = QTableWidget::moveCursor(cursorAction, modifiers);
        if (target.isValid() && !isSelectable(target.column(), target.row()))
            target = nextSelectable(target.row(), target.column(), 0, 1, false);
        if (target.isValid() && target.row() != line && !isSelectable(target.column(), target.row()))
            target = {};
        break;
    }
    }
    // Nowhere to go: the cursor stays on its cell.
    return target.isValid() ? target : current;
}

void InvoiceGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    // Moves within a line ask for nothing. The line reported is the one entered, not the one left,
    // and while the handlers are detached the window can fill the grid without setting off
    // recalculations.
    if (m_handlersAttached && current.isValid() && (!previous.isValid() || previous.row() != current.row())) {
        const BoxesAfterEvent boxesWait; // the click or key that moved the cell is still under way
        emit rowRecalcWanted(current.row());
    }
}

void InvoiceGrid::commitData(QWidget *editor)
{
    // The edited cell is the editor's, which is no longer the current one when a click on another cell ended
    // the edit.
    const QModelIndex edited = indexAt(editor->geometry().center());
    // Has to come before the signal: it writes the editor's text into the cell, and the
    // recalculation reads the cell.
    QTableWidget::commitData(editor);
    if (m_handlersAttached && edited.isValid()) {
        // The delegate commits from inside the editor's own events (Enter, Tab, losing the focus) and closes the
        // editor afterwards: a message box opened now would run its event loop over that half-closed editor, whose
        // focus loss commits and closes it once more, and the delegate's own close would then find it deleted.
        const BoxesAfterEvent boxesWait;
        emit rowRecalcWanted(edited.row());
    }
}

void InvoiceGrid::finishEditing()
{
    if (state() != EditingState)
        return;
    for (QWidget *editor : viewport()->findChildren<QWidget *>(QStringLiteral("StringGrid1Editor"))) {
        // An editor that was already closed stays on as a hidden child until Qt deletes it;
        // committing it again would write its text a second time.
        if (!editor->isVisible())
            continue;
        // Closing alone would discard the typed text, so the commit comes first. It also asks for
        // the recalculation, as an edit ended by the user does.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void InvoiceGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        addLine();
        return;
    }
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier) {
        removeLastLine();
        // Sent even when the single remaining line was kept, so a receiver cannot take it as proof
        // that a line went.
        emit lastLineRemoval();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void InvoiceGrid::mousePressEvent(QMouseEvent *event)
{
    QTableWidget::mousePressEvent(event);
    const QModelIndex clicked = indexAt(event->position().toPoint());
    if (clicked.isValid() && clicked.row() != currentRow() && !isSelectable(clicked.column(), clicked.row()))
        setCurrentCell(clicked.row(), DescColumn);
}

void InvoiceGrid::setLayoutWidth(int width)
{
    m_layoutWidth = width;
    widenDescription();
}

void InvoiceGrid::widenDescription()
{
    // In a grid laid out 660 wide and now 760, the description gets 200 + 100 = 300. A narrower
    // grid keeps it at 200, and the scroll bar serves the rest.
    if (m_layoutWidth > 0)
        setColumnWidth(DescColumn, kColumnWidths[DescColumn] + qMax(0, width() - m_layoutWidth));
}

void InvoiceGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    widenDescription();
}
