#pragma once

#include "core/invoicing/invoicesave.h"

#include <QTableWidget>

#include <string>
#include <vector>

// StringGrid1, the line grid of the invoice editor: product code, description, quantity, unit price and line
// amount, one row per line. The title row is the grid's header, so line i (0-based) is the row the window calls
// i + 1. There is always at least one line.
//
// Selection rule: the code and amount columns are never selected, and the price only on a line that holds a
// product; clicks and cursor keys skip such cells. A click on such a cell still makes its line the current one
// (its description cell becomes current), so that F4 and F3 act on the line the user pointed at. While the handlers are
// attached (the window attaches them at the end of its opening) a finished cell edit and a move to another line ask for
// the row to be recomputed; a message box that the recomputation shows opens once the event that ended the edit is
// over.
class InvoiceGrid : public QTableWidget
{
    Q_OBJECT

public:
    enum Column { CodeColumn = 0, DescColumn = 1, QuantityColumn = 2, PriceColumn = 3, AmountColumn = 4 };

    explicit InvoiceGrid(QWidget *parent = nullptr);

    int lineCount() const { return rowCount(); }
    QString cellText(int column, int line) const;
    void setCellText(int column, int line, const QString &text);

    // Lines as the save takes them and as a stored invoice gives them (ISO 8859-1 texts).
    InvoiceLine line(int line) const;
    void setLine(int line, const InvoiceLine &value);
    std::vector<InvoiceLine> lines() const;
    // The amount column of every line.
    std::vector<std::string> amountCells() const;

    // The line of the selected cell; the first line when no cell is selected.
    int currentLine() const;

    // F5: an empty line at the end; the current cell stays where it is.
    void addLine();
    // F6: removes the last line when there are two or more, whatever the current line; false when there is one.
    bool removeLastLine();

    bool isSelectable(int column, int line) const;

    // The grid's width in its window's layout: the description column takes whatever width the grid gains
    // beyond it (a grid given none keeps its columns).
    void setLayoutWidth(int width);

    // A cell still being edited keeps its text and its editor closes, as when the user leaves it.
    void finishEditing();

    void setHandlersAttached(bool attached) { m_handlersAttached = attached; }
    bool handlersAttached() const { return m_handlersAttached; }

signals:
    // A cell edit of that line ended, or the selection moved to that line.
    void rowRecalcWanted(int line);
    // F6 was pressed on the grid: the last line went when there were two or more.
    void lastLineRemoval();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void commitData(QWidget *editor) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableWidgetItem *makeItem(int column, const QString &text) const;
    QModelIndex nextSelectable(int line, int column, int lineStep, int columnStep, bool wrap) const;

    void widenDescription();

    bool m_handlersAttached = false;
    int m_layoutWidth = 0;
};
