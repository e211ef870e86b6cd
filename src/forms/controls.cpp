#include "forms/controls.h"

#include "forms/dialogs.h"
#include "forms/text.h"

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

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

    State validate(QString &input, int &) const override
    {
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
    if (OnEnter && movesBetweenControls(event))
        OnEnter();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (OnExit && movesBetweenControls(event))
        OnExit();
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
    if (!picture.isNull()) {
        setIcon(QIcon(picture));
        setIconSize(picture.size());
    }
}

void TBitBtn::SetCaption(const QString &caption)
{
    setText(caption);
    setAccessibleName(caption);
}
