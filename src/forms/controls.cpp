#include "forms/controls.h"

#include "forms/dialogs.h"
#include "forms/text.h"

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>

QString SystemText(std::string_view bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool IsLatin1(const QString &text)
{
    for (const QChar ch : text)
        if (ch.unicode() > 0xFF)
            return false;
    return true;
}

QString Latin1RefusedMessage(const QString &text)
{
    QString refused;
    for (const QChar ch : text)
        if (ch.unicode() > 0xFF && !refused.contains(ch))
            refused += ch;
    return QStringLiteral("No se puede usar «%1»: los archivos del programa sólo guardan letras, "
                          "números y signos de Europa occidental (ISO 8859-1).")
        .arg(refused);
}

namespace {

// Refuses text outside ISO 8859-1 and applies the upper-case mode. Code never sets such text (everything
// it sets comes from the data files), so a refusal always answers the user's typing, pasting or dropping.
class EditValidator : public QValidator
{
public:
    explicit EditValidator(TEdit *edit)
        : QValidator(edit)
        , m_edit(edit)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        if (m_edit->TakeUserChange())
            filterInsertion(input, pos);
        if (!IsLatin1(input)) {
            announce(input);
            return Invalid;
        }
        if (m_edit->UpperCase)
            input = upperCaseLatin1(input);
        return Acceptable;
    }

    // ÿ and µ have capitals outside ISO 8859-1: they stay as they are rather than become "?" in a file.
    static QString upperCaseLatin1(const QString &text)
    {
        QString upper = text;
        for (QChar &ch : upper) {
            const QChar capital = ch.toUpper();
            if (capital.unicode() <= 0xFF)
                ch = capital;
        }
        return upper;
    }

private:
    // The part of the text that the user's change put in (a paste, a drop, a typed key) is found against the
    // text before the change, and filtered as typing is; the rest of the text is left as it was.
    void filterInsertion(QString &input, int &pos) const
    {
        const QString &before = m_edit->LastText();
        const qsizetype common = std::min(before.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < common && before[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix && before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        if (inserted.isEmpty())
            return;
        const QString filtered = m_edit->FilterInserted(inserted);
        if (filtered == inserted)
            return;
        input = input.left(prefix) + filtered + input.right(suffix);
        pos = static_cast<int>(prefix + filtered.size());
    }

    void announce(const QString &input) const
    {
        if (m_pending)
            return;
        m_pending = true;
        const QString message = Latin1RefusedMessage(input);
        QPointer<TEdit> edit = m_edit;
        QTimer::singleShot(0, m_edit, [this, message, edit] {
            m_pending = false;
            if (edit)
                ShowError(message);
        });
    }

    TEdit *m_edit;
    mutable bool m_pending = false;
};

} // namespace

TEdit::TEdit(QWidget *parent, const QString &name, int maxLength)
    : QLineEdit(parent)
{
    setObjectName(name);
    setMaxLength(maxLength);
    setValidator(new EditValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_lastText = text; });
}

QString TEdit::FilterInserted(const QString &text) const
{
    QString kept;
    kept.reserve(text.size());
    for (QChar ch : text) {
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char(' ');
        if (OnKeyPress)
            OnKeyPress(ch);
        if (!ch.isNull())
            kept += ch;
    }
    return kept;
}

bool TEdit::TakeUserChange()
{
    const bool pending = m_userChangePending;
    m_userChangePending = false;
    return pending;
}

template <typename Action> void TEdit::byUser(Action action)
{
    struct Done
    {
        bool &pending;
        ~Done() { pending = false; }
    } done { m_userChangePending };
    m_userChangePending = true;
    action();
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's Paste runs inside the menu's own loop.
    byUser([&] { QLineEdit::contextMenuEvent(event); });
}

void TEdit::dropEvent(QDropEvent *event)
{
    byUser([&] { QLineEdit::dropEvent(event); });
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    byUser([&] { QLineEdit::mouseReleaseEvent(event); }); // the middle button pastes the selection
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    byUser([&] { QLineEdit::inputMethodEvent(event); });
}

bool TEdit::acceptTyped(QString &text)
{
    if (!OnKeyPress)
        return true;
    QString kept;
    for (QChar ch : text) {
        if (!ch.isPrint()) { // editing keys (backspace, delete, enter) are not characters to filter
            kept += ch;
            continue;
        }
        OnKeyPress(ch);
        if (!ch.isNull())
            kept += ch;
    }
    const bool changed = kept != text;
    text = kept;
    return !changed || !text.isEmpty();
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    byUser([&] { filterKeyPress(event); });
}

void TEdit::filterKeyPress(QKeyEvent *event)
{
    QString text = event->text();
    if (text.isEmpty() || !OnKeyPress || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = text;
    if (!acceptTyped(text)) {
        event->accept();
        return;
    }
    if (text == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(),
        static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&filtered);
}

namespace {
// Entering and leaving a box means moving between the window's controls; a context menu, a message box
// or another window taking the focus for a while is neither.
bool movesBetweenControls(const QFocusEvent *event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}
} // namespace

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (OnEnter && movesBetweenControls(event)) {
        const BoxesAfterEvent boxesWait; // the focus is still on its way
        OnEnter();
    }
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (OnExit && movesBetweenControls(event)) {
        const BoxesAfterEvent boxesWait; // the focus is still on its way
        OnExit();
    }
}

TListOnlyComboBox::TListOnlyComboBox(QWidget *parent, const QString &name, const QStringList &items)
    : QComboBox(parent)
{
    setObjectName(name);
    addItems(items);
    setInsertPolicy(QComboBox::NoInsert);
}

void TListOnlyComboBox::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // every key is discarded: the value is chosen from the drop-down list only
}

QComboBox *NewTypedComboBox(QWidget *parent, const QString &name, int maxLength, const QRect &place)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setLineEdit(new TEdit(box, name + QStringLiteral("Edit"), maxLength));
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setGeometry(place);
    return box;
}

void SelectItemOrLast(QComboBox *box, const QString &value)
{
    const int last = box->count() - 1;
    for (int i = 0; i < last; ++i) {
        if (box->itemText(i) == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(last);
}

TBitBtn::TBitBtn(QWidget *parent, const QString &name, const QString &caption, const QPixmap &picture)
    : QToolButton(parent)
{
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SetCaption(caption);
    if (!picture.isNull())
        SetPicture(picture);
}

void TBitBtn::SetPicture(const QPixmap &picture)
{
    setIcon(QIcon(picture));
    setIconSize(picture.size());
}

void TBitBtn::SetCaption(const QString &caption)
{
    setText(caption);
    setAccessibleName(caption);
}
