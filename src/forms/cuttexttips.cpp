#include "forms/cuttexttips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace {

// The width a line edit draws its text in: its frame's contents less its text margins and the two pixels it
// keeps on each side.
int textRoomOf(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

// As the box itself decides whether to scroll its text: the text and the caret's pixel.
bool isCut(const QLineEdit *edit)
{
    if (edit->echoMode() != QLineEdit::Normal)
        return false;
    return edit->fontMetrics().horizontalAdvance(edit->text()) + 1 > textRoomOf(edit);
}

// The width a label draws its text in: its contents less its margin, and less its indent on the side it is
// aligned to (a framed label with no indent set keeps half an "x").
int textRoomOf(const QLabel *label)
{
    int room = label->contentsRect().width() - 2 * label->margin();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        if (label->alignment() & Qt::AlignLeft)
            room -= indent;
        if (label->alignment() & Qt::AlignRight)
            room -= indent;
    }
    return room;
}

bool isCut(const QLabel *label)
{
    if (label->text().isEmpty())
        return false;
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    return label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width() > textRoomOf(label);
}

// Answers the tooltip question of the boxes it watches.
class CutTextTips : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        const QString whole = CutText(control);
        if (whole.isEmpty()) {
            if (control->toolTip().isEmpty())
                QToolTip::hideText(); // a whole text shown a moment ago, when the box was narrower or fuller
            return false;
        }
        const QString own = control->toolTip();
        const QString shown = own.isEmpty() || own == whole ? whole : whole + QLatin1Char('\n') + own;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), shown, control, control->rect());
        return true;
    }
};

} // namespace

QString CutText(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return isCut(edit) ? edit->text() : QString();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return isCut(label) ? label->text() : QString();
    return {};
}

void ShowCutTextsWhole(QWidget *window)
{
    auto *tips = new CutTextTips(window);
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->installEventFilter(tips);
    for (QLabel *label : window->findChildren<QLabel *>())
        label->installEventFilter(tips);
}
