// What the user's actions do when the disk is full: a file-size limit makes
// every write of the process fail past a few bytes. Each action keeps the
// file it would have replaced exactly as it was and says that it failed;
// none claims success.
#include <QtTest>
#include <QAction>

#include <cerrno>

#include "app/mainwindow.h"
#include "support/filedialogdriver.h"
#include "support/filesizelimit.h"
#include "support/messageboxdriver.h"
#include "support/testsupport.h"

namespace {

// Both tests read and write only under this standard Documents location, and init deletes the
// whole tree first, so no file left by an earlier row or test can affect the next.
QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
// The application's work folder under Documents, where the exit save writes settings.tyx and
// profiles/last_used.tycp.
QString workdir() { return documents() + "/TYX"; }
// The host settings file that the "apply" row targets; actionKeepsTheFile writes hostsettings here
// before every row, including the ones that save elsewhere.
QString hostfile() { return documents() + "/Quorvelin/settings.xml"; }

// Well over 16 bytes, so writing it again in full under the limit could not succeed; the test
// compares it byte for byte afterwards.
const QByteArray hostsettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n <options>\n"
    "  <QRNScriptGlobalVariables>$Host=1=0.50000</QRNScriptGlobalVariables>\n </options>\n"
    " <skins>\n  <skinWindows>\n   <window name=\"Tessary:skin\"><idx2 visible=\"yes\"/></window>\n"
    "  </skinWindows>\n </skins>\n</settings>\n";

// The driver is built before the trigger so that boxes shown during the action are answered, and
// its record is copied out before it goes out of scope. The action is looked up by object name.
QList<SeenBox> triggerAnswering(MainWindow &window, const char *action, QList<QMessageBox::StandardButton> answers)
{
    MessageBoxDriver driver(answers);
    window.findChild<QAction *>(QLatin1String(action))->trigger();
    return driver.boxes;
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void actionKeepsTheFile_data();
    void actionKeepsTheFile();
    void closingKeepsSettingsAndProfile();
};

// The folder is recreated because the writes made before each test need an existing Documents
// folder.
void TestFullDisk::init()
{
    QDir(documents()).removeRecursively();
    QVERIFY(QDir().mkpath(documents()));
}

void TestFullDisk::actionKeepsTheFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");      // relative to Documents
    QTest::addColumn<QString>("dialogpick");  // what the file dialog answers
    QTest::addColumn<QString>("message");     // how the last box begins, with the system's reason

    // Each expected message ends with the system's text for EFBIG, the error a write past the size
    // limit gets, between ": " and ".".
    const QString full = ": " + qt_error_string(EFBIG) + ".";
    // With no dialog answer, no FileDialogDriver is set up; the expected text runs over two lines.
    QTest::newRow("apply") << "actionDefault" << "Quorvelin/settings.xml" << QString()
                           << "Quorvelin Settings file " + hostfile() + " could not be written" + full
                                  + "\nProject was not loaded";
    QTest::newRow("save project as") << "projectsaveas" << "TYX/projects/mine.xml" << "mine.xml"
                                     << "Project mine could not be saved to " + documents() + "/TYX/projects/mine.xml"
                                            + full;
    QTest::newRow("save profile as") << "saveascolorprofile" << "TYX/profiles/mine.tycp" << "mine.tycp"
                                     << "Color Profile mine could not be saved to " + documents()
                                            + "/TYX/profiles/mine.tycp" + full;
}

void TestFullDisk::actionKeepsTheFile()
{
    QFETCH(QString, action);
    QFETCH(QString, target);
    QFETCH(QString, dialogpick);
    QFETCH(QString, message);
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings));
    const QString path = documents() + "/" + target;
    const QByteArray old("old content that must survive");
    // For the apply row the target is the host file itself, so its settings must not be
    // overwritten with the placeholder text.
    if (path != hostfile())
        QVERIFY(testsupport::writeFile(path, old));
    const QByteArray before = testsupport::readFile(path);

    MainWindow window;
    // Loading a project first means there is a project to save or apply.
    window.findChild<QAction *>("loaddemo1project")->trigger();
    QList<SeenBox> boxes;
    {
        QScopedPointer<FileDialogDriver> dialog;
        if (!dialogpick.isEmpty())
            dialog.reset(new FileDialogDriver(QFileInfo(path).absoluteFilePath()));
        // The limit is applied only after the window is built and the project loaded, so start-up
        // writes still succeed. Leaving the block lifts the limit before the dialog driver goes
        // away.
        testsupport::FileSizeLimit limit(16);
        QVERIFY(limit.isapplied());
        // One Yes answer is supplied, for example to accept an overwrite question.
        boxes = triggerAnswering(window, qPrintable(action), {QMessageBox::Yes});
    }
    QVERIFY(!boxes.isEmpty());
    // A prefix is compared because the box may say more, and the actual text is printed on
    // failure.
    QVERIFY2(boxes.last().text.startsWith(message), qPrintable(boxes.last().text));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(testsupport::readFile(path), before);
    // Hidden files are listed too, so any temporary or partial copy left beside the target fails
    // the test.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
}

// At exit the settings and the colours are saved: on a full disk the files
// of the last session stay whole instead of being emptied.
void TestFullDisk::closingKeepsSettingsAndProfile()
{
    {
        // With no limit in place, a first window writes the settings and the profile on
        // destruction, so the next steps have a last session to protect.
        MainWindow window;
    }
    const QString settings = workdir() + "/settings.tyx";
    const QString profile = workdir() + "/profiles/last_used.tycp";
    const QByteArray settingsbefore = testsupport::readFile(settings);
    const QByteArray profilebefore = testsupport::readFile(profile);
    // Both checks make sure the files really have content, so the equality checks at the end
    // cannot pass on empty files.
    QVERIFY(settingsbefore.contains("qrnfolder,"));
    QVERIFY(profilebefore.size() > 1000);
    QScopedPointer<MainWindow> window(new MainWindow);
    // A changed value gives the exit save something new to write.
    window->settings.insert("skinname", "Changed");
    testsupport::FileSizeLimit limit(16);
    QVERIFY(limit.isapplied());
    // The window is destroyed while the limit is still held, so its exit save runs against the
    // full disk.
    window.reset();
    QCOMPARE(testsupport::readFile(settings), settingsbefore);
    QCOMPARE(testsupport::readFile(profile), profilebefore);
}

QTEST_MAIN(TestFullDisk)
#include "tst_gui_fulldisk.moc"
