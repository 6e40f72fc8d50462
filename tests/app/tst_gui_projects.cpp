// The Project menu: choosing the current project (host settings, demos, a
// project file), the Reload button, saving a project file and applying the
// current project to the host's settings file.
#include <QtTest>
#include <QAction>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cerrno>
#include <unistd.h>

#include "app/mainwindow.h"
#include "fileio/fileio.h"
#include "support/filedialogdriver.h"
#include "support/messageboxdriver.h"
#include "support/placementlines.h"
#include "support/testsupport.h"
#include "support/windowclose.h"
#include "support/windowwait.h"

namespace {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
QString workdir() { return documents() + "/TYX"; }
QString projectsdir() { return workdir() + "/projects"; }
QString hostfolder() { return documents() + "/Quorvelin"; }
QString hostfile() { return hostfolder() + "/settings.xml"; }

const QString title = QStringLiteral("Tessary Extractor");
const QString applyquestion = QStringLiteral(
    "Please make sure Quorvelin is closed.\nIf Quorvelin is currently running\nthe Project's settings "
    "will not be applied.\n\nContinue ?");

using Zone = QList<int>;

QByteArray hostsettings(const QByteArray &screen = "<screenwidth>1280</screenwidth><screenheight>720</screenheight>",
                        const QByteArray &zone1 = "<idx4 visible=\"yes\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n" + screen
           + "\n <options>\n  <volume>0.5</volume>\n  <decimalSeparator> </decimalSeparator>\n"
             "  <QRNScriptGlobalVariables>$TYX_OLD=0=4.00000, $Host Volume=1=0.50000</QRNScriptGlobalVariables>\n"
             " </options>\n <skins>\n  <skinWindows>\n"
             "   <window name=\"Tessary:skin\"><idx2 visible=\"yes\" x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>" + zone1
           + "</window>\n   <window name=\"Other:skin\"><idx1 visible=\"yes\" x=\"7\"/></window>\n"
             "  </skinWindows>\n </skins>\n</settings>\n";
}

QDomDocument parsedfile(const QString &path)
{
    QDomDocument document;
    if (!document.setContent(testsupport::readFile(path)))
        qWarning("%s does not parse", qPrintable(path));
    return document;
}

QDomElement first(const QDomDocument &document, const char *tag)
{
    return document.elementsByTagName(QLatin1String(tag)).item(0).toElement();
}

// One main window, with handles on the Project menu.
struct Rig
{
    void trigger(const char *name) { action(name)->trigger(); }
    QAction *action(const char *name) { return window.findChild<QAction *>(QLatin1String(name)); }

    // Which of the four project entries are checked, in menu order.
    QList<bool> marks()
    {
        QList<bool> checked;
        for (const char *name : {"loaddefaultproject", "loaddemo1project", "loaddemo2project", "loaddemo3project"})
            checked << action(name)->isChecked();
        return checked;
    }

    void filltables()
    {
        window.windows = {{"D1_JOG"}};
        window.groupvars = {{"JOGFull", "1"}};
        window.clonevars = {{"DECKGROUP1", "1"}};
    }

    bool tablesempty() const
    {
        return window.windows.isEmpty() && window.groupvars.isEmpty() && window.clonevars.isEmpty();
    }

    QList<SeenBox> triggerAnswering(const char *name, QList<QMessageBox::StandardButton> answers = {})
    {
        MessageBoxDriver driver(answers);
        trigger(name);
        return driver.boxes;
    }

    MainWindow window;
};

// Leaves an open question the way a user does without clicking: Return on
// its focused button, Escape, or ("close") the close the window manager
// asks for; whether that answered No, leaving the file asked about.
bool answersno(QMessageBox *box, const QString &how)
{
    QWidget *focused = box->focusWidget() ? box->focusWidget() : box;
    if (how == "return") {
        QTest::keyClick(focused, Qt::Key_Return);
    } else if (how == "escape") {
        QTest::keyClick(focused, Qt::Key_Escape);
    } else if (how == "close") {
        WindowManager manager;
        if (!manager.connected())
            return false;
        manager.close(box->winId());
        windowwait::until([box] { return !box->isVisible(); });
    }
    return !box->isVisible() && box->clickedButton() && box->clickedButton() == box->button(QMessageBox::No);
}

bool returnkeeps(QMessageBox *box) { return answersno(box, "return"); }

QList<bool> markOnly(int index)
{
    QList<bool> marks{false, false, false, false};
    if (index >= 0)
        marks[index] = true;
    return marks;
}

} // namespace

class TestProjects : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void switchProject_data();
    void switchProject();
    void loadProjectFile();
    void skinSizeFollowsProjectKind_data();
    void skinSizeFollowsProjectKind();
    void reloadRereadsProjectFile();
    void refusedProjectStaysUnloaded_data();
    void refusedProjectStaysUnloaded();
    void saveProject();
    void saveProjectFailures();
    void saveProjectOverItself();
    void saveAsWritesTheChosenFile_data();
    void saveAsWritesTheChosenFile();
    void saveAsDialogAsksAboutTheFileWritten_data();
    void saveAsDialogAsksAboutTheFileWritten();
    void saveAsRefusesNoLayout_data();
    void saveAsRefusesNoLayout();
    void saveAsNeverWritesHostSettings_data();
    void saveAsNeverWritesHostSettings();
    void saveAsNamesUnreadProject_data();
    void saveAsNamesUnreadProject();
    void layoutSurvivesTessaryRename();
    void missingProjectIsNamed();
    void startupTellsRefusedProject_data();
    void startupTellsRefusedProject();
    void savedScreenIsTheProjects_data();
    void savedScreenIsTheProjects();
    void applyDemoToHost();
    void applyScalesToDesktop();
    void applyRefused_data();
    void applyRefused();
    void applyNoLayoutNamesTheTessaryName();
    void noLayoutBoxQuotesALongName();
    void applyBoxesQuoteALongName_data();
    void applyBoxesQuoteALongName();
    void applyRefusesUnwritableHost_data();
    void applyRefusesUnwritableHost();
    void applyQuestionReturnKeepsHost();
};

void TestProjects::initTestCase()
{
    // The tool's own file dialogs, which a test can answer like a user.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestProjects::init()
{
    QDir(workdir()).removeRecursively();
    QDir(hostfolder()).removeRecursively();
    QDir(documents() + "/elsewhere").removeRecursively();
    QDir().mkpath(documents() + "/elsewhere");
}

void TestProjects::switchProject_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("windowtitle");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Zone>("zone1");
    QTest::addColumn<Zone>("zone5left");

    QTest::newRow("Demo 1") << "loaddemo2project" << "loaddemo1project" << "Demo 1" << "://Resources/Demo 1.xml"
                            << title + " - Demo 1" << 1 << 1920 << 1080 << Zone{1, 778, 181, 366, 348}
                            << Zone{1, 0, 182, 781, 345};
    QTest::newRow("Demo 2") << "loaddemo1project" << "loaddemo2project" << "Demo 2" << "://Resources/Demo 2.xml"
                            << title + " - Demo 2" << 2 << 1920 << 1080 << Zone{0, 0, 0, 0, 0}
                            << Zone{1, 0, 174, 898, 242};
    QTest::newRow("Demo 3") << "loaddemo1project" << "loaddemo3project" << "Demo 3" << "://Resources/Demo 3.xml"
                            << title + " - Demo 3" << 3 << 1920 << 1080 << Zone{1, 851, 146, 219, 368}
                            << Zone{1, 0, 148, 851, 368};
    QTest::newRow("Default") << "loaddemo1project" << "loaddefaultproject" << "Default" << hostfile()
                             << title + " - Default (from Quorvelin settings)" << 0 << 1280 << 720
                             << Zone{1, 10, 20, 30, 40} << Zone{0, 0, 0, 0, 0};
}

void TestProjects::switchProject()
{
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, windowtitle);
    QFETCH(int, mark);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Zone, zone1);
    QFETCH(Zone, zone5left);
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));

    Rig rig;
    rig.trigger(qPrintable(before));
    rig.filltables();
    rig.trigger(qPrintable(entry));

    QVERIFY(rig.tablesempty());
    QCOMPARE(rig.window.projectname, name);
    QCOMPARE(rig.window.projectpath, path);
    QCOMPARE(rig.window.windowTitle(), windowtitle);
    QCOMPARE(rig.marks(), markOnly(mark));
    // The host's own file is the one project that cannot be applied to it.
    QCOMPARE(rig.action("actionDefault")->isEnabled(), mark != 0);
    QCOMPARE(rig.window.skinwidth, width);
    QCOMPARE(rig.window.skinheight, height);
    QCOMPARE(rig.window.zones.size(), 8);
    QCOMPARE(rig.window.zones.at(0), zone1);
    QCOMPARE(rig.window.zones.at(4), zone5left);

    // Choosing the current project again reads it again and keeps its mark.
    rig.window.zones.clear();
    rig.trigger(qPrintable(entry));
    QCOMPARE(rig.marks(), markOnly(mark));
    QCOMPARE(rig.window.zones.size(), 8);
}

void TestProjects::loadProjectFile()
{
    const QString file = documents() + "/elsewhere/live.set.xml";
    QVERIFY(testsupport::writeFile(file, "<project><screenwidth>1280</screenwidth><screenheight>800</screenheight>"
                                         "<skinWindows><window name=\"Tessary:skin\">"
                                         "<idx4 visible=\"yes\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                                         "</window></skinWindows></project>"));
    Rig rig;
    rig.trigger("loaddemo1project");
    rig.filltables();

    {
        FileDialogDriver cancel{QString()};
        rig.trigger("loadproject");
        QCOMPARE(cancel.dialogs.size(), 1);
        QCOMPARE(cancel.dialogs.at(0).title, QString("Load a Project"));
        QCOMPARE(cancel.dialogs.at(0).directory, QDir(projectsdir()).absolutePath());
        QCOMPARE(cancel.dialogs.at(0).filters, QStringList{"TY Projects (*.xml)"});
        QCOMPARE(cancel.dialogs.at(0).mode, QFileDialog::AcceptOpen);
    }
    QCOMPARE(rig.window.projectname, QString("Demo 1"));
    QCOMPARE(rig.window.windowTitle(), title + " - Demo 1");
    QVERIFY(!rig.tablesempty());

    FileDialogDriver pick(file);
    rig.trigger("loadproject");
    QCOMPARE(pick.dialogs.size(), 1);
    QVERIFY(rig.tablesempty());
    QCOMPARE(rig.window.projectname, QString("live"));
    QCOMPARE(rig.window.projectpath, file);
    QCOMPARE(rig.window.windowTitle(), title + " - " + file);
    QCOMPARE(rig.marks(), markOnly(-1));
    QVERIFY(rig.action("actionDefault")->isEnabled());
    QCOMPARE(rig.window.skinwidth, 1280);
    QCOMPARE(rig.window.skinheight, 800);
    QCOMPARE(rig.window.zones.at(0), (Zone{1, 1, 2, 3, 4}));
}

void TestProjects::skinSizeFollowsProjectKind_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("screen");   // the size the chosen file states
    QTest::addColumn<QSize>("size");          // empty: this desktop's
    QTest::newRow("Default, the host's file stating none") << "loaddefaultproject" << QByteArray() << QSize();
    QTest::newRow("Default, the host's file stating one")
        << "loaddefaultproject" << QByteArray("<screenwidth>1280</screenwidth><screenheight>720</screenheight>")
        << QSize(1280, 720);
    QTest::newRow("Demo 2") << "loaddemo2project" << QByteArray() << QSize(1920, 1080);
    QTest::newRow("a project file stating none") << "loadproject" << QByteArray() << QSize();
    QTest::newRow("a project file stating one")
        << "loadproject" << QByteArray("<screenwidth>1280</screenwidth><screenheight>800</screenheight>")
        << QSize(1280, 800);
}

// The size the skin's positions are laid out for comes with each kind of
// project, never from the one before: the host's file and a project file
// give the size they state or else this desktop's, a demo its own. Also run
// on a desktop of another size than the demos'.
void TestProjects::skinSizeFollowsProjectKind()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, screen);
    QFETCH(QSize, size);
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
    if (size.isEmpty())
        size = desktop;
    const QString before = documents() + "/elsewhere/before.xml";
    QVERIFY(testsupport::writeFile(before, hostsettings("<screenwidth>1024</screenwidth><screenheight>600</screenheight>")));
    const QString file = documents() + "/elsewhere/chosen.xml";
    QVERIFY(testsupport::writeFile(entry == "loadproject" ? file : hostfile(), hostsettings(screen)));
    Rig rig;
    QCOMPARE(QSize(int(rig.window.screenwidth), int(rig.window.screenheight)), desktop);
    {
        FileDialogDriver load(before);
        rig.trigger("loadproject");
    }
    QCOMPARE(QSize(rig.window.skinwidth, rig.window.skinheight), QSize(1024, 600));

    FileDialogDriver load(file);
    rig.trigger(qPrintable(entry));
    QCOMPARE(QSize(rig.window.skinwidth, rig.window.skinheight), size);
}

void TestProjects::reloadRereadsProjectFile()
{
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    Rig rig;
    rig.trigger("loaddefaultproject");
    QCOMPARE(rig.window.zones.at(0), (Zone{1, 10, 20, 30, 40}));
    const QString before = rig.window.windowTitle();

    // The host changed its file since the project was chosen.
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings("<screenwidth>1600</screenwidth>",
                                                            "<idx4 visible=\"yes\" x=\"50\" y=\"60\" width=\"70\" height=\"80\"/>")));
    rig.filltables();
    rig.window.findChild<QPushButton *>("pushButton_3")->click();

    QCOMPARE(rig.window.zones.at(0), (Zone{1, 50, 60, 70, 80}));
    QCOMPARE(rig.window.skinwidth, 1600);
    QCOMPARE(rig.window.skinheight, 1080);   // the desktop's, as the file has none
    QVERIFY(!rig.tablesempty());
    QCOMPARE(rig.window.windowTitle(), before);
    QCOMPARE(rig.window.projectname, QString("Default"));
}

void TestProjects::refusedProjectStaysUnloaded_data()
{
    QTest::addColumn<QString>("step");        // the entry, or the Reload button
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray host = hostsettings();
    const auto declaring = [](QByteArray text, const QByteArray &encoding) {
        return text.replace("encoding=\"UTF-8\"", "encoding=\"" + encoding + "\"");
    };
    const QString notread = " is written in the encoding \"%1\", which is not read. Save the file as UTF-8 and try again.";
    const QByteArray twice = QByteArray(host).replace("<idx2 ", "<idx2 x=\"0\" ");
    const QString malformed = " is not well-formed XML: the attribute \"x\" is given twice in one element (line 11, column 58).";
    for (const char *step : {"loaddefaultproject", "loadproject", "reload"}) {
        for (const char *encoding : {"Big5-HKSCS", "ISO-2022-CN", "x-no-such-encoding"})
            QTest::addRow("%s, %s", step, encoding) << step << declaring(host, encoding) << notread.arg(encoding);
        QTest::addRow("%s, an attribute given twice", step) << step << twice << malformed;
    }
    QTest::newRow("loadproject, past its bound")
        << "loadproject" << host + QByteArray(int(fileio::smallxmllimits.bytes), ' ')
        << " is larger than any real one (more than 8 MB).";
}

// Choosing a project the tool refuses names the file and why, and the
// project in use stays as it was: its name, title, mark, zones and tables.
void TestProjects::refusedProjectStaysUnloaded()
{
    QFETCH(QString, step);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const bool reload = step == "reload";
    const QString file = step == "loadproject" ? documents() + "/elsewhere/live.xml" : hostfile();
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    Rig rig;
    rig.trigger(reload ? "loaddefaultproject" : "loaddemo1project");
    rig.filltables();
    const QString name = rig.window.projectname;
    const QString windowtitle = rig.window.windowTitle();
    const QList<bool> marks = rig.marks();
    const ZoneTable zones = rig.window.zones;
    const int width = rig.window.skinwidth;
    QVERIFY(testsupport::writeFile(file, bytes));

    QList<SeenBox> boxes;
    {
        MessageBoxDriver driver;
        FileDialogDriver pick(file);
        if (reload)
            rig.window.findChild<QPushButton *>("pushButton_3")->click();
        else
            rig.trigger(qPrintable(step));
        boxes = driver.boxes;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    const QString project = step == "loadproject" ? "live" : "Default";
    QCOMPARE(boxes.at(0).text, "Project " + project + " could not be read.\n" + file + reason + "\nProject was not loaded.");
    QCOMPARE(rig.window.projectname, name);
    QCOMPARE(rig.window.windowTitle(), windowtitle);
    QCOMPARE(rig.marks(), marks);
    QCOMPARE(rig.window.zones, zones);
    QCOMPARE(rig.window.skinwidth, width);
    QVERIFY(!rig.tablesempty());
    QCOMPARE(testsupport::readFile(file), bytes);
}

void TestProjects::saveProject()
{
    Rig rig;
    rig.trigger("loaddemo1project");

    FileDialogDriver pick(documents() + "/elsewhere/my.proj.xml");
    const QList<SeenBox> boxes = rig.triggerAnswering("projectsaveas");

    QCOMPARE(pick.dialogs.size(), 1);
    QCOMPARE(pick.dialogs.at(0).title, QString("Save Project As.."));
    QCOMPARE(pick.dialogs.at(0).directory, QDir(projectsdir()).absolutePath());
    QCOMPARE(pick.dialogs.at(0).filters, QStringList{"TY Projects (*.xml)"});
    QCOMPARE(pick.dialogs.at(0).mode, QFileDialog::AcceptSave);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).title, title);
    const QString file = documents() + "/elsewhere/my.proj.xml";
    QCOMPARE(boxes.at(0).text, "Project my has been saved succesfully.\n" + file);

    // Written where it was chosen, named after the file's base name.
    QVERIFY(QDir(projectsdir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    const QByteArray saved = testsupport::readFile(file);
    QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project name=\"my\">\r\n"
                             "\t<screenwidth>1920</screenwidth>\r\n\t<screenheight>1080</screenheight>\r\n"
                             "\t<QRNScriptGlobalVariables>$TYX_JOGFull=0=1.00000,$TYX_LOOPAutoBasic=0=2.00000,"));
    QVERIFY(saved.endsWith("\t\t</window>\r\n\t</skinWindows>\r\n</project>"));
    const QDomDocument demo = parsedfile("://Resources/Demo 1.xml");
    QCOMPARE(placementlines(first(parsedfile(file), "window")), placementlines(first(demo, "window")));

    // Only the title changes; the demo stays the current project.
    QCOMPARE(rig.window.windowTitle(), title + " - my");
    QCOMPARE(rig.window.projectname, QString("Demo 1"));
    QCOMPARE(rig.window.projectpath, QString("://Resources/Demo 1.xml"));
    QCOMPARE(rig.marks(), markOnly(1));

    // The saved file loads as a project of its own.
    FileDialogDriver load(file);
    rig.trigger("loadproject");
    QCOMPARE(rig.window.projectname, QString("my"));
    QCOMPARE(rig.window.zones.at(0), (Zone{1, 778, 181, 366, 348}));
}

void TestProjects::saveProjectFailures()
{
    Rig rig;
    rig.trigger("loaddefaultproject");   // the host has no settings file
    const QString before = rig.window.windowTitle();

    {
        FileDialogDriver cancel{QString()};
        QCOMPARE(rig.triggerAnswering("projectsaveas").size(), 0);
        QCOMPARE(cancel.dialogs.size(), 1);
    }
    {
        FileDialogDriver pick(projectsdir() + "/host.xml");
        const QList<SeenBox> boxes = rig.triggerAnswering("projectsaveas");
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).text, "Quorvelin settings file could not be opened. Project is not saved\n"
                                        + hostfile() + " does not exist.");
    }
    QVERIFY(QDir(projectsdir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(rig.window.windowTitle(), before);

}

void TestProjects::saveProjectOverItself()
{
    const QString file = projectsdir() + "/self.xml";
    Rig rig;
    QVERIFY(testsupport::writeFile(file, "<project name=\"x\"><screenwidth>1280</screenwidth>"
                                         "<QRNScriptGlobalVariables>$Host=1=1, $TYX_JOGFull=0=2.00000</QRNScriptGlobalVariables>"
                                         "<skinWindows><window name=\"Tessary:skin\"><idx84 visible=\"yes\" x=\"3\"/></window>"
                                         "</skinWindows></project>"));
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    FileDialogDriver pick(file);
    QCOMPARE(rig.triggerAnswering("projectsaveas", {QMessageBox::Yes}).size(), 2);

    // The file's own width; the height it lacks is the desktop's.
    const QByteArray height = QByteArray::number(int(rig.window.screenheight));
    QCOMPARE(testsupport::readFile(file),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project name=\"self\">\r\n"
                        "\t<screenwidth>1280</screenwidth>\r\n\t<screenheight>" + height + "</screenheight>\r\n"
                        "\t<QRNScriptGlobalVariables>$TYX_JOGFull=0=2.00000</QRNScriptGlobalVariables>\r\n"
                        "\t<skinWindows>\r\n\t\t<window name=\"Tessary:skin\">\r\n"
                        "\t\t\t<idx84 visible=\"yes\" x=\"3\"/>\r\n\t\t</window>\r\n\t</skinWindows>\r\n</project>"));
}

void TestProjects::saveAsWritesTheChosenFile_data()
{
    QTest::addColumn<QString>("chosen");      // below the documents folder
    QTest::addColumn<QString>("written");     // empty: nothing
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("toolsown"); // a project of that name in the tool's folder, or none
    QTest::addColumn<QString>("failure");     // the system's reason when nothing is written

    QTest::newRow("another folder") << "elsewhere/gig.xml" << "elsewhere/gig.xml" << "gig" << QByteArray()
                                    << QString();
    // Demo 1's 45 placements stay where they were.
    QTest::newRow("another folder, the tool's folder holding a project of that name")
        << "elsewhere/gig.xml" << "elsewhere/gig.xml" << "gig"
        << testsupport::readFile("://Resources/Demo 1.xml") << QString();
    QTest::newRow("a name without extension") << "elsewhere/gig" << "elsewhere/gig.xml" << "gig" << QByteArray()
                                              << QString();
    QTest::newRow("a name with two dots") << "elsewhere/gig.v2.xml" << "elsewhere/gig.v2.xml" << "gig"
                                          << QByteArray("<project/>") << QString();
    // Load lists the files that end in ".xml": a dot in the name is no
    // extension.
    QTest::newRow("a name with a date") << "elsewhere/Sat 12.12" << "elsewhere/Sat 12.12.xml" << "Sat 12"
                                        << QByteArray() << QString();
    QTest::newRow("a name with a version") << "elsewhere/set.v2" << "elsewhere/set.v2.xml" << "set" << QByteArray()
                                           << QString();
    QTest::newRow("an extension inside the name") << "elsewhere/gig.xml.old" << "elsewhere/gig.xml.old.xml" << "gig"
                                                  << QByteArray() << QString();
    QTest::newRow("an extension in capitals") << "elsewhere/gig.XML" << "elsewhere/gig.XML" << "gig" << QByteArray()
                                              << QString();
    QTest::newRow("a folder that cannot be written")
        << "elsewhere/locked/gig.xml" << QString() << "gig" << QByteArray("<project/>")
        << qt_error_string(EACCES);
}

// Save As writes the file chosen, in the folder chosen, and nothing else:
// a project of the same name in the tool's own folder stays as it was.
void TestProjects::saveAsWritesTheChosenFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, name);
    QFETCH(QByteArray, toolsown);
    QFETCH(QString, failure);
    if (!toolsown.isEmpty())
        QVERIFY(testsupport::writeFile(projectsdir() + "/" + name + ".xml", toolsown));
    const QString locked = documents() + "/elsewhere/locked";
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const auto unlock = qScopeGuard([&] { QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    const QStringList projects = QDir(projectsdir()).entryList(QDir::Files | QDir::Hidden);
    Rig rig;
    rig.trigger("loaddemo1project");
    const QString before = rig.window.windowTitle();

    QList<SeenBox> boxes;
    {
        const testsupport::HeedPermissionBits asanyuser;
        QVERIFY(asanyuser.heeded);
        FileDialogDriver pick(documents() + "/" + chosen);
        boxes = rig.triggerAnswering("projectsaveas");
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(QDir(projectsdir()).entryList(QDir::Files | QDir::Hidden), projects);
    if (!toolsown.isEmpty())
        QCOMPARE(testsupport::readFile(projectsdir() + "/" + name + ".xml"), toolsown);
    if (written.isEmpty()) {
        QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
        QCOMPARE(boxes.at(0).text, "Project " + name + " could not be saved to " + documents() + "/" + chosen + ": "
                                       + failure + ".");
        QVERIFY(QDir(locked).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QCOMPARE(rig.window.windowTitle(), before);
        return;
    }
    const QString file = documents() + "/" + written;
    QCOMPARE(boxes.at(0).text, "Project " + name + " has been saved succesfully.\n" + file);
    QCOMPARE(parsedfile(file).documentElement().attribute("name"), name);
    QCOMPARE(placementlines(first(parsedfile(file), "window")),
             placementlines(first(parsedfile("://Resources/Demo 1.xml"), "window")));
    QCOMPARE(QDir(documents() + "/elsewhere").entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(file).fileName()});
    QCOMPARE(rig.window.windowTitle(), title + " - " + name);
}

void TestProjects::saveAsDialogAsksAboutTheFileWritten_data()
{
    QTest::addColumn<bool>("whole");      // the whole path typed (its folders hold a dot), or the name in its folder
    QTest::addColumn<QString>("answer");  // "yes", or how the user says No: "no", "return", "escape", "close"
    QTest::addColumn<QString>("then");    // after No, the name typed in the dialog opened again; empty: Cancel
    for (const bool whole : {false, true}) {
        const char *typed = whole ? "whole path" : "name";
        QTest::addRow("%s, replace it", typed) << whole << "yes" << QString();
        for (const char *answer : {"no", "return", "escape", "close"}) {
            QTest::addRow("%s, %s, then Cancel", typed, answer) << whole << answer << QString();
            QTest::addRow("%s, %s, then another name", typed, answer) << whole << answer << "gig2";
        }
    }
}

// A name typed without extension is saved with ".xml": the one question
// about replacing a file is the tool's own, about that file; the dialog
// asks none. No brings the dialog back where the user was, with the name,
// as a desktop editor's Save As does: Cancel there writes nothing, another
// name is saved in that folder.
void TestProjects::saveAsDialogAsksAboutTheFileWritten()
{
    QFETCH(bool, whole);
    QFETCH(QString, answer);
    QFETCH(QString, then);
    const QString folder = whole ? documents() + "/elsewhere" : projectsdir();
    const QString file = folder + "/gig.xml";
    QVERIFY(testsupport::writeFile(file, "another project"));
    QVERIFY(documents().contains('.'));
    Rig rig;
    rig.trigger("loaddemo1project");
    const QString before = rig.window.windowTitle();

    int asked = 0;
    MessageBoxDriver driver({answer == "yes" ? QMessageBox::Yes : QMessageBox::No}, [&](QMessageBox *box) {
        if (asked++ == 0 && answer != "yes" && answer != "no")
            QVERIFY(answersno(box, answer));
    });
    // The dialog opens in the projects folder; Save pressed, as a user does.
    FileDialogDriver pick({whole ? folder + "/gig" : QString("gig"), then}, FileDialogDriver::Pressed);
    rig.trigger("projectsaveas");

    QVERIFY(driver.boxes.size() >= 1);
    QCOMPARE(driver.boxes.at(0).title, title);
    QCOMPARE(driver.boxes.at(0).text, QString("gig.xml already exists.\nDo you want to replace it?"));
    QCOMPARE(driver.boxes.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    QStringList files{"gig.xml"};
    QString saved = answer == "yes" ? file : QString();
    if (answer != "yes") {
        QCOMPARE(pick.dialogs.size(), 2);
        QCOMPARE(pick.dialogs.at(1).title, QString("Save Project As.."));
        QCOMPARE(pick.dialogs.at(1).directory, folder);
        QCOMPARE(pick.dialogs.at(1).name, QString("gig.xml"));
        QCOMPARE(testsupport::readFile(file), QByteArray("another project"));
        if (!then.isEmpty()) {
            saved = folder + "/" + then + ".xml";
            files << then + ".xml";
        }
    } else {
        QCOMPARE(pick.dialogs.size(), 1);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
    if (saved.isEmpty()) {
        QCOMPARE(driver.boxes.size(), 1);
        QCOMPARE(rig.window.windowTitle(), before);
        return;
    }
    QCOMPARE(driver.boxes.size(), 2);
    const QString name = QFileInfo(saved).completeBaseName();
    QCOMPARE(driver.boxes.at(1).text, "Project " + name + " has been saved succesfully.\n" + saved);
    QCOMPARE(placementlines(first(parsedfile(saved), "window")),
             placementlines(first(parsedfile("://Resources/Demo 1.xml"), "window")));
    QCOMPARE(rig.window.windowTitle(), title + " - " + name);
}

void TestProjects::saveAsRefusesNoLayout_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("targetthere");   // whether the file chosen exists
    for (const bool there : {false, true}) {
        const char *target = there ? "over an existing file" : "to a new file";
        QTest::addRow("a project without windows, %s", target)
            << QByteArray("<project><screenwidth>1920</screenwidth><skinWindows/></project>")
            << " holds no layout of the Tessary skin: " << there;
        QTest::addRow("a host's settings with another skin's window alone, %s", target)
            << hostsettings().replace("Tessary:skin", "Tilework:skin")
            << " holds no layout of the Tessary skin \"Tessary\" (the name set in Settings), only windows of other skins: "
            << there;
    }
}

// A project saved without a layout would empty the host's on Apply, and
// make no skin: nothing is written, and no question about replacing a
// file comes before the refusal.
void TestProjects::saveAsRefusesNoLayout()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, line);
    QFETCH(bool, targetthere);
    const QString target = documents() + "/elsewhere/saved.xml";
    if (targetthere)
        QVERIFY(testsupport::writeFile(target, "another project"));
    const QString file = documents() + "/elsewhere/source.xml";
    Rig rig;
    QVERIFY(testsupport::writeFile(file, source));
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    QCOMPARE(rig.window.projectpath, file);
    const QString before = rig.window.windowTitle();

    FileDialogDriver pick(target);
    const QList<SeenBox> boxes = rig.triggerAnswering("projectsaveas", {QMessageBox::Ok});
    QCOMPARE(pick.dialogs.size(), 1);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes.at(0).text, "Project source holds no layout.\n" + file + line
                                   + "a project saved from it would hold none.\nProject is not saved.");
    if (targetthere)
        QCOMPARE(testsupport::readFile(target), QByteArray("another project"));
    else
        QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(testsupport::readFile(file), source);
    QCOMPARE(rig.window.windowTitle(), before);
}

void TestProjects::saveAsNeverWritesHostSettings_data()
{
    QTest::addColumn<QString>("chosen");      // below the documents folder
    QTest::addColumn<bool>("hostfile");       // whether the host has saved its settings
    QTest::newRow("typed whole") << "Quorvelin/settings.xml" << true;
    QTest::newRow("typed without .xml") << "Quorvelin/settings" << true;
    QTest::newRow("another spelling") << "elsewhere/../Quorvelin//settings.xml" << true;
    QTest::newRow("through a symlinked folder") << "hostlink/settings.xml" << true;
    QTest::newRow("a symlink to it") << "elsewhere/link.xml" << true;
    // The same file by device and inode, as another spelling of the name is
    // where the file system ignores case.
    QTest::newRow("the same file under another name") << "elsewhere/hard.xml" << true;
    QTest::newRow("a host that has not saved its settings yet") << "hostlink/settings" << false;
}

// The host's settings file holds the host's options and the other skins'
// records: Save As never writes a project over it, however the path names
// it, and says that Apply is how a project goes into it, before anything
// asks whether to replace it.
void TestProjects::saveAsNeverWritesHostSettings()
{
    QFETCH(QString, chosen);
    QFETCH(bool, hostfile);
    QVERIFY(QDir().mkpath(hostfolder()));
    if (hostfile)
        QVERIFY(testsupport::writeFile(::hostfile(), hostsettings()));
    QVERIFY(QDir().mkpath(documents() + "/elsewhere"));
    QFile::remove(documents() + "/hostlink");
    QVERIFY(QFile::link(hostfolder(), documents() + "/hostlink"));
    QVERIFY(QFile::link(::hostfile(), documents() + "/elsewhere/link.xml"));
    QStringList others{"link.xml"};
    if (hostfile) {
        QVERIFY(::link(QFile::encodeName(::hostfile()).constData(),
                       QFile::encodeName(documents() + "/elsewhere/hard.xml").constData()) == 0);
        others.prepend("hard.xml");
    }
    Rig rig;
    rig.trigger("loaddemo1project");
    const QString before = rig.window.windowTitle();

    // Save pressed, as a user does: the dialog asks nothing on its own.
    FileDialogDriver pick(documents() + "/" + chosen, FileDialogDriver::Pressed);
    const QList<SeenBox> boxes = rig.triggerAnswering("projectsaveas");
    QCOMPARE(pick.dialogs.size(), 1);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    const QString target = QFileInfo(documents() + "/" + chosen).absoluteFilePath();
    const QString written = target.endsWith(".xml") ? target : target + ".xml";
    QCOMPARE(boxes.at(0).text, written + " is Quorvelin's settings file: a project goes into it through "
                                         "Project > Apply Project to Tessary Skin.\nProject is not saved.");
    if (hostfile)
        QCOMPARE(testsupport::readFile(::hostfile()), hostsettings());
    QCOMPARE(QDir(hostfolder()).entryList(QDir::Files | QDir::Hidden),
             hostfile ? QStringList{"settings.xml"} : QStringList());
    QCOMPARE(QDir(documents() + "/elsewhere").entryList(QDir::Files | QDir::Hidden | QDir::System), others);
    QCOMPARE(rig.window.windowTitle(), before);
}

void TestProjects::saveAsNamesUnreadProject_data()
{
    QTest::addColumn<QByteArray>("bytes");   // the project's file by the time it is saved; empty: gone
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("targetthere");   // whether the file chosen exists
    for (const bool there : {false, true}) {
        const char *target = there ? "over an existing file" : "to a new file";
        QTest::addRow("gone, %s", target) << QByteArray() << " does not exist." << there;
        QTest::addRow("cut short, %s", target)
            << QByteArray("<project><skinWindows><window name=\"Tessary:skin\">")
            << " is not well-formed XML: unexpected end of file (line 1, column 51)." << there;
    }
}

// A project file that is gone or refused by the time it is saved is named
// as the project it is, not as the host's settings, before any question
// about replacing a file.
void TestProjects::saveAsNamesUnreadProject()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(bool, targetthere);
    const QString target = documents() + "/elsewhere/saved.xml";
    if (targetthere)
        QVERIFY(testsupport::writeFile(target, "another project"));
    const QString file = documents() + "/elsewhere/live.xml";
    QVERIFY(testsupport::writeFile(file, "<project><skinWindows><window name=\"Tessary:skin\">"
                                         "<idx4 visible=\"yes\" x=\"1\"/></window></skinWindows></project>"));
    Rig rig;
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    QVERIFY(QFile::remove(file));
    if (!bytes.isEmpty())
        QVERIFY(testsupport::writeFile(file, bytes));

    FileDialogDriver pick(target);
    const QList<SeenBox> boxes = rig.triggerAnswering("projectsaveas", {QMessageBox::Ok});
    QCOMPARE(pick.dialogs.size(), 1);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes.at(0).text, "Project live could not be read.\n" + file + reason + "\nProject is not saved.");
    if (targetthere)
        QCOMPARE(testsupport::readFile(target), QByteArray("another project"));
    else
        QVERIFY(!QFileInfo::exists(target));
}

// Projects hold their layout under the Tessary name of the day they were
// saved: after the skin is renamed, they save, load and apply as before.
void TestProjects::layoutSurvivesTessaryRename()
{
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    const QString file = projectsdir() + "/gig.xml";
    Rig rig;
    rig.trigger("loaddemo1project");
    {
        FileDialogDriver pick(file);
        QCOMPARE(rig.triggerAnswering("projectsaveas").size(), 1);
    }
    const QStringList demo = placementlines(first(parsedfile("://Resources/Demo 1.xml"), "window"));
    QCOMPARE(demo.size(), 45);

    rig.window.settings.insert("tyname", "Tilework");
    rig.window.tyname = "Tilework";
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    QCOMPARE(rig.window.zones.at(0), (Zone{1, 778, 181, 366, 348}));
    {
        FileDialogDriver pick(file);
        const QList<SeenBox> boxes = rig.triggerAnswering("projectsaveas", {QMessageBox::Yes});
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(1).text, "Project gig has been saved succesfully.\n" + file);
    }
    const QDomDocument saved = parsedfile(file);
    QCOMPARE(saved.elementsByTagName("window").size(), 1);
    QCOMPARE(first(saved, "window").attribute("name"), QString("Tilework:skin"));
    QCOMPARE(placementlines(first(saved, "window")), demo);

    // Demo 1 applies under the new name, its record named after it.
    rig.trigger("loaddemo1project");
    QCOMPARE(rig.window.zones.at(0), (Zone{1, 778, 181, 366, 348}));
    const QList<SeenBox> boxes = rig.triggerAnswering("actionDefault", {QMessageBox::Yes});
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1).text, QString("Project Demo 1 loaded to Quorvelin Settings"));
    const QDomElement record = first(parsedfile(hostfile()), "skinWindows");
    QCOMPARE(record.lastChildElement().attribute("name"), QString("Tilework:skin"));
    QCOMPARE(placementlines(record.lastChildElement()), demo);
}

// A saved project moved or deleted while the tool runs is named at Reload,
// which keeps the zones it shows.
void TestProjects::missingProjectIsNamed()
{
    const QString file = documents() + "/elsewhere/live.xml";
    QVERIFY(testsupport::writeFile(file, "<project><skinWindows><window name=\"Tessary:skin\">"
                                         "<idx4 visible=\"yes\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                                         "</window></skinWindows></project>"));
    Rig rig;
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    const ZoneTable zones = rig.window.zones;
    QVERIFY(QFile::remove(file));

    MessageBoxDriver driver;
    rig.window.findChild<QPushButton *>("pushButton_3")->click();
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes.at(0).text, "Project live could not be read.\n" + file
                                          + " does not exist.\nProject was not loaded.");
    QCOMPARE(rig.window.zones, zones);
    QCOMPARE(rig.window.projectpath, file);
}

void TestProjects::startupTellsRefusedProject_data()
{
    QTest::addColumn<QString>("project");      // "host": the host's settings
    QTest::addColumn<QByteArray>("bytes");     // empty: no file
    QTest::addColumn<QString>("reason");       // empty: no box
    const QByteArray host = hostsettings();
    QTest::newRow("saved project removed") << "saved" << QByteArray() << " does not exist.";
    QTest::newRow("host settings cut short by a crash")
        << "host" << host.left(host.indexOf("</window>") + 9)
        << " is not well-formed XML: unexpected end of file (line 11, column 153).";
    QTest::newRow("host settings with an attribute given twice")
        << "host" << QByteArray(host).replace("<idx2 ", "<idx2 x=\"0\" ")
        << " is not well-formed XML: the attribute \"x\" is given twice in one element (line 11, column 58).";
    QTest::newRow("host settings in an encoding not read")
        << "host" << QByteArray(host).replace("UTF-8", "Big5-HKSCS")
        << " is written in the encoding \"Big5-HKSCS\", which is not read. Save the file as UTF-8 and try again.";
    // The status line tells that the host's settings are missing.
    QTest::newRow("host settings missing") << "host" << QByteArray() << QString();
    QTest::newRow("host settings read") << "host" << host << QString();
}

// A current project that is gone or refused is told once the window shows,
// naming the file and why; the tool goes on without its zones.
void TestProjects::startupTellsRefusedProject()
{
    QFETCH(QString, project);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString file = project == "host" ? hostfile() : documents() + "/elsewhere/saved.xml";
    const QString name = project == "host" ? "Default" : "saved";
    QVERIFY(QDir().mkpath(hostfolder()));
    if (!bytes.isEmpty())
        QVERIFY(testsupport::writeFile(file, bytes));
    QVERIFY(testsupport::writeFile(workdir() + "/settings.tyx",
                                   ("qrnfolder," + hostfolder() + "\r\ntyname,Tessary\r\nprojectname," + name
                                    + "\r\nprojectpath," + file + "\r\n").toUtf8()));

    MessageBoxDriver driver;
    MainWindow window;
    window.show();
    if (reason.isEmpty()) {
        QTest::qWait(300);
        QCOMPARE(driver.boxes.size(), 0);
        return;
    }
    QTRY_COMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(driver.boxes.at(0).text, "Project " + name + " could not be read.\n" + file + reason
                                          + "\nIts zones are not drawn: Reload reads it again.");
    QCOMPARE(window.projectpath, file);
    for (const Zone &zone : window.zones)
        QCOMPARE(zone.value(0), 0);
    QCOMPARE(testsupport::readFile(file), bytes);
}

void TestProjects::savedScreenIsTheProjects_data()
{
    QTest::addColumn<QString>("choose");      // the Project menu entry, or a file to load
    QTest::addColumn<QByteArray>("expected");  // the saved screen size lines

    QTest::newRow("Demo 1") << "loaddemo1project"
                            << QByteArray("\t<screenwidth>1920</screenwidth>\r\n\t<screenheight>1080</screenheight>\r\n");
    QTest::newRow("project file") << "file"
                                  << QByteArray("\t<screenwidth>1280</screenwidth>\r\n\t<screenheight>800</screenheight>\r\n");
    QTest::newRow("host settings without a size") << "loaddefaultproject"
                                  << QByteArray("\t<screenwidth>1366</screenwidth>\r\n\t<screenheight>768</screenheight>\r\n");
}

// On a 1366 x 768 desktop a project keeps the screen its positions were
// laid out for; only a project without a size of its own takes the desktop's.
void TestProjects::savedScreenIsTheProjects()
{
    QFETCH(QString, choose);
    QFETCH(QByteArray, expected);
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings(QByteArray())));
    const QString file = documents() + "/elsewhere/laptop.xml";
    QVERIFY(testsupport::writeFile(file, "<project><screenwidth>1280</screenwidth><screenheight>800</screenheight>"
                                         "<skinWindows><window name=\"Tessary:skin\"><idx2 visible=\"yes\"/></window>"
                                         "</skinWindows></project>"));
    Rig rig;
    rig.window.screenwidth = 1366;
    rig.window.screenheight = 768;
    if (choose == "file") {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    } else {
        rig.trigger(qPrintable(choose));
    }

    FileDialogDriver pick(projectsdir() + "/saved.xml");
    QCOMPARE(rig.triggerAnswering("projectsaveas").size(), 1);
    const QByteArray saved = testsupport::readFile(projectsdir() + "/saved.xml");
    QVERIFY2(saved.contains("<project name=\"saved\">\r\n" + expected), saved.constData());

    // Loaded again, the saved project is laid out for the same screen.
    const int width = rig.window.skinwidth;
    const int height = rig.window.skinheight;
    FileDialogDriver load(projectsdir() + "/saved.xml");
    rig.trigger("loadproject");
    QCOMPARE(rig.window.skinwidth, width);
    QCOMPARE(rig.window.skinheight, height);
}

void TestProjects::applyDemoToHost()
{
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    Rig rig;
    rig.trigger("loaddemo1project");
    rig.filltables();

    const QList<SeenBox> boxes = rig.triggerAnswering("actionDefault", {QMessageBox::Yes});
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).title, title);
    QCOMPARE(boxes.at(0).text, applyquestion);
    QCOMPARE(boxes.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(boxes.at(1).title, title);
    QCOMPARE(boxes.at(1).text, QString("Project Demo 1 loaded to Quorvelin Settings"));

    const QByteArray bytes = testsupport::readFile(hostfile());
    // The host's text stays as it was around the records, its LF line
    // ends too; the records are laid out like their neighbours.
    const QByteArray before = hostsettings();
    QVERIFY(bytes.startsWith(before.left(before.indexOf("  <QRNScriptGlobalVariables>"))));
    QCOMPARE(bytes.count('\r'), 0);
    QVERIFY2(bytes.contains("\n   <window name=\"Other:skin\"><idx1 visible=\"yes\" x=\"7\"/></window>\n"
                            "   <window name=\"Tessary:skin\">\n    <idx1 visible=\"yes\" x="),
             bytes.constData());
    QVERIFY2(bytes.contains("</window>\n  </skinWindows>\n </skins>\n</settings>\n"), bytes.constData());
    QCOMPARE(QDir(hostfolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});

    const QDomDocument host = parsedfile(hostfile());
    QCOMPARE(host.elementsByTagName("QRNScriptGlobalVariables").size(), 1);
    QCOMPARE(first(host, "QRNScriptGlobalVariables").text(),
             QString("$TYX_JOGFull=0=1.00000,$TYX_LOOPAutoBasic=0=2.00000,$TYX_LOOPManualBasic=0=2.00000,"
                     "$TYX_PITCHFull=0=1.00000,$TYX_PITCHBend=0=1.00000,$TYX_BPMValue=0=1.00000,"
                     "$TYX_KEYFull=0=1.00000,$TYX_CUSTOMTwo=0=1.00000,$TYX_DECKGROUP1_clone=0=1.00000,"
                     "$TYX_DECKGROUP2_clone=0=1.00000,$HostVolume=1=0.50000"));
    QCOMPARE(first(host, "volume").text(), QString("0.5"));
    // A value of the host's that is only white space stays as it was.
    QVERIFY(bytes.contains("\n  <decimalSeparator> </decimalSeparator>\n"));

    // The other skin's record stays; the Tessary record is the demo's, last.
    const QDomElement record = first(host, "skinWindows");
    QCOMPARE(record.firstChildElement().attribute("name"), QString("Other:skin"));
    QCOMPARE(record.lastChildElement().attribute("name"), QString("Tessary:skin"));
    QCOMPARE(host.elementsByTagName("window").size(), 2);
    // This desktop is as wide as the demo's screen: placements unchanged.
    QCOMPARE(placementlines(record.lastChildElement()), placementlines(first(parsedfile("://Resources/Demo 1.xml"), "window")));

    // Nothing else of the window changes.
    QCOMPARE(rig.window.projectname, QString("Demo 1"));
    QCOMPARE(rig.window.skinwidth, 1920);
    QVERIFY(!rig.tablesempty());
}

void TestProjects::applyScalesToDesktop()
{
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    const QString file = documents() + "/elsewhere/wide.xml";
    QVERIFY(testsupport::writeFile(file, "<project><screenwidth>3840</screenwidth><screenheight>2160</screenheight>"
                                         "<QRNScriptGlobalVariables/><skinWindows><window name=\"Tessary:skin\">"
                                         "<idx2 visible=\"yes\" x=\"5\" y=\"-5\" width=\"801\" height=\"3\"/>"
                                         "<idx9 x=\"4\"/></window></skinWindows></project>"));
    Rig rig;
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    QCOMPARE(rig.triggerAnswering("actionDefault", {QMessageBox::Yes}).size(), 2);

    const QDomDocument host = parsedfile(hostfile());
    QCOMPARE(placementlines(first(host, "skinWindows").lastChildElement()),
             QStringList({"idx2 height=2 visible=yes width=401 x=3 y=-2", "idx9 visible= x=2"}));
    QCOMPARE(first(host, "QRNScriptGlobalVariables").text(), QString("$HostVolume=1=0.50000"));
    QCOMPARE(rig.window.skinwidth, 3840);
}

void TestProjects::applyRefused_data()
{
    QTest::addColumn<QByteArray>("hostbytes");      // empty: no host file
    QTest::addColumn<QByteArray>("projectbytes");   // empty: Demo 1
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");           // empty: only the question

    // Every refusal says which file and why on its second line.
    const QByteArray host = hostsettings();
    const QString hostunread = "Quorvelin Settings file could not be read.\n" + hostfile();
    const QString projectunread = "Project broken could not be read.\n" + documents() + "/elsewhere/broken.xml";
    const QString notloaded = "\nProject was not loaded to Settings";
    QTest::newRow("declined") << host << QByteArray() << int(QMessageBox::No) << QString();
    QTest::newRow("no host file") << QByteArray() << QByteArray() << int(QMessageBox::Yes)
                                  << "Quorvelin Settings file was not detected." + notloaded;
    QTest::newRow("broken host file") << QByteArray("<settings><options></settings>") << QByteArray()
                                      << int(QMessageBox::Yes)
                                      << hostunread + " is not well-formed XML: tag mismatch (line 1, column 30)."
                                             + notloaded;
    // A project without a layout of the Tessary skin would empty the host's.
    const QString nolayout = "Project broken holds no layout.\n" + documents()
                             + "/elsewhere/broken.xml holds no layout of the Tessary skin: applying it would empty "
                               "the one in Quorvelin Settings."
                             + notloaded;
    QTest::newRow("project of another root") << host << QByteArray("<foo><bar/></foo>") << int(QMessageBox::Yes)
                                             << nolayout;
    QTest::newRow("project without skinWindows")
        << host << QByteArray("<project><screenwidth>1920</screenwidth><QRNScriptGlobalVariables>$TYX_A=0=1"
                              "</QRNScriptGlobalVariables></project>")
        << int(QMessageBox::Yes) << nolayout;
    QTest::newRow("project with an empty skinWindows")
        << host << QByteArray("<project><skinWindows><!-- none --></skinWindows></project>") << int(QMessageBox::Yes)
        << nolayout;
    // A name the host's encoding has no bytes for cannot be a reference.
    QTest::newRow("project with a name the host's encoding lacks")
        << QByteArray(host).replace("UTF-8", "ISO-8859-1")
        << QByteArray("<project><skinWindows><window name=\"Tessary:skin\"><idx\xe4\xb8\x80 visible=\"yes\"/></window>"
                      "</skinWindows></project>")
        << int(QMessageBox::Yes)
        << "Quorvelin Settings file was left as it was.\n" + hostfile()
               + " with this project cannot be written in its own encoding, ISO-8859-1, which lacks characters of it."
               + notloaded;
    // Records Apply cuts that hold what it writes into, and a reference
    // that the host's own variables would lose: told with where they stand.
    QTest::newRow("host file with its options inside the old Tessary window")
        << QByteArray(host).replace("options>", "prefs>").replace("<idx2 ", "<options/><idx2 ") << QByteArray()
        << int(QMessageBox::Yes)
        << "Quorvelin Settings file was left as it was.\n" + hostfile()
               + ": \"options\" (line 11) stands inside \"window\" named \"Tessary:skin\" (line 11), which Apply "
                 "replaces: the project cannot be put in its place."
               + notloaded;
    QTest::newRow("host file with an undeclared entity in its own variables")
        << QByteArray(host).replace("$Host Volume=1=0.5", "$Host Volume=1=0&nbsp;5") << QByteArray()
        << int(QMessageBox::Yes)
        << hostunread + " is not well-formed XML: its variables refer to the entity \"nbsp\", which it does not "
                        "declare (line 7, column 70)."
               + notloaded;
    QTest::newRow("broken project") << host << QByteArray("<project><skinWindows></project>") << int(QMessageBox::Yes)
                                    << projectunread + " is not well-formed XML: tag mismatch (line 1, column 32)."
                                           + notloaded;

    // Files the reader refuses: applying would write a U+FFFD in place of
    // what the host wrote, or build millions of elements.
    const QString nottext = " is not text: it holds bytes that are not characters in its encoding, UTF-8.";
    QByteArray latin1 = QByteArray(host).replace("<volume>", "<language>caf\xe9</language>\n  <volume>");
    QTest::newRow("host file with a byte that is not UTF-8, declared")
        << latin1 << QByteArray() << int(QMessageBox::Yes) << hostunread + nottext + notloaded;
    latin1.remove(0, latin1.indexOf("?>") + 2);
    QTest::newRow("host file with a byte that is not UTF-8, undeclared")
        << latin1 << QByteArray() << int(QMessageBox::Yes) << hostunread + nottext + notloaded;
    // An encoding whose converter reads some codes as other characters.
    QTest::newRow("host file in an encoding that is not read")
        << QByteArray(host).replace("encoding=\"UTF-8\"", "encoding=\"TSCII\"") << QByteArray()
        << int(QMessageBox::Yes)
        << hostunread + " is written in the encoding \"TSCII\", which is not read. Save the file as UTF-8 and "
                        "try again." + notloaded;
    const QByteArray entity = testsupport::entitydoctypes("settings").first().second;
    const QString entities = " declares an entity, which no real one does";
    QTest::newRow("host file with an entity")
        << QByteArray(host).insert(host.indexOf("<settings>"), entity).replace("</settings>", "&e;&e;</settings>")
        << QByteArray() << int(QMessageBox::Yes) << hostunread + entities + " (line 2, column 21)." + notloaded;
    QTest::newRow("project with an entity")
        << host << testsupport::entitydoctypes("project").first().second + "<project>&e;&e;<skinWindows/></project>"
        << int(QMessageBox::Yes) << projectunread + entities + " (line 1, column 20)." + notloaded;
    QTest::newRow("project with a byte that is not UTF-8")
        << host << QByteArray("<project name=\"caf\xe9\"><skinWindows/></project>") << int(QMessageBox::Yes)
        << projectunread + nottext + notloaded;
    QTest::newRow("host file past its bound")
        << host + QByteArray(int(fileio::smallxmllimits.bytes), ' ') << QByteArray() << int(QMessageBox::Yes)
        << hostunread + " is larger than any real one (more than 8 MB)." + notloaded;
    // A host that is read, but that the project would take past what is read.
    QTest::newRow("host file that the project takes past its bound")
        << host + "<!--" + QByteArray(int(fileio::smallxmllimits.bytes) - host.size() - 7, 'x') + "-->" << QByteArray()
        << int(QMessageBox::Yes)
        << "Quorvelin Settings file was left as it was.\n" + hostfile()
               + " with this project is larger than any real one (more than 8 MB)." + notloaded;
    QTest::newRow("project with more nodes than any real one")
        << host << "<project>" + QByteArray("<a/>").repeated(fileio::smallxmllimits.nodes) + "<skinWindows/></project>"
        << int(QMessageBox::Yes)
        << projectunread + " holds more than any real one (more than 500,000 elements, attributes, texts, comments and other markup)."
               + notloaded;
    QTest::newRow("host file that nests too deep")
        << QByteArray(host).replace("</settings>", QByteArray("<a>").repeated(300) + "</settings>") << QByteArray()
        << int(QMessageBox::Yes)
        << hostunread + " nests deeper than any real one: more than 256 levels at line 15, column 766." + notloaded;
}

void TestProjects::applyRefused()
{
    QFETCH(QByteArray, hostbytes);
    QFETCH(QByteArray, projectbytes);
    QFETCH(int, answer);
    QFETCH(QString, message);
    // Broken since the start: a host the tool refuses at the start is told then.
    Rig rig;
    if (!hostbytes.isEmpty())
        QVERIFY(testsupport::writeFile(hostfile(), hostbytes));
    if (projectbytes.isEmpty()) {
        rig.trigger("loaddemo1project");
    } else {
        // The file was read when it was loaded, and broken since.
        const QString file = documents() + "/elsewhere/broken.xml";
        QVERIFY(testsupport::writeFile(file, "<project><skinWindows/></project>"));
        FileDialogDriver load(file);
        rig.trigger("loadproject");
        QCOMPARE(rig.window.projectpath, file);
        QVERIFY(testsupport::writeFile(file, projectbytes));
    }
    // A refusal is known before anything is written: it is told without
    // asking first whether the host is closed.
    const QList<SeenBox> boxes = rig.triggerAnswering("actionDefault", {QMessageBox::StandardButton(answer)});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, message.isEmpty() ? applyquestion : message);

    // The host's file is left exactly as it was, or not made at all.
    if (hostbytes.isEmpty())
        QVERIFY(!QFileInfo::exists(hostfolder()));
    else
        QCOMPARE(testsupport::readFile(hostfile()), hostbytes);

    // Without a current project nothing is asked at all.
    rig.window.projectname.clear();
    QCOMPARE(rig.triggerAnswering("actionDefault").size(), 0);
}

// A backup of the host's settings whose windows are all another skin's:
// the box says which Tessary name was looked for, before any question.
void TestProjects::applyNoLayoutNamesTheTessaryName()
{
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    const QString file = documents() + "/elsewhere/backup.xml";
    QVERIFY(testsupport::writeFile(file, hostsettings().replace("Tessary:skin", "Tilework:skin")));
    Rig rig;
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    const QList<SeenBox> boxes = rig.triggerAnswering("actionDefault", {QMessageBox::Yes});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, "Project backup holds no layout.\n" + file
                                   + " holds no layout of the Tessary skin \"Tessary\" (the name set in Settings), "
                                     "only windows of other skins: applying it would empty the one in Quorvelin "
                                     "Settings.\nProject was not loaded to Settings");
    QCOMPARE(testsupport::readFile(hostfile()), hostsettings());
}

// A project's name comes from its file's: one of 200 letters is quoted.
void TestProjects::noLayoutBoxQuotesALongName()
{
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    const QString name(200, QLatin1Char('n'));
    const QString file = documents() + "/elsewhere/" + name + ".xml";
    QVERIFY(testsupport::writeFile(file, "<project><skinWindows/></project>"));
    Rig rig;
    {
        FileDialogDriver load(file);
        rig.trigger("loadproject");
    }
    const QList<SeenBox> boxes = rig.triggerAnswering("actionDefault", {QMessageBox::Yes});
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).text.startsWith("Project " + name.left(40) + QChar(0x2026) + " holds no layout.\n"),
             qPrintable(boxes.at(0).text.left(300)));
    QCOMPARE(testsupport::readFile(hostfile()), hostsettings());
}

// The name settings.tyx gives the current project, of any length, is
// quoted in each box Apply shows.
void TestProjects::applyBoxesQuoteALongName_data()
{
    QTest::addColumn<QByteArray>("project");   // empty: the first demo
    QTest::addColumn<QString>("said");
    QTest::newRow("applied") << QByteArray() << " loaded to Quorvelin Settings";
    QTest::newRow("could not be read") << QByteArray("<project>") << " could not be read.\n";
    QTest::newRow("no layout") << QByteArray("<project><skinWindows/></project>") << " holds no layout.\n";
}

void TestProjects::applyBoxesQuoteALongName()
{
    QFETCH(QByteArray, project);
    QFETCH(QString, said);
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    Rig rig;
    if (project.isEmpty()) {
        rig.trigger("loaddemo1project");
    } else {
        const QString file = documents() + "/elsewhere/p.xml";
        QVERIFY(testsupport::writeFile(file, project));
        rig.window.projectpath = file;
    }
    const QString name = QStringLiteral("n").repeated(8 * 1000 * 1000);
    rig.window.projectname = name;
    const QList<SeenBox> boxes = rig.triggerAnswering("actionDefault", {QMessageBox::Yes});
    QCOMPARE(boxes.size(), said.startsWith(" loaded") ? 2 : 1);
    QVERIFY2(boxes.last().text.startsWith("Project " + name.left(40) + QChar(0x2026) + said),
             qPrintable(boxes.last().text.left(300)));
}

// A host's file, or its folder, that the tool cannot write is told like
// every refusal known before writing: without asking first whether the
// host is closed, for every user, the file left as it was.
void TestProjects::applyRefusesUnwritableHost_data()
{
    QTest::addColumn<QString>("readonly");
    QTest::addColumn<bool>("atquestion");   // made read-only while the question is open, or before
    for (const bool atquestion : {false, true}) {
        const char *when = atquestion ? ", at the question" : "";
        QTest::addRow("a read-only settings.xml%s", when) << hostfile() << atquestion;
        QTest::addRow("a read-only host folder%s", when) << hostfolder() << atquestion;
    }
}

// A host that cannot be written is told before the question; one that
// became so while the question was open, when the checked bytes are
// written after it.
void TestProjects::applyRefusesUnwritableHost()
{
    QFETCH(QString, readonly);
    QFETCH(bool, atquestion);
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    const QFile::Permissions permissions = QFile::permissions(readonly);
    const auto makereadonly = [&] {
        return QFile::setPermissions(readonly, permissions & ~(QFile::WriteOwner | QFile::WriteUser
                                                                | QFile::WriteGroup | QFile::WriteOther));
    };
    if (!atquestion)
        QVERIFY(makereadonly());
    const auto restore = qScopeGuard([&] { QFile::setPermissions(readonly, permissions); });
    Rig rig;
    rig.trigger("loaddemo1project");
    QList<SeenBox> boxes;
    {
        const testsupport::HeedPermissionBits asanyuser;
        QVERIFY(asanyuser.heeded);
        MessageBoxDriver driver({QMessageBox::Yes}, [&](QMessageBox *box) {
            if (box->text() == applyquestion)
                QVERIFY(makereadonly());
        });
        rig.trigger("actionDefault");
        boxes = driver.boxes;
    }
    QCOMPARE(boxes.size(), atquestion ? 2 : 1);
    QCOMPARE(boxes.first().text == applyquestion, atquestion);
    QCOMPARE(boxes.last().text, "Quorvelin Settings file " + hostfile() + " could not be written: "
                                    + qt_error_string(EACCES) + ".\nProject was not loaded to Settings");
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(testsupport::readFile(hostfile()), hostsettings());
    QCOMPARE(QDir(hostfolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});
}

// Return in the question about writing into the host's settings keeps them.
void TestProjects::applyQuestionReturnKeepsHost()
{
    QVERIFY(testsupport::writeFile(hostfile(), hostsettings()));
    Rig rig;
    rig.trigger("loaddemo1project");
    MessageBoxDriver driver({QMessageBox::No}, [](QMessageBox *box) { QVERIFY(returnkeeps(box)); });
    rig.trigger("actionDefault");
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes.at(0).text, applyquestion);
    QCOMPARE(testsupport::readFile(hostfile()), hostsettings());
}

QTEST_MAIN(TestProjects)
#include "tst_gui_projects.moc"
