// An action that runs out of memory in a handler no step of the tool
// guards itself: the application object catches it where the event is
// delivered, tells the user, and the tool goes on with its window.
#include <QtTest>
#include <QPushButton>
#include <QVBoxLayout>

#include <new>

#include "app/application.h"
#include "support/messageboxdriver.h"
#include "support/windowwait.h"

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void actionOutOfMemoryIsTold();
};

void TestApplication::actionOutOfMemoryIsTold()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *failing = new QPushButton(QStringLiteral("Fails"), &window);
    auto *working = new QPushButton(QStringLiteral("Works"), &window);
    layout->addWidget(failing);
    layout->addWidget(working);
    int worked = 0;
    connect(failing, &QPushButton::clicked, [] { throw std::bad_alloc(); });
    connect(working, &QPushButton::clicked, [&] { ++worked; });
    window.show();
    QVERIFY(windowwait::exposed(&window));

    MessageBoxDriver driver;
    // By the mouse and by the keyboard, twice: the second failure is told
    // as the first was.
    QTest::mouseClick(failing, Qt::LeftButton);
    QVERIFY(windowwait::until([&] { return driver.boxes.size() == 1 && !QApplication::activeModalWidget(); }));
    failing->setFocus();
    QTest::keyClick(failing, Qt::Key_Space);
    QVERIFY(windowwait::until([&] { return driver.boxes.size() == 2 && !QApplication::activeModalWidget(); }));
    for (const SeenBox &box : driver.boxes) {
        QCOMPARE(box.title, QStringLiteral("Tessary Extractor"));
        QCOMPARE(box.text, QStringLiteral("There is not enough memory to do that."));
        QCOMPARE(box.icon, QMessageBox::Warning);
    }
    // The tool goes on.
    QVERIFY(window.isVisible());
    QTest::mouseClick(working, Qt::LeftButton);
    QCOMPARE(worked, 1);
}

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_application.moc"
