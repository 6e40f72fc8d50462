#pragma once
// The tool's application object. Every action a user starts runs from an
// event, and an action that runs out of memory throws std::bad_alloc from
// its handler: Qt does not carry an exception through its event loop, so
// the tool would end without a word. Here it is caught where every event is
// delivered, the user is told, and the tool goes on. The actions that read
// and write files catch it themselves first, so that they can say which
// file was left as it was.
#include <QApplication>

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The box for an action that ran out of memory.
    static QString outofmemorytext();

private:
    bool m_telling = false;   // the box is open: a second failure is not told again
};
