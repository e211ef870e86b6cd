#include "forms/growinglayout.h"

#include <algorithm>

namespace {

int shift(GrowingLayout::Stretch stretch, int gained)
{
    switch (stretch) {
    case GrowingLayout::Move:
        return gained;
    case GrowingLayout::MoveHalf:
    case GrowingLayout::SecondHalf:
        return gained / 2;
    default:
        return 0;
    }
}

int growth(GrowingLayout::Stretch stretch, int gained)
{
    switch (stretch) {
    case GrowingLayout::Grow:
        return gained;
    case GrowingLayout::FirstHalf:
        return gained / 2;
    case GrowingLayout::SecondHalf:
        return gained - gained / 2;
    default:
        return 0;
    }
}

} // namespace

GrowingLayout::GrowingLayout(QWidget *window)
    : m_window(window)
    , m_layoutSize(window->size())
{
    window->setMinimumSize(m_layoutSize);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize GrowingLayout::layoutSizeOf(const QWidget *parent) const
{
    if (parent == m_window)
        return m_layoutSize;
    for (const Placed &placed : m_placed)
        if (placed.control == parent)
            return placed.atLayoutSize.size();
    return parent->size();
}

void GrowingLayout::place(QWidget *control, Stretch across, Stretch down)
{
    std::erase_if(m_placed, [](const Placed &placed) { return placed.control.isNull(); });
    m_placed.push_back({ control, control->geometry(), layoutSizeOf(control->parentWidget()), across, down });
}

void GrowingLayout::apply()
{
    for (const Placed &placed : m_placed) {
        if (!placed.control)
            continue;
        const QSize parentSize = placed.control->parentWidget()->size();
        const int wider = qMax(0, parentSize.width() - placed.parentAtLayoutSize.width());
        const int taller = qMax(0, parentSize.height() - placed.parentAtLayoutSize.height());
        QRect place = placed.atLayoutSize;
        place.translate(shift(placed.across, wider), shift(placed.down, taller));
        place.setSize(place.size() + QSize(growth(placed.across, wider), growth(placed.down, taller)));
        placed.control->setGeometry(place);
    }
}
