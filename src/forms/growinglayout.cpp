#include "forms/growinglayout.h"

#include <QWidget>

namespace {

int shift(GrowingLayout::Stretch stretch, int gained)
{
    switch (stretch) {
    case GrowingLayout::Move:
        return gained;
    case GrowingLayout::MoveHalf:
        return gained / 2;
    default:
        return 0;
    }
}

int growth(GrowingLayout::Stretch stretch, int gained)
{
    return stretch == GrowingLayout::Grow ? gained : 0;
}

} // namespace

GrowingLayout::GrowingLayout(QWidget *window)
    : m_window(window)
    , m_layoutSize(window->size())
{
    window->setMinimumSize(m_layoutSize);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void GrowingLayout::place(QWidget *control, Stretch across, Stretch down)
{
    m_placed.push_back({ control, control->geometry(), across, down });
}

void GrowingLayout::apply()
{
    const int wider = qMax(0, m_window->width() - m_layoutSize.width());
    const int taller = qMax(0, m_window->height() - m_layoutSize.height());
    for (const Placed &placed : m_placed) {
        QRect place = placed.atLayoutSize;
        place.translate(shift(placed.across, wider), shift(placed.down, taller));
        place.setSize(place.size() + QSize(growth(placed.across, wider), growth(placed.down, taller)));
        placed.control->setGeometry(place);
    }
}
