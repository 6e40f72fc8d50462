#pragma once
// Waits on the window system: the X server shows, exposes and activates a
// window, and a window manager frames and places it, each some time after
// the program asks. On a loaded machine that time has no small bound, so
// every such wait allows a minute, polling, and a fast machine goes on as
// soon as the window is there: a wait that runs out means the window never
// came, not that the machine was busy.
// Header-only, as only programs that link widgets use it.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "app/whenplaced.h"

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

// A window's frame as the window system has it now. QWidget::frameGeometry()
// keeps the frame learnt at the window's last move or resize, which on a
// busy machine may come before the window manager tells the frame: the
// widget would then go on without one.
inline QRect frame(const QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->frameGeometry() : window->frameGeometry();
}

// Whether a window manager has framed the window: the frame is known only
// some time after the window shows.
inline bool hasframe(const QWidget *window)
{
    const QRect known = frame(window);
    return known != window->geometry() && known.contains(window->geometry());
}

// Waits until what the window put off until it was placed (a box it opens
// as it starts) has had its turn: work asked for now runs after it, and
// then no box of it is open. The window must be shown.
inline bool placedworkdone(QWidget *window)
{
    const auto done = std::make_shared<bool>(false);
    whenplaced::call(window, [done] { QTimer::singleShot(0, [done] { *done = true; }); });
    return until([&] { return *done && !QApplication::activeModalWidget(); });
}

} // namespace windowwait
