// Apply, Load Project and start-up on a machine without the memory for the
// host's settings: the box says memory ran out, the window goes on with the
// project it had, and the host's file stays as it was.
#include <QtTest>
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

#include "app/mainwindow.h"
#include "support/addressspacelimit.h"
#include "support/filedialogdriver.h"
#include "support/messageboxdriver.h"
#include "support/testsupport.h"
#include "support/windowwait.h"

#include <malloc.h>

namespace {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
QString hostfile() { return documents() + "/Quorvelin/settings.xml"; }

// Large blocks always mapped afresh, and the heap given back as it is
// freed, so that the limit holds whatever an earlier row left in the heap.
// One arena for every thread: a thread that Qt starts under the limit
// would otherwise reserve 64 MB of address space for an arena of its own.
bool mapslargeblocks()
{
    const bool set = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 128 * 1024) == 1
                     && mallopt(M_ARENA_MAX, 1) == 1;
    malloc_trim(0);
    return set;
}

// The boxes that step shows with 8 MB of address space to spare, a file
// dialog it opens answered with pick; limited says whether the limit held.
QList<SeenBox> boxesshortofmemory(const QString &pick, const std::function<void()> &step, bool *limited)
{
    MessageBoxDriver driver;
    FileDialogDriver answer(pick);
    malloc_trim(0);
    testsupport::AddressSpaceLimit limit(8 << 20);
    *limited = limit.isapplied();
    if (*limited)
        step();
    return driver.boxes;
}

} // namespace

class TestOutOfMemoryBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // First: the rows after it leave the heap room that its limit would
    // not take back.
    void startWithoutMemory();
    void applyWithoutMemory();
    void loadProjectWithoutMemory_data();
    void loadProjectWithoutMemory();
    void loadProfileWithoutMemory();
    void saveProjectWithoutMemory();
};

void TestOutOfMemoryBoxes::initTestCase()
{
    // The tool's own file dialogs, which a test can answer like a user.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Each starts with no settings and no host: a project read whole at the
// start of a test leaves the heap room that its limit would not take back.
void TestOutOfMemoryBoxes::init()
{
    QDir(documents() + "/TYX").removeRecursively();
    QDir(documents() + "/Quorvelin").removeRecursively();
}

void TestOutOfMemoryBoxes::applyWithoutMemory()
{
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    QVERIFY(mapslargeblocks());
    const QByteArray host = testsupport::attributeheavyhost();
    MainWindow window;
    window.findChild<QAction *>("loaddemo1project")->trigger();
    // Written once the window started on another project, so that no
    // start reads it whole.
    QVERIFY(testsupport::writeFile(hostfile(), host));
    QList<SeenBox> boxes;
    {
        MessageBoxDriver driver({QMessageBox::Yes});
        testsupport::AddressSpaceLimit limit(8 << 20);
        QVERIFY(limit.isapplied());
        window.findChild<QAction *>("actionDefault")->trigger();
        boxes = driver.boxes;
    }
    // Running out of memory is known before the host is written: the
    // user is not asked to close the host first.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, "Quorvelin Settings file was left as it was.\n"
                               "There is not enough memory to apply the project.\n"
                               "Project was not loaded to Settings");
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(testsupport::readFile(hostfile()), host);
    QCOMPARE(QDir(documents() + "/Quorvelin").entryList(QDir::Files | QDir::Hidden), QStringList("settings.xml"));
}

void TestOutOfMemoryBoxes::loadProjectWithoutMemory_data()
{
    QTest::addColumn<QString>("step");   // the entry, or the Reload button
    QTest::addColumn<QString>("project");
    QTest::newRow("Default") << "loaddefaultproject" << "Default";
    QTest::newRow("Reload") << "reload" << "Default";
    // Last: the file dialog leaves the heap room of its own.
    QTest::newRow("Load ...") << "loadproject" << "heavy";
}

// The host's settings, or a project file as large, with no memory to read
// them: the box says so, and the window stays with the project it had.
// (No test here reads such a file with the memory for it: the whole tree
// would leave the heap room that a later limit cannot take back.)
void TestOutOfMemoryBoxes::loadProjectWithoutMemory()
{
    QFETCH(QString, step);
    QFETCH(QString, project);
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    QVERIFY(mapslargeblocks());
    const bool reload = step == "reload";
    const QByteArray heavy = testsupport::attributeheavyhost();
    const QString file = step == "loadproject" ? documents() + "/heavy.xml" : hostfile();
    QVERIFY(testsupport::writeFile(hostfile(), "<settings/>"));
    MainWindow window;
    window.show();
    QVERIFY(windowwait::exposed(&window));
    window.findChild<QAction *>(reload ? "loaddefaultproject" : "loaddemo1project")->trigger();
    const QString name = window.projectname;
    const QString title = window.windowTitle();
    QVERIFY(testsupport::writeFile(file, heavy));

    bool limited = false;
    const QList<SeenBox> boxes = boxesshortofmemory(file, [&] {
        if (reload)
            window.findChild<QPushButton *>("pushButton_3")->click();
        else
            window.findChild<QAction *>(qPrintable(step))->trigger();
    }, &limited);
    QVERIFY(limited);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, "There is not enough memory to load the project " + project + ".");
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QVERIFY(window.isVisible());
    QCOMPARE(window.projectname, name);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(testsupport::readFile(file), heavy);
}

// The project of the last run, with no memory to read it at start-up: the
// window starts without its zones and says so.
void TestOutOfMemoryBoxes::startWithoutMemory()
{
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    QVERIFY(mapslargeblocks());
    const QByteArray heavy = testsupport::attributeheavyhost();
    QVERIFY(testsupport::writeFile(hostfile(), heavy));
    QVERIFY(testsupport::writeFile(documents() + "/TYX/settings.tyx",
                                   ("qrnfolder," + documents() + "/Quorvelin\r\nprojectname,Default\r\nprojectpath,"
                                    + hostfile() + "\r\n").toUtf8()));
    MessageBoxDriver driver;
    std::unique_ptr<MainWindow> window;
    {
        testsupport::AddressSpaceLimit limit(64 << 20);
        QVERIFY(limit.isapplied());
        window.reset(new MainWindow);
    }
    window->show();
    QTRY_COMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes.at(0).text, "There is not enough memory to read the project Default.\n"
                                      "Its zones are not drawn: Reload reads it again.");
    QCOMPARE(driver.boxes.at(0).icon, QMessageBox::Warning);
    QVERIFY(window->isVisible());
    QCOMPARE(window->projectname, QString("Default"));
    QCOMPARE(window->zones.size(), 8);
    QCOMPARE(testsupport::readFile(hostfile()), heavy);

}

// A color profile of some megabytes of entries, with no memory for them:
// the box says so, and the colours and the current profile stay.
void TestOutOfMemoryBoxes::loadProfileWithoutMemory()
{
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    QVERIFY(mapslargeblocks());
    // Short lines: a map entry takes many times its line's bytes.
    QByteArray entries;
    for (int i = 0; i < 900000; ++i)
        entries += QByteArray::number(i, 36) + ",1\n";
    const QString profile = documents() + "/big.tycp";
    QVERIFY(testsupport::writeFile(profile, entries));
    MainWindow window;
    window.show();
    QVERIFY(windowwait::exposed(&window));
    auto *label = window.findChild<QLabel *>("colorprofile_label");
    const QString shown = label->text();
    const QString path = window.colorprofilepath;

    bool limited = false;
    const QList<SeenBox> boxes = boxesshortofmemory(
        profile, [&] { window.findChild<QAction *>("loadprofilefromfile")->trigger(); }, &limited);
    QVERIFY(limited);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, QString("There is not enough memory to load the color profile big."));
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(label->text(), shown);
    QCOMPARE(window.colorprofilepath, path);
}

// Save As of a project as large as the host's settings, with no memory to
// read it: the box says so, and nothing is written.
void TestOutOfMemoryBoxes::saveProjectWithoutMemory()
{
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    QVERIFY(mapslargeblocks());
    const QString projects = documents() + "/TYX/projects";
    MainWindow window;
    window.show();
    QVERIFY(windowwait::exposed(&window));
    // The current project, become this large since it was chosen.
    window.projectpath = documents() + "/heavy.xml";
    QVERIFY(testsupport::writeFile(window.projectpath, testsupport::attributeheavyhost()));
    const QStringList before = QDir(projects).entryList(QDir::Files | QDir::Hidden);

    bool limited = false;
    const QList<SeenBox> boxes = boxesshortofmemory(
        projects + "/saved.xml", [&] { window.findChild<QAction *>("projectsaveas")->trigger(); }, &limited);
    QVERIFY(limited);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, QString("There is not enough memory to save the project saved."));
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(QDir(projects).entryList(QDir::Files | QDir::Hidden), before);
}

QTEST_MAIN(TestOutOfMemoryBoxes)
#include "tst_gui_outofmemory.moc"
