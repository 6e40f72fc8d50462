// The box that tells at start-up why the current project's zones are not
// drawn opens over the main window, as every other box does, once the
// window manager has placed the window (runs under one, at two desktop
// sizes).
#include <QtTest>
#include <QMessageBox>
#include <QScreen>

#include "app/mainwindow.h"
#include "support/messageboxdriver.h"
#include "support/testsupport.h"
#include "support/windowwait.h"

namespace {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString describe(const QRect &rect)
{
    return QString("%1 x %2 at %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

class TestStartupBox : public QObject
{
    Q_OBJECT
private slots:
    void boxOpensOverTheWindow();
};

void TestStartupBox::boxOpensOverTheWindow()
{
    QVERIFY(qEnvironmentVariableIsSet("TYX_TEST_WM"));
    const QString gone = documents() + "/elsewhere/gone.xml";
    QVERIFY(testsupport::writeFile(documents() + "/TYX/settings.tyx",
                                   ("qrnfolder," + documents() + "/Quorvelin\r\ntyname,Tessary\r\nprojectname,gone"
                                    "\r\nprojectpath," + gone + "\r\n").toUtf8()));
    // The box's own loop runs the test from here on: it is looked at while
    // it is open.
    QRect windowframe, boxframe;
    MessageBoxDriver driver({}, [&](QMessageBox *box) {
        QWidget *window = box->parentWidget();
        QVERIFY(window);
        QVERIFY2(windowwait::until([&] { return windowwait::hasframe(window) && windowwait::hasframe(box); }),
                 "the window manager did not frame the window and the box");
        windowframe = windowwait::frame(window);
        boxframe = windowwait::frame(box);
    });
    MainWindow window;
    window.show();
    QVERIFY2(windowwait::until([&] { return !driver.boxes.isEmpty() && !QApplication::activeModalWidget(); }),
             "no box was shown and answered");
    QCOMPARE(driver.boxes.size(), 1);
    QVERIFY(driver.boxes.at(0).text.startsWith("Project gone could not be read.\n" + gone + " does not exist."));
    const QRect screen = window.screen()->geometry();
    qInfo("on a %d x %d desktop: the window %s, the box %s", screen.width(), screen.height(),
          qPrintable(describe(windowframe)), qPrintable(describe(boxframe)));
    // The window stands away from the screen's top-left corner, where a
    // box placed before the window would open.
    QVERIFY2(!windowframe.contains(QRect(QPoint(), window.size()).center()),
             "the window stands where it would hide a box placed too early");
    QVERIFY2(windowframe.contains(boxframe.center()),
             qPrintable("the box's centre lies outside the window's frame, " + describe(windowframe)));
}

QTEST_MAIN(TestStartupBox)
#include "tst_gui_startupbox.moc"
