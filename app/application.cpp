#include "application.h"

#include "app/messagebox.h"
#include "app/outofmemory.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    if (outofmemory::run([&] { handled = QApplication::notify(receiver, event); }))
        return handled;
    // What the action built is freed by now, as the exception unwound it,
    // so the box most likely finds the memory it needs.
    if (!m_telling) {
        m_telling = true;
        outofmemory::run([] {
            messagebox::warning(activeWindow(), QStringLiteral("Tessary Extractor"), outofmemorytext());
        });
        m_telling = false;
    }
    return false;
}

QString Application::outofmemorytext()
{
    return outofmemory::text(QStringLiteral("do that"));
}
