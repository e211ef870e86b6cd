#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

// An edit box as the windows use it: a maximum length, an optional upper-case mode, a key-press hook that
// may discard the typed character, an exit hook, and no character that ISO 8859-1 cannot hold (typed or
// pasted text holding one is refused with a message, so no "?" ever reaches a data file). What the user
// pastes or drops passes the same rules as what is typed, character by character, and a control character
// (a Tab, a line break) becomes a blank.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    TEdit(QWidget *parent, const QString &name, int maxLength = 32767);

    bool UpperCase = false;
    // Receives each typed character; setting it to a null QChar discards it.
    std::function<void(QChar &key)> OnKeyPress;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

    // Applies the typing rules (control characters to blanks, then the key-press hook) to inserted text.
    QString FilterInserted(const QString &text) const;
    // True once for the first change of the text inside a user's action (a key, a paste, a drop, the input
    // method); false for text set by code, also by a change handler that repairs the text the user changed.
    bool TakeUserChange();
    // The text as it stood after the last change.
    const QString &LastText() const { return m_lastText; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool acceptTyped(QString &text);
    void filterKeyPress(QKeyEvent *event);
    template <typename Action> void byUser(Action action);

    bool m_userChangePending = false;
    QString m_lastText;
};

// The message shown when typed or pasted text holds a character outside ISO 8859-1.
QString Latin1RefusedMessage(const QString &text);

// A combo box whose list can only be chosen from: every key pressed on it is discarded.
class TListOnlyComboBox : public QComboBox
{
    Q_OBJECT

public:
    TListOnlyComboBox(QWidget *parent, const QString &name, const QStringList &items);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// An editable combo box whose text box is a TEdit (it refuses what ISO 8859-1 cannot hold); Enter never adds
// an item and nothing completes the typed text.
QComboBox *NewTypedComboBox(QWidget *parent, const QString &name, int maxLength, const QRect &place);

// Selects the item whose text equals the value; when no item before the last one matches, the last item.
void SelectItemOrLast(QComboBox *box, const QString &value);

// A button with its picture above the caption; the caption is also its accessible name.
class TBitBtn : public QToolButton
{
    Q_OBJECT

public:
    TBitBtn(QWidget *parent, const QString &name, const QString &caption, const QPixmap &picture = QPixmap());
    void SetCaption(const QString &caption);
    QString Caption() const { return text(); }
    // Shows the picture above the caption at its own size.
    void SetPicture(const QPixmap &picture);
};
