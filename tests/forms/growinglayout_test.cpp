// A window that grows: every control at its layout place at the layout's size, the room gained shared out.
#include "forms/growinglayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

// Rectangles in failure messages as x,y widthxheight.
void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace {

const QSize kLayoutSize(400, 300);

// A window of 400 x 300 with one control for each way of taking the room, and a box whose two halves share it.
struct Window
{
    QWidget window;
    QWidget *title = control(&window, QRect(10, 10, 50, 20));
    QWidget *list = control(&window, QRect(10, 40, 380, 200));
    QWidget *ok = control(&window, QRect(320, 260, 70, 24));
    QWidget *centred = control(&window, QRect(165, 260, 70, 24));
    QWidget *box = control(&window, QRect(200, 5, 190, 30));
    QWidget *first = control(box, QRect(0, 0, 90, 30));
    QWidget *second = control(box, QRect(100, 0, 90, 30));
    // A notebook's page is sized by its notebook, not placed: what is inside it shares the window's room.
    QWidget *page = control(&window, QRect(0, 250, 123, 45));
    QWidget *pageButton = control(page, QRect(20, 5, 60, 24));
    std::unique_ptr<GrowingLayout> layout;

    Window()
    {
        window.resize(kLayoutSize);
        layout = std::make_unique<GrowingLayout>(&window);
        layout->place(title, GrowingLayout::Keep, GrowingLayout::Keep);
        layout->place(list, GrowingLayout::Grow, GrowingLayout::Grow);
        layout->place(ok, GrowingLayout::Move, GrowingLayout::Move);
        layout->place(centred, GrowingLayout::MoveHalf, GrowingLayout::Move);
        layout->place(box, GrowingLayout::Grow, GrowingLayout::Keep);
        layout->place(first, GrowingLayout::FirstHalf, GrowingLayout::Keep);
        layout->place(second, GrowingLayout::SecondHalf, GrowingLayout::Keep);
        layout->place(pageButton, GrowingLayout::Move, GrowingLayout::Move);
    }

    static QWidget *control(QWidget *parent, const QRect &place)
    {
        auto *widget = new QWidget(parent);
        widget->setGeometry(place);
        return widget;
    }

    std::map<std::string, QRect> places() const
    {
        return { { "title", title->geometry() }, { "list", list->geometry() }, { "ok", ok->geometry() },
            { "centred", centred->geometry() }, { "box", box->geometry() }, { "first", first->geometry() },
            { "second", second->geometry() }, { "pageButton", pageButton->geometry() } };
    }
};

const std::map<std::string, QRect> kAtLayoutSize = { { "title", { 10, 10, 50, 20 } }, { "list", { 10, 40, 380, 200 } },
    { "ok", { 320, 260, 70, 24 } }, { "centred", { 165, 260, 70, 24 } }, { "box", { 200, 5, 190, 30 } },
    { "first", { 0, 0, 90, 30 } }, { "second", { 100, 0, 90, 30 } }, { "pageButton", { 20, 5, 60, 24 } } };

TEST(GrowingLayout, placesEveryControlForTheWindowsSize)
{
    struct Case
    {
        QSize asked;
        QSize size; // the window's size once resized: never below the layout's
        std::map<std::string, QRect> places;
    };
    const Case cases[] = {
        { kLayoutSize, kLayoutSize, kAtLayoutSize },
        { QSize(500, 360), QSize(500, 360),
            { { "title", { 10, 10, 50, 20 } }, { "list", { 10, 40, 480, 260 } }, { "ok", { 420, 320, 70, 24 } },
                { "centred", { 215, 320, 70, 24 } }, { "box", { 200, 5, 290, 30 } }, { "first", { 0, 0, 140, 30 } },
                { "second", { 150, 0, 140, 30 } }, { "pageButton", { 120, 65, 60, 24 } } } },
        // A maximised window on a large screen; an odd gain: the second half takes the odd pixel.
        { QSize(1921, 1081), QSize(1921, 1081),
            { { "title", { 10, 10, 50, 20 } }, { "list", { 10, 40, 1901, 981 } }, { "ok", { 1841, 1041, 70, 24 } },
                { "centred", { 925, 1041, 70, 24 } }, { "box", { 200, 5, 1711, 30 } }, { "first", { 0, 0, 850, 30 } },
                { "second", { 860, 0, 851, 30 } }, { "pageButton", { 1541, 786, 60, 24 } } } },
        { QSize(200, 100), kLayoutSize, kAtLayoutSize },
        { QSize(600, 200), QSize(600, 300),
            { { "title", { 10, 10, 50, 20 } }, { "list", { 10, 40, 580, 200 } }, { "ok", { 520, 260, 70, 24 } },
                { "centred", { 265, 260, 70, 24 } }, { "box", { 200, 5, 390, 30 } }, { "first", { 0, 0, 190, 30 } },
                { "second", { 200, 0, 190, 30 } }, { "pageButton", { 220, 5, 60, 24 } } } },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(test.asked.width()).arg(test.asked.height()).toStdString());
        Window shown;
        EXPECT_EQ(shown.window.minimumSize(), kLayoutSize);
        shown.window.resize(test.asked);
        shown.layout->apply();
        EXPECT_EQ(shown.window.size(), test.size);
        EXPECT_EQ(shown.places(), test.places);
        // Back to the layout's size, every control is back at its layout place.
        shown.window.resize(kLayoutSize);
        shown.layout->apply();
        EXPECT_EQ(shown.places(), kAtLayoutSize);
    }
}

TEST(GrowingLayout, aWindowBelowItsLayoutSizeKeepsTheLayoutPlaces)
{
    Window shown;
    shown.window.setMinimumSize(0, 0); // a window manager that ignores the minimum
    shown.window.resize(300, 200);
    shown.layout->apply();
    EXPECT_EQ(shown.places(), kAtLayoutSize);
}

TEST(GrowingLayout, aControlMadeAgainInAGrownWindowTakesTheRoomAndTheDeletedOneIsForgotten)
{
    Window shown;
    shown.window.resize(500, 360);
    shown.layout->apply();
    delete shown.list; // a grid the window makes at every showing
    QWidget *list = Window::control(&shown.window, QRect(10, 40, 380, 200));
    shown.layout->place(list, GrowingLayout::Grow, GrowingLayout::Grow);
    shown.layout->apply();
    EXPECT_EQ(list->geometry(), QRect(10, 40, 480, 260));
    shown.window.resize(kLayoutSize);
    shown.layout->apply();
    EXPECT_EQ(list->geometry(), QRect(10, 40, 380, 200));
}

} // namespace
