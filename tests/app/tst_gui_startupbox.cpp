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

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

// A window's frame where the X server shows it. Qt's own copy of the
// position lags a reparenting behind for a moment, when the window manager
// frames the window: it reads the position inside the new frame then.
QRect shownframe(QWidget *window)
{
    QRect shown;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_translate_coordinates_cookie_t asked =
            xcb_translate_coordinates(connection, xcb_window_t(window->winId()), root, 0, 0);
        if (xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(connection, asked, nullptr)) {
            shown = QRect(QPoint(reply->dst_x, reply->dst_y), window->size())
                        .marginsAdded(window->windowHandle()->frameMargins());
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return shown;
}

QString describe(const QRect &rect)
{
    return QString("%1 x %2 at %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

class TestStartupBox : public QObject
{
    Q_OBJECT
private slots:
    void unexposedWindowOpensNoBox();
    void boxOpensOverTheWindow();

private:
    // A start whose project is gone, so that the tool has a box to tell.
    QString writegoneproject();
};

QString TestStartupBox::writegoneproject()
{
    const QString gone = documents() + "/elsewhere/gone.xml";
    if (!testsupport::writeFile(documents() + "/TYX/settings.tyx",
                                ("qrnfolder," + documents() + "/Quorvelin\r\ntyname,Tessary\r\nprojectname,gone"
                                 "\r\nprojectpath," + gone + "\r\n").toUtf8()))
        qWarning("settings.tyx not written");
    return gone;
}

void TestStartupBox::boxOpensOverTheWindow()
{
    QVERIFY(qEnvironmentVariableIsSet("TYX_TEST_WM"));
    const QString gone = writegoneproject();
    // The box's own loop runs the test from here on: it is looked at while
    // it is open.
    QRect windowframe, boxframe;
    MessageBoxDriver driver({}, [&](QMessageBox *box) {
        QWidget *window = box->parentWidget();
        QVERIFY(window);
        QVERIFY2(windowwait::until([&] { return windowwait::hasframe(window) && windowwait::hasframe(box); }),
                 "the window manager did not frame the window and the box");
        windowframe = shownframe(window);
        boxframe = shownframe(box);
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

// The window system also sends an exposure to say a window is hidden; one
// that leaves the window unexposed is no sign that it stands where the user
// sees it, and opens no box. The window here is made but never mapped, and
// the exposure sent as the window system sends it.
void TestStartupBox::unexposedWindowOpensNoBox()
{
    writegoneproject();
    MessageBoxDriver driver;
    MainWindow window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QWindow *native = window.windowHandle();
    QVERIFY(native);
    QVERIFY(!native->isExposed());
    QExposeEvent hidden{QRegion()};
    QCoreApplication::sendEvent(native, &hidden);
    // Whatever the exposure set off has been posted by now, and runs here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(driver.boxes.size(), 0);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestStartupBox)
#include "tst_gui_startupbox.moc"
