/*
 * Moves and stretches a window's controls as it grows beyond its layout size. Each control is
 * recorded by place() with its geometry and its room, the window or an already placed parent;
 * apply() then works out every position from those records.
 */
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
        // The second half takes the odd pixel: with 5 gained, the first grows by 2, the second
        // moves by 2 and grows by 3, so together they fill all 5.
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

const GrowingLayout::Placed *GrowingLayout::placedBox(const QWidget *parent) const
{
    for (const Placed &placed : m_placed)
        if (placed.control == parent)
            return &placed;
    return nullptr;
}

void GrowingLayout::place(QWidget *control, Stretch across, Stretch down)
{
    std::erase_if(m_placed, [](const Placed &placed) { return placed.control.isNull(); });
    // A parent box must be placed before its children, or they are measured against the window
    // instead.
    const Placed *box = placedBox(control->parentWidget());
    m_placed.push_back({ control, control->geometry(), box ? box->control : QPointer<QWidget>(m_window),
        box ? box->atLayoutSize.size() : m_layoutSize, across, down });
}

void GrowingLayout::apply()
{
    // Goes in order of placing, so a box already has its new size when its children read it.
    for (const Placed &placed : m_placed) {
        if (!placed.control || !placed.room)
            continue;
        const int wider = qMax(0, placed.room->width() - placed.roomAtLayoutSize.width());
        const int taller = qMax(0, placed.room->height() - placed.roomAtLayoutSize.height());
        // Starts from the recorded geometry, not the current one, so repeated calls do not add up.
        QRect place = placed.atLayoutSize;
        place.translate(shift(placed.across, wider), shift(placed.down, taller));
        place.setSize(place.size() + QSize(growth(placed.across, wider), growth(placed.down, taller)));
        placed.control->setGeometry(place);
    }
}
