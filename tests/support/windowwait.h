#pragma once
// Waits on the window system: the X server shows, exposes and activates a
// window, and a window manager frames and places it, each some time after
// the program asks. On a loaded machine that time has no small bound, so
// every such wait allows a minute, polling, and a fast machine goes on as
// soon as the window is there: a wait that runs out means the window never
// came, not that the machine was busy.
// Header-only, as only programs that link widgets use it.
#include <QWidget>
#include <QtTest>

namespace windowwait {

constexpr int timeoutms = 60000;

// Waits until done() holds.
template <typename Done>
bool until(Done done)
{
    return QTest::qWaitFor(done, timeoutms);
}

inline bool exposed(QWidget *window)
{
    return QTest::qWaitForWindowExposed(window, timeoutms);
}

inline bool active(QWidget *window)
{
    return QTest::qWaitForWindowActive(window, timeoutms);
}

} // namespace windowwait
