#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class QEventLoop;
class QWidget;
class QWindow;

// A seeded random walk over the running program, as a person who presses anything would make it: keys (letters,
// digits, ",", "-", Enter, Escape, Tab, F3-F6) and clicks on the visible, enabled controls of the window on top
// (an open drop-down list, else the modal window or message box, else the active window), sent through the
// window system as real input is. Each step is run from the event loop that is running at that moment, so a
// step that opens a modal window or a message box lets the next steps act inside it.
//
// The walk never presses the main window's Salir, which ends the program; when no window of the program is
// active it makes the topmost one active, as a window manager does. After the last step it closes every
// window still open and returns.
class Monkey
{
public:
    Monkey(uint64_t seed, int events);

    void run();

    int steps() const { return m_step; }
    bool woundDown() const { return m_woundDown; }

    // The steps taken in each window (by its layout name, or its class), for the walk's report.
    QString windowsVisited() const;

    // What the walk was doing when it stopped: its seed, the step and the last actions, for a replay.
    static const char *state();

private:
    void scheduleNext();
    void takeStep();
    void windDown();
    QWidget *windowOnTop();
    void pressKey(QWidget *window);
    void typeBurst(QWidget *window);
    void clickSomething(QWidget *window, bool twice);
    void note(const QString &action, QWidget *target);
    int random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    const uint64_t m_seed;
    const int m_events;
    std::mt19937_64 m_random;
    int m_step = 0;
    int m_windDownTicks = 0;
    bool m_woundDown = false;
    QEventLoop *m_done = nullptr;
    QMap<QString, int> m_stepsIn;
    std::vector<QWidget *> m_topsOfRunningSteps; // per step under way, what was on top when it began
};

// Every step of every running walk counts here; the watchdog sees the walk stall when it stops moving.
uint64_t MonkeyProgress();
