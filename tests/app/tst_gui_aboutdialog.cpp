// The About dialog: what it shows, the web pages its buttons open, how it
// closes, and its opening from the main window's Help menu.
#include <QtTest>
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/about.h"
#include "app/mainwindow.h"
#include "support/modaldialog.h"
#include "support/windowwait.h"

namespace {

// Finds a push button among the dialog's descendants by object name. When there is none, it warns
// and returns null.
QPushButton *button(QObject *dialog, const char *name)
{
    auto *found = dialog->findChild<QPushButton *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

} // namespace

// Stands in for the user's web browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Holds every URL handed over, in order. The object is shared by all test functions, so each
    // test clears the list before it clicks.
    QList<QUrl> opened;
public slots:
    // This is called by name through QDesktopServices::setUrlHandler, so it has to stay a slot
    // taking a const QUrl reference.
    void open(const QUrl &url) { opened << url; }
};

class TestAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void showsNameVersionAndLogo();
    void webButtonsOpenTheirPage_data();
    void webButtonsOpenTheirPage();
    void closing_data();
    void closing();
    void helpMenuOpensAFreshDialogEachTime();

private:
    // A member so that it outlives every test function, since the handler is registered once for
    // the whole run.
    Browser browser;
};

void TestAboutDialog::initTestCase()
{
    // From here on, every https URL opened through QDesktopServices in this process goes to
    // browser.open instead of a real browser. An address in aboutpages with another scheme would
    // not be caught.
    QDesktopServices::setUrlHandler("https", &browser, "open");
}

void TestAboutDialog::cleanupTestCase()
{
    // Unregistered before browser is destroyed along with the test object.
    QDesktopServices::unsetUrlHandler("https");
}

void TestAboutDialog::showsNameVersionAndLogo()
{
    About dialog;
    QCOMPARE(dialog.windowTitle(), QString("Tessary Extractor - About"));
    QCOMPARE(dialog.minimumSize(), QSize(350, 380));
    // With the minimum equal to the maximum, the dialog cannot be resized.
    QCOMPARE(dialog.maximumSize(), QSize(350, 380));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));

    // Reading the "text" property works the same for labels and push buttons, so one loop checks
    // both.
    const QList<QPair<const char *, QString>> texts = {
        {"closebutton", "OK"}, {"label_2", "Tessary Extractor"}, {"label_4", "Version 4.0.0"},
        {"pushButton", "Check for Updates"}, {"pushButton_2", "Tessary Extractor Support"},
        {"pushButton_3", "Quorvelin website"}, {"pushButton_4", "Tessary Support"}};
    for (const auto &text : texts) {
        auto *widget = dialog.findChild<QWidget *>(QLatin1String(text.first));
        QVERIFY2(widget, text.first);
        QCOMPARE(widget->property("text").toString(), text.second);
    }
    auto *notice = dialog.findChild<QLabel *>("label_3");
    QVERIFY(notice && !notice->text().isEmpty());

    // The logo fills its small label whatever the picture's own size.
    auto *logo = dialog.findChild<QLabel *>("label");
    QVERIFY(logo);
    QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(logo->hasScaledContents());
    QCOMPARE(logo->size(), QSize(41, 41));
}

void TestAboutDialog::webButtonsOpenTheirPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("address");

    QTest::newRow("updates") << "pushButton" << aboutpages::updates;
    QTest::newRow("program support") << "pushButton_2" << aboutpages::toolsupport;
    QTest::newRow("host site") << "pushButton_3" << aboutpages::hostsite;
    QTest::newRow("skin support") << "pushButton_4" << aboutpages::skinsupport;
}

void TestAboutDialog::webButtonsOpenTheirPage()
{
    QFETCH(QString, button);
    QFETCH(QString, address);

    About dialog;
    dialog.show();
    QVERIFY(windowwait::exposed(&dialog));
    // Clearing drops URLs from earlier rows, so only this click's address is compared.
    browser.opened.clear();
    ::button(&dialog, qPrintable(button))->click();

    // Exactly one page must open per click: a second URL or none fails the comparison.
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(address)});
    QVERIFY(browser.opened.first().isValid());
    // A web button leaves the dialog open.
    QVERIFY(dialog.isVisible());
}

void TestAboutDialog::closing_data()
{
    QTest::addColumn<QString>("closer");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("title bar") << "close";
}

void TestAboutDialog::closing()
{
    QFETCH(QString, closer);

    About dialog;
    dialog.setModal(true);
    // exec blocks until the dialog closes, so the closing action is handed to modaldialog::answer
    // beforehand.
    modaldialog::answer<About>([closer](About *shown) {
        if (closer == "ok")
            button(shown, "closebutton")->click();
        else if (closer == "escape")
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            shown->close();
    });
    // Every way of closing, the OK button included, must end exec with Rejected.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestAboutDialog::helpMenuOpensAFreshDialogEachTime()
{
    MainWindow window;
    window.show();
    QVERIFY(windowwait::exposed(&window));

    // A QPointer turns null when its dialog is deleted, so the test can check whether each dialog
    // was destroyed without touching freed memory.
    QList<QPointer<About>> shown;
    for (int opening = 0; opening < 2; ++opening) {
        QSize size;
        bool parentless = false;
        modaldialog::answer<About>([&](About *dialog) {
            shown << dialog;
            size = dialog->size();
            parentless = !dialog->parentWidget();
            button(dialog, "closebutton")->click();
        });
        // trigger runs the menu slot straight away, and the answer closes the dialog from inside
        // it.
        window.findChild<QAction *>("actionAbout")->trigger();
        QCOMPARE(shown.size(), opening + 1);
        QCOMPARE(size, QSize(350, 380));
        QVERIFY(parentless);
    }
    // Each dialog was gone once the menu entry's slot returned.
    QCOMPARE(shown.size(), 2);
    // Both pointers being null shows each opening made its own dialog and deleted it, rather than
    // reusing one.
    QVERIFY(shown.at(0).isNull());
    QVERIFY(shown.at(1).isNull());
}

QTEST_MAIN(TestAboutDialog)
#include "tst_gui_aboutdialog.moc"
