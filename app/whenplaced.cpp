#include "whenplaced.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace whenplaced {

namespace {

// Watches the window's show, which makes its native window, then that
// native window's first exposure.
class Watch : public QObject
{
public:
    Watch(QWidget *window, std::function<void()> work) : QObject(window), m_window(window), m_work(std::move(work))
    {
        m_window->installEventFilter(this);
        watchnative();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            watchnative();
        else if (watched == m_native && event->type() == QEvent::Expose && m_native->isExposed())
            placed();
        return false;
    }

private:
    void watchnative()
    {
        if (m_native || !m_window->windowHandle())
            return;
        m_native = m_window->windowHandle();
        m_native->installEventFilter(this);
        if (m_window->isVisible() && m_native->isExposed())
            placed();
    }

    void placed()
    {
        m_window->removeEventFilter(this);
        if (m_native)
            m_native->removeEventFilter(this);
        // After the exposure has been handled, and whatever the window
        // system sent with it.
        QTimer::singleShot(0, m_window, m_work);
        deleteLater();
    }

    QWidget *m_window;
    QPointer<QWindow> m_native;
    std::function<void()> m_work;
};

} // namespace

void call(QWidget *window, std::function<void()> work)
{
    new Watch(window, std::move(work));
}

} // namespace whenplaced
