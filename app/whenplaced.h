#pragma once
// Work that must wait until a window stands where the user sees it.
#include <functional>

class QWidget;

namespace whenplaced {

// Calls work once, from the event loop, after window has shown and the
// window system first exposed it: a window manager places a window before
// it maps it, so by then the window's position is the one on the screen,
// and a box opened over it opens there. At once, from the event loop, when
// window is exposed already. Nothing is called when window goes first.
void call(QWidget *window, std::function<void()> work);

} // namespace whenplaced
