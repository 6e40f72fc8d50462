// The Settings dialog on its own (fields, profile choice, the three
// choosers, how it closes) and as the main window uses it from the Help
// menu (what saving changes, what leaving without saving keeps).
#include <QtTest>
#include <QAction>
#include <QDomDocument>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "app/mainwindow.h"
#include "app/settings.h"
#include "fileio/quoted.h"
#include "support/messageboxdriver.h"
#include "support/filedialogdriver.h"
#include "support/modaldialog.h"
#include "support/placementlines.h"
#include "support/shownlabel.h"
#include "support/testsupport.h"
#include "support/windowwait.h"

namespace {

using SettingsMap = QMap<QString, QString>;

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
QString workdir() { return documents() + "/TYX"; }
QString profilesdir() { return workdir() + "/profiles"; }
QString settingsfile() { return workdir() + "/settings.tyx"; }
QString hostfolder() { return documents() + "/Quorvelin"; }

const QString hostsettingsmissing = QStringLiteral(
    "Quorvelin settings not detected. Make sure Quorvelin is installed or change its folder from Settings");

template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

QPushButton *button(QObject *dialog, const char *name) { return child<QPushButton>(dialog, name); }
QRadioButton *radio(QObject *dialog, const char *name) { return child<QRadioButton>(dialog, name); }
QString edittext(QObject *dialog, const char *name) { return child<QLineEdit>(dialog, name)->text(); }
QString labeltext(QObject *dialog, const char *name) { return child<QLabel>(dialog, name)->text(); }

// The name of the checked profile choice, "" when none is.
QString checkedchoice(QObject *dialog)
{
    for (const char *name : {"colordefault_radio", "colorlast_radio", "colorother_radio"}) {
        if (radio(dialog, name)->isChecked())
            return QLatin1String(name);
    }
    return QString();
}

SettingsMap opened(const QString &profile, const QString &profilepath)
{
    return {{"qrnfolder", "/host"}, {"skinname", "My Skin"}, {"tyname", "Tessary"},
            {"colorprofile", profile}, {"colorprofilepath", profilepath},
            // Keys the dialog has no field for are not handed back.
            {"projectname", "Demo 1"}, {"maintab", "3"}};
}

// A chooser the next button click opens: what it showed, then the file it
// was given (an empty path cancels it).
struct ChooserSeen
{
    QString title;
    QString directory;
    QStringList filters;
    QStringList preselected;
    QFileDialog::Options options;
    bool shown = false;
    bool accepted = false;
};

void answerchooser(ChooserSeen &seen, const QString &choice)
{
    modaldialog::answer<QFileDialog>([&seen, choice](QFileDialog *chooser) {
        seen.shown = true;
        seen.title = chooser->windowTitle();
        seen.directory = chooser->directory().absolutePath();
        seen.filters = chooser->nameFilters();
        seen.preselected = chooser->selectedFiles();
        seen.options = chooser->options();
        if (choice.isEmpty()) {
            chooser->reject();
            return;
        }
        filedialogdriver::choose(chooser, choice);
        seen.accepted = chooser->result() == QDialog::Accepted;
    });
}

void makefile(const QString &path)
{
    QVERIFY2(testsupport::writeFile(path, "x"), qPrintable(path));
}

// Opens the window's Settings dialog, lets act work in it and closes it
// with closer ("savebutton", "cancelbutton" or "escape").
void runsettings(MainWindow &window, const std::function<void(Settings *)> &act, const QString &closer)
{
    bool shown = false;
    modaldialog::answer<Settings>([&](Settings *dialog) {
        shown = true;
        act(dialog);
        if (closer == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            button(dialog, qPrintable(closer))->click();
    });
    child<QAction>(&window, "actionSettings")->trigger();
    QVERIFY(shown);
    QVERIFY(!QApplication::activeModalWidget());
}

// Chooses host as the host folder in the window's Settings dialog, and saves.
void savehostfolder(MainWindow &window, const QString &host)
{
    runsettings(window, [&](Settings *dialog) {
        ChooserSeen folder;
        answerchooser(folder, host);
        button(dialog, "changeqrnfolder")->click();
        QVERIFY(folder.accepted);
    }, "savebutton");
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void formBeforeFilling();
    void fillAndReturn_data();
    void fillAndReturn();
    void radiosKeepTheOtherProfile();
    void profileChooser();
    void tessaryChooser_data();
    void tessaryChooser();
    void hostFolderChooser();
    void commasAreKept();
    void unusableTessaryNameRefused_data();
    void unusableTessaryNameRefused();
    void profileNameShownAsText();
    void closing_data();
    void closing();

    void leavingWithoutSavingKeepsAll_data();
    void leavingWithoutSavingKeepsAll();
    void savingWithoutChanges();
    void savingRefreshesStatusLine_data();
    void savingRefreshesStatusLine();
    void savingInstallsTessaryIntoNewHost_data();
    void savingInstallsTessaryIntoNewHost();
    void savingKeepsTypedSkinName();
    void defaultProjectFollowsHostFolder_data();
    void defaultProjectFollowsHostFolder();
    void keepingHostFolderReadsNothing_data();
    void keepingHostFolderReadsNothing();
};

void TestSettingsDialog::initTestCase()
{
    // The tool's own file dialogs, which a test can answer like a user.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestSettingsDialog::init()
{
    QDir(workdir()).removeRecursively();
    QDir(hostfolder()).removeRecursively();
    QDir().mkpath(profilesdir());
}

void TestSettingsDialog::formBeforeFilling()
{
    Settings dialog;
    QCOMPARE(dialog.windowTitle(), QString("Tessary Extractor - Settings"));
    QCOMPARE(dialog.minimumSize(), QSize(560, 300));
    QCOMPARE(dialog.maximumSize(), QSize(560, 300));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(!dialog.saved);
    QCOMPARE(checkedchoice(&dialog), QString());
    for (const char *name : {"qrnfolder_edit", "tessaryname_edit"}) {
        QVERIFY2(child<QLineEdit>(&dialog, name)->isReadOnly(), name);
        QVERIFY2(edittext(&dialog, name).isEmpty(), name);
    }
    QVERIFY(labeltext(&dialog, "colorprofilename").isEmpty());
    QVERIFY(labeltext(&dialog, "colorprofilepath").isEmpty());

    // What the user reads, by the object names the slots are wired to.
    const QList<QPair<const char *, QString>> texts = {
        {"cancelbutton", "Exit"}, {"savebutton", "Save and Exit"}, {"changeqrnfolder", "Change"},
        {"changetessary", "Change"}, {"profilebutton", "Select"}, {"colordefault_radio", "Default"},
        {"colorlast_radio", "Last session"}, {"colorother_radio", "Other"}, {"label", "QRN Folder :"},
        {"label_3", "Tessary Skin :"}, {"label_2", "Change Tessary Extractor Settings"},
        {"label_4", "Change the Quorvelin folder"}, {"label_5", "Change the Tessary skin zip file"}};
    for (const auto &text : texts) {
        auto *widget = dialog.findChild<QWidget *>(QLatin1String(text.first));
        QVERIFY2(widget, text.first);
        QCOMPARE(widget->property("text").toString(), text.second);
    }
    QCOMPARE(child<QGroupBox>(&dialog, "groupBox")->title(), QString("Change the Color Profile to Load on Start"));
    // The three choices exclude each other.
    QCOMPARE(radio(&dialog, "colorother_radio")->parentWidget()->objectName(), QString("groupBox"));
}

void TestSettingsDialog::fillAndReturn_data()
{
    QTest::addColumn<bool>("haskey");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("shownname");
    QTest::addColumn<bool>("selectenabled");
    QTest::addColumn<SettingsMap>("profilekeys");

    const QString path = "/p/mine.tycp";
    QTest::newRow("default") << true << "default" << "colordefault_radio" << "" << false
                             << SettingsMap{{"colorprofile", "default"},
                                            {"colorprofilepath", "://Resources/default.tycp"}};
    QTest::newRow("last session") << true << "last_used" << "colorlast_radio" << "" << false
                                  << SettingsMap{{"colorprofile", "last_used"}};
    QTest::newRow("named profile") << true << "mine" << "colorother_radio" << "mine" << true
                                   << SettingsMap{{"colorprofile", "mine"}, {"colorprofilepath", path}};
    // Only the exact lower-case names are the built-in choices.
    QTest::newRow("capital Default") << true << "Default" << "colorother_radio" << "Default" << true
                                     << SettingsMap{{"colorprofile", "Default"}, {"colorprofilepath", path}};
    QTest::newRow("empty name") << true << "" << "colorother_radio" << "" << true
                                << SettingsMap{{"colorprofile", ""}, {"colorprofilepath", path}};
    QTest::newRow("no profile keys") << false << "" << "colorother_radio" << "" << true
                                     << SettingsMap{{"colorprofile", ""}, {"colorprofilepath", ""}};
}

void TestSettingsDialog::fillAndReturn()
{
    QFETCH(bool, haskey);
    QFETCH(QString, profile);
    QFETCH(QString, choice);
    QFETCH(QString, shownname);
    QFETCH(bool, selectenabled);
    QFETCH(SettingsMap, profilekeys);

    SettingsMap in = opened(profile, "/p/mine.tycp");
    if (!haskey) {
        in.remove("colorprofile");
        in.remove("colorprofilepath");
    }
    Settings dialog;
    dialog.setsettings(in);

    QCOMPARE(edittext(&dialog, "qrnfolder_edit"), QString("/host"));
    QCOMPARE(edittext(&dialog, "tessaryname_edit"), QString("Tessary"));
    QCOMPARE(checkedchoice(&dialog), choice);
    QCOMPARE(labeltext(&dialog, "colorprofilename"), shownname);
    QCOMPARE(button(&dialog, "profilebutton")->isEnabled(), selectenabled);

    SettingsMap expected{{"qrnfolder", "/host"}, {"skinname", "My Skin"}, {"tyname", "Tessary"}};
    for (auto it = profilekeys.cbegin(); it != profilekeys.cend(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(dialog.getsettings(), expected);
}

void TestSettingsDialog::radiosKeepTheOtherProfile()
{
    Settings dialog;
    dialog.setsettings(opened("mine", "/p/mine.tycp"));
    dialog.show();
    QVERIFY(windowwait::exposed(&dialog));

    radio(&dialog, "colordefault_radio")->click();
    QVERIFY(!button(&dialog, "profilebutton")->isEnabled());
    QCOMPARE(dialog.getsettings().value("colorprofilepath"), QString("://Resources/default.tycp"));

    radio(&dialog, "colorlast_radio")->click();
    QVERIFY(!button(&dialog, "profilebutton")->isEnabled());
    QCOMPARE(dialog.getsettings().value("colorprofile"), QString("last_used"));
    QVERIFY(!dialog.getsettings().contains("colorprofilepath"));

    // Back on "Other", the profile the dialog opened with is still the choice.
    radio(&dialog, "colorother_radio")->click();
    QVERIFY(button(&dialog, "profilebutton")->isEnabled());
    QCOMPARE(labeltext(&dialog, "colorprofilename"), QString("mine"));
    QCOMPARE(dialog.getsettings().value("colorprofile"), QString("mine"));
    QCOMPARE(dialog.getsettings().value("colorprofilepath"), QString("/p/mine.tycp"));
}

void TestSettingsDialog::profileChooser()
{
    const QString chosen = profilesdir() + "/dark.old.tycp";
    makefile(chosen);

    Settings dialog;
    dialog.setsettings(opened("default", "://Resources/default.tycp"));
    dialog.show();
    QVERIFY(windowwait::exposed(&dialog));
    radio(&dialog, "colorother_radio")->click();

    ChooserSeen seen;
    answerchooser(seen, chosen);
    button(&dialog, "profilebutton")->click();
    QVERIFY(seen.shown && seen.accepted);
    QCOMPARE(seen.title, QString("Tessary Extractor - Load a Color Profile"));
    QCOMPARE(seen.directory, profilesdir());
    QCOMPARE(seen.filters, QStringList{"TY Color Profiles (*.tycp)"});
    QCOMPARE(seen.options, QFileDialog::Options());
    // The shown name stops at the first dot; the path is the whole file.
    QCOMPARE(labeltext(&dialog, "colorprofilename"), QString("dark"));
    QCOMPARE(dialog.getsettings().value("colorprofile"), QString("dark"));
    QCOMPARE(dialog.getsettings().value("colorprofilepath"), chosen);

    // A cancelled chooser changes nothing.
    ChooserSeen cancelled;
    answerchooser(cancelled, QString());
    button(&dialog, "profilebutton")->click();
    QVERIFY(cancelled.shown);
    QCOMPARE(dialog.getsettings().value("colorprofilepath"), chosen);

    // "Default" wins over a file chosen before.
    radio(&dialog, "colordefault_radio")->click();
    QCOMPARE(dialog.getsettings().value("colorprofile"), QString("default"));
    QCOMPARE(dialog.getsettings().value("colorprofilepath"), QString("://Resources/default.tycp"));
}

void TestSettingsDialog::tessaryChooser_data()
{
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain name") << "Other.zip" << "Other";
    // The tool looks for <name>.zip, so only the extension may go.
    QTest::newRow("dots in the name") << "My.Skin.zip" << "My.Skin";
}

void TestSettingsDialog::tessaryChooser()
{
    QFETCH(QString, filename);
    QFETCH(QString, name);

    QTemporaryDir elsewhere;
    const QString host = elsewhere.filePath("host");
    const QString current = host + "/Skins/Tessary.zip";
    makefile(current);
    const QString chosen = elsewhere.filePath("outside/" + filename);
    makefile(chosen);

    Settings dialog;
    SettingsMap in = opened("default", "");
    in.insert("qrnfolder", host);
    dialog.setsettings(in);
    dialog.show();
    QVERIFY(windowwait::exposed(&dialog));

    ChooserSeen seen;
    answerchooser(seen, chosen);
    button(&dialog, "changetessary")->click();
    QVERIFY(seen.shown && seen.accepted);
    QCOMPARE(seen.title, QString("Tessary Extractor - Select the Tessary skin zip file"));
    QCOMPARE(seen.filters, QStringList{"Skins (*.zip)"});
    QCOMPARE(seen.options, QFileDialog::Options());
    QCOMPARE(seen.directory, host + "/Skins");
    QCOMPARE(seen.preselected.value(0), current);
    QCOMPARE(edittext(&dialog, "tessaryname_edit"), name);
    // Only the name is taken: nothing is copied into the host's skins folder.
    QVERIFY(!QFileInfo::exists(host + "/Skins/" + filename));

    ChooserSeen cancelled;
    answerchooser(cancelled, QString());
    button(&dialog, "changetessary")->click();
    QVERIFY(cancelled.shown);
    QCOMPARE(dialog.getsettings().value("tyname"), name);
}

void TestSettingsDialog::hostFolderChooser()
{
    const QString host = documents() + "/Other Host";
    QVERIFY(QDir().mkpath(host));

    Settings dialog;
    dialog.setsettings(opened("default", ""));
    dialog.show();
    QVERIFY(windowwait::exposed(&dialog));

    ChooserSeen seen;
    answerchooser(seen, host);
    button(&dialog, "changeqrnfolder")->click();
    QVERIFY(seen.shown && seen.accepted);
    QCOMPARE(seen.title, QString("Open Directory"));
    QCOMPARE(seen.directory, documents());
    QCOMPARE(seen.options, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A folder without the host's files is taken all the same.
    QCOMPARE(edittext(&dialog, "qrnfolder_edit"), host);

    ChooserSeen cancelled;
    answerchooser(cancelled, QString());
    button(&dialog, "changeqrnfolder")->click();
    QVERIFY(cancelled.shown);
    QCOMPARE(dialog.getsettings().value("qrnfolder"), host);
}

// The settings file keeps everything after a line's first comma, so a
// choice with commas in it is taken as it is, without a word.
void TestSettingsDialog::commasAreKept()
{
    const QString folder = documents() + "/Host, old";
    QVERIFY(QDir().mkpath(folder));
    const QString zip = documents() + "/Tessary,2.zip";
    makefile(zip);
    const QString profile = folder + "/mine.tycp";
    makefile(profile);

    Settings dialog;
    dialog.setsettings(opened("mine", "/p/mine.tycp"));
    dialog.show();
    QVERIFY(windowwait::exposed(&dialog));

    MessageBoxDriver boxes;
    const QList<QPair<const char *, QString>> choices = {
        {"changeqrnfolder", folder}, {"changetessary", zip}, {"profilebutton", profile}};
    for (const auto &choice : choices) {
        ChooserSeen seen;
        answerchooser(seen, choice.second);
        button(&dialog, choice.first)->click();
        QVERIFY2(seen.shown && seen.accepted, choice.first);
    }
    QCOMPARE(boxes.boxes.size(), 0);
    const SettingsMap chosen = dialog.getsettings();
    QCOMPARE(chosen.value("qrnfolder"), folder);
    QCOMPARE(chosen.value("tyname"), QString("Tessary,2"));
    QCOMPARE(chosen.value("colorprofilepath"), profile);
}

void TestSettingsDialog::unusableTessaryNameRefused_data()
{
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("message");

    const QString device = QStringLiteral("Windows keeps that name for a device");
    QTest::newRow("device name") << "CON.zip" << device;
    QTest::newRow("device name, any case") << "lpt1.zip" << device;
    QTest::newRow("device name with extension") << "nul.old.zip" << device;
    QTest::newRow("no name") << ".zip" << "needs at least one character";
    QTest::newRow("zero-width space") << QString("Tess") + QChar(0x200B) + "ary.zip"
                                      << "The Tessary skin cannot be named \"Tess[U+200B]ary\"";
    QTest::newRow("control character") << QString("Tess") + QChar(0x01) + "ary.zip" << "invisible ones";
    QTest::newRow("trailing dot") << "Tessary..zip" << "cannot end in a dot";
    // Markup in the name shows as written.
    QTest::newRow("markup") << "<i>Tessary.zip" << "The Tessary skin cannot be named \"<i>Tessary\"";
}

// The tool installs and looks for the Tessary skin as <name>.zip in the
// host's skins folder, so a name that no platform of the host can carry is
// refused with a message and the field keeps the name it had.
void TestSettingsDialog::unusableTessaryNameRefused()
{
    QFETCH(QString, filename);
    QFETCH(QString, message);
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(filename);
    makefile(chosen);

    Settings dialog;
    dialog.setsettings(opened("default", ""));
    dialog.show();
    QVERIFY(windowwait::exposed(&dialog));

    MessageBoxDriver boxes;
    ChooserSeen seen;
    answerchooser(seen, chosen);
    button(&dialog, "changetessary")->click();
    QVERIFY(seen.shown && seen.accepted);
    QCOMPARE(boxes.boxes.size(), 1);
    const SeenBox &box = boxes.boxes.at(0);
    QCOMPARE(box.title, QString("Tessary Extractor"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.contains(message), qPrintable(box.text));
    QCOMPARE(box.shown, box.text);
    QCOMPARE(edittext(&dialog, "tessaryname_edit"), QString("Tessary"));
    QCOMPARE(dialog.getsettings().value("tyname"), QString("Tessary"));
}

// A profile's name comes from the settings file or a file name; it shows
// as written, markup and all.
void TestSettingsDialog::profileNameShownAsText()
{
    Settings dialog;
    dialog.setsettings(opened("<b>mine</b>", "/p/mine.tycp"));
    QCOMPARE(shownText(child<QLabel>(&dialog, "colorprofilename")), QString("<b>mine</b>"));
    // A name of any length is quoted in the label, and kept whole.
    const QString longname = QString("mine").repeated(10000);
    dialog.setsettings(opened(longname, "/p/mine.tycp"));
    QCOMPARE(shownText(child<QLabel>(&dialog, "colorprofilename")), fileio::quoted(longname));
    QCOMPARE(dialog.getsettings().value("colorprofile"), longname);
}

void TestSettingsDialog::closing_data()
{
    QTest::addColumn<QString>("closer");
    QTest::addColumn<bool>("saved");

    QTest::newRow("Exit") << "cancelbutton" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("Save and Exit") << "savebutton" << true;
}

void TestSettingsDialog::closing()
{
    QFETCH(QString, closer);
    QFETCH(bool, saved);

    Settings dialog;
    dialog.setsettings(opened("default", ""));
    dialog.setModal(true);
    modaldialog::answer<Settings>([closer](Settings *shown) {
        if (closer == "escape")
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            button(shown, qPrintable(closer))->click();
    });
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.saved, saved);
}

void TestSettingsDialog::leavingWithoutSavingKeepsAll_data()
{
    QTest::addColumn<QString>("closer");
    QTest::newRow("Exit") << "cancelbutton";
    QTest::newRow("Escape") << "escape";
}

void TestSettingsDialog::leavingWithoutSavingKeepsAll()
{
    QFETCH(QString, closer);

    MainWindow window;
    auto *status = child<QLabel>(&window, "statuslabel");
    auto *skinname = child<QLineEdit>(&window, "lineEdit");
    const SettingsMap settings = window.settings;
    const QByteArray file = testsupport::readFile(settingsfile());
    const QString statustext = status->text();

    runsettings(window, [](Settings *dialog) {
        radio(dialog, "colordefault_radio")->click();
        dialog->findChild<QLineEdit *>("tessaryname_edit")->setText("Elsewhere");
    }, closer);

    QCOMPARE(window.settings, settings);
    QCOMPARE(testsupport::readFile(settingsfile()), file);
    QCOMPARE(status->text(), statustext);
    QCOMPARE(skinname->text(), QString("My Skin"));
    QCOMPARE(window.tyname, QString("Tessary"));
}

void TestSettingsDialog::savingWithoutChanges()
{
    MainWindow window;
    const QString colorprofile = window.colorprofile;
    const QString colorprofilepath = window.colorprofilepath;
    const QString projectpath = window.projectpath;
    QFile::remove(settingsfile());

    runsettings(window, [](Settings *) {}, "savebutton");

    // Only the dialog's keys are left in the map; the last-used profile's
    // path is the window's to add.
    QCOMPARE(window.settings,
             (SettingsMap{{"qrnfolder", hostfolder()}, {"skinname", "My Skin"}, {"tyname", "Tessary"},
                          {"colorprofile", "last_used"},
                          {"colorprofilepath", profilesdir() + "/last_used.tycp"}}));
    // The file is written at once, the other keys from the window's state.
    const QByteArray file = testsupport::readFile(settingsfile());
    QVERIFY(file.startsWith(("qrnfolder," + hostfolder() + "\r\ncolorprofile,last_used\r\n").toUtf8()));
    QVERIFY(file.contains(("projectpath," + projectpath + "\r\n").toUtf8()));
    QVERIFY(file.contains("maintab,0\r\n"));
    QVERIFY(file.contains("browseroption,0\r\n"));
    // The chosen profile only takes effect at the next start.
    QCOMPARE(window.colorprofile, colorprofile);
    QCOMPARE(window.colorprofilepath, colorprofilepath);
    QCOMPARE(window.projectpath, projectpath);
}

void TestSettingsDialog::savingRefreshesStatusLine_data()
{
    QTest::addColumn<bool>("withzip");
    QTest::addColumn<bool>("withhostsettings");
    QTest::addColumn<QString>("status");

    QTest::newRow("complete host") << true << true << "";
    QTest::newRow("no host settings") << true << false << hostsettingsmissing;
    QTest::newRow("no Tessary zip") << false << true << "!!! <a href=";
}

void TestSettingsDialog::savingRefreshesStatusLine()
{
    QFETCH(bool, withzip);
    QFETCH(bool, withhostsettings);
    QFETCH(QString, status);

    const QString host = documents() + "/New Host";
    QDir(host).removeRecursively();
    // The Tessary zip is chosen from outside the host, under its own name.
    const QString chosen = documents() + "/downloads/Tessary Dark.zip";
    makefile(chosen);
    if (withzip)
        makefile(host + "/Skins/Tessary Dark.zip");
    if (withhostsettings)
        makefile(host + "/settings.xml");
    QVERIFY(QDir().mkpath(host));

    MainWindow window;
    auto *statuslabel = child<QLabel>(&window, "statuslabel");
    QVERIFY(!statuslabel->text().isEmpty());
    // The new host's settings file, which Default now reads, is no XML.
    MessageBoxDriver refused;
    runsettings(window, [&](Settings *dialog) {
        ChooserSeen folder, zip;
        answerchooser(folder, host);
        button(dialog, "changeqrnfolder")->click();
        answerchooser(zip, chosen);
        button(dialog, "changetessary")->click();
        QVERIFY(folder.accepted && zip.accepted);
    }, "savebutton");

    QCOMPARE(window.settings.value("qrnfolder"), host);
    QCOMPARE(window.settings.value("tyname"), QString("Tessary Dark"));
    // The skin writer reads the Tessary name from the model.
    QCOMPARE(window.tyname, QString("Tessary Dark"));
    QCOMPARE(window.tessaryzippath(), host + "/Skins/Tessary Dark.zip");
    QVERIFY(testsupport::readFile(settingsfile()).contains("tyname,Tessary Dark\r\n"));
    if (status.isEmpty())
        QCOMPARE(statuslabel->text(), status);
    else
        QVERIFY2(statuslabel->text().startsWith(status), qPrintable(statuslabel->text()));
    // Only the chosen Tessary name is looked for.
    QCOMPARE(QFileInfo::exists(host + "/Skins/Tessary.zip"), false);
}

void TestSettingsDialog::savingInstallsTessaryIntoNewHost_data()
{
    QTest::addColumn<bool>("skinsfolder");
    QTest::addColumn<QByteArray>("zip");       // a Tessary zip there before, or none
    QTest::addColumn<bool>("installed");
    QTest::newRow("skins folder without the skin") << true << QByteArray() << true;
    QTest::newRow("skin there already") << true << QByteArray("the host's own copy") << false;
    QTest::newRow("no skins folder") << false << QByteArray() << false;
}

// A host folder chosen in Settings gets the built-in Tessary skin at once,
// as one found at start-up does, so a skin can be made without a restart;
// a Tessary zip that is there already is never replaced.
void TestSettingsDialog::savingInstallsTessaryIntoNewHost()
{
    QFETCH(bool, skinsfolder);
    QFETCH(QByteArray, zip);
    QFETCH(bool, installed);
    const QString host = documents() + "/New Host";
    QDir(host).removeRecursively();
    makefile(host + "/settings.xml");
    if (skinsfolder)
        QVERIFY(QDir().mkpath(host + "/Skins"));
    const QString tessary = host + "/Skins/Tessary.zip";
    if (!zip.isEmpty())
        QVERIFY(testsupport::writeFile(tessary, zip));

    MainWindow window;
    MessageBoxDriver refused;
    savehostfolder(window, host);

    QCOMPARE(window.tessaryzippath(), tessary);
    if (installed) {
        QCOMPARE(testsupport::readFile(tessary), testsupport::readFile("://Resources/Tessary.zip"));
        QVERIFY(QFileInfo(tessary).isWritable());
        QCOMPARE(child<QLabel>(&window, "statuslabel")->text(), QString());
    } else if (!zip.isEmpty()) {
        QCOMPARE(testsupport::readFile(tessary), zip);
    } else {
        QVERIFY(!QFileInfo::exists(tessary));
        QVERIFY(child<QLabel>(&window, "statuslabel")->text().startsWith("!!! <a href="));
    }
}

void TestSettingsDialog::savingKeepsTypedSkinName()
{
    MainWindow window;
    auto *skinname = child<QLineEdit>(&window, "lineEdit");
    // Typed, but the field has not finished editing yet.
    skinname->setText("Typed Name");

    runsettings(window, [](Settings *) {}, "savebutton");

    QCOMPARE(skinname->text(), QString("Typed Name"));
    QCOMPARE(window.settings.value("skinname"), QString("Typed Name"));
    QVERIFY(testsupport::readFile(settingsfile()).contains("skinname,Typed Name\r\n"));
}

// A host's settings whose first zone stands at x.
// The skin overview as drawn: each zone's box and label.
QStringList drawnskin(MainWindow &window)
{
    QStringList drawn;
    for (QGraphicsItem *item : window.scene_skin->items(Qt::AscendingOrder)) {
        const QRectF box = item->sceneBoundingRect();
        const QString where = QString("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
        if (auto *label = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            drawn << "zone " + label->text() + " " + where;
        else if (auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item))
            drawn << "shape " + shape->brush().color().name() + " " + where;
    }
    return drawn;
}

// The Tessary layout of a project or host file.
QStringList layoutof(const QString &file)
{
    QDomDocument document;
    if (!document.setContent(testsupport::readFile(file)))
        qWarning("%s does not parse", qPrintable(file));
    return placementlines(document.elementsByTagName("window").item(0).toElement());
}

// The layout Save As writes of the window's current project.
QStringList savedlayout(MainWindow &window)
{
    const QString out = documents() + "/elsewhere/out.xml";
    QFile::remove(out);
    MessageBoxDriver driver;
    FileDialogDriver pick(out);
    child<QAction>(&window, "projectsaveas")->trigger();
    if (driver.boxes.size() != 1 || !driver.boxes.at(0).text.contains("has been saved"))
        qWarning("Save As did not save: %s", qPrintable(driver.boxes.value(0).text));
    return layoutof(out);
}

QByteArray hostwithzone(int x)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n <skins>\n  <skinWindows>\n"
           "   <window name=\"Tessary:skin\"><idx4 visible=\"yes\" x=\"" + QByteArray::number(x)
           + "\" y=\"20\" width=\"30\" height=\"40\"/></window>\n  </skinWindows>\n </skins>\n</settings>\n";
}

void TestSettingsDialog::defaultProjectFollowsHostFolder_data()
{
    // "default", "demo", "saved" (a project file), "hostfile" (the old host's
    // settings loaded), "newhostfile" (the new host's settings loaded),
    // "newhostbackup" (a copy beside them) or "saveddefault" (a project file
    // saved as "Default")
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("restart");        // the tool started again before the host folder moves
    QTest::addColumn<QByteArray>("newhost");  // the new host's settings file; empty: none
    QTest::addColumn<QString>("reason");      // why the new host's file is refused, or empty
    QTest::newRow("Default, a new host with its own layout") << "default" << false << hostwithzone(500) << QString();
    QTest::newRow("Default, a new host that has not saved its settings")
        << "default" << false << QByteArray() << QString();
    QTest::newRow("Default, a new host's settings cut short")
        << "default" << false << hostwithzone(500).left(60)
        << " is not well-formed XML: unexpected end of file (line 4, column 2).";
    QTest::newRow("Demo 1") << "demo" << false << hostwithzone(500) << QString();
    QTest::newRow("a saved project") << "saved" << false << hostwithzone(500) << QString();
    QTest::newRow("a saved project named Default") << "saveddefault" << false << hostwithzone(500) << QString();
    // Loaded to carry its layout to the new host.
    QTest::newRow("the old host's settings loaded as a project")
        << "hostfile" << false << hostwithzone(500) << QString();
    // A start marks it as the host's own, and greys Apply, until the move.
    QTest::newRow("the old host's settings loaded, the tool started again")
        << "hostfile" << true << hostwithzone(500) << QString();
    QTest::newRow("the new host's settings loaded as a project")
        << "newhostfile" << false << hostwithzone(500) << QString();
    QTest::newRow("a copy beside the new host's settings loaded")
        << "newhostbackup" << false << hostwithzone(500) << QString();
}

// The Default project is the host's settings file: another host folder
// saved in Settings makes its settings file the current project at once,
// read and drawn as Project > Default reads and draws it, and at every
// start after. A demo or a project file, even the old host's settings
// loaded with Load Project, stays the current project, marked as a start
// marks it: Default checked and Apply greyed exactly when its file is now
// the host's settings file.
void TestSettingsDialog::defaultProjectFollowsHostFolder()
{
    QFETCH(QString, current);
    QFETCH(bool, restart);
    QFETCH(QByteArray, newhost);
    QFETCH(QString, reason);
    const QString oldfile = hostfolder() + "/settings.xml";
    QVERIFY(testsupport::writeFile(oldfile, hostwithzone(10)));
    const QString host = documents() + "/New Host";
    QDir(host).removeRecursively();
    QDir(documents() + "/elsewhere").removeRecursively();
    QVERIFY(QDir().mkpath(host + "/Skins"));
    const QString newfile = host + "/settings.xml";
    if (!newhost.isEmpty())
        QVERIFY(testsupport::writeFile(newfile, newhost));
    const QString backup = host + "/settings.xml.bak";
    QVERIFY(testsupport::writeFile(backup, hostwithzone(700)));
    const QString saved = documents() + "/elsewhere/saved.xml";
    QVERIFY(testsupport::writeFile(saved, hostwithzone(900)));
    const QString saveddefault = documents() + "/elsewhere/Default.xml";
    const QMap<QString, QString> loaded{{"saved", saved}, {"hostfile", oldfile}, {"newhostfile", newfile},
                                        {"newhostbackup", backup}, {"saveddefault", saveddefault}};
    const QMap<QString, int> firstzone{{"default", 10}, {"saved", 900}, {"hostfile", 10},
                                       {"newhostfile", 500}, {"newhostbackup", 700}};
    const bool follows = current == "default";

    QString projectpath;
    QString projectname;
    QString title;
    QList<QList<int>> zones;
    bool hostsown = false;
    {
        auto window = std::make_unique<MainWindow>();
        if (current == "demo") {
            child<QAction>(window.get(), "loaddemo1project")->trigger();
        } else if (current == "default") {
            child<QAction>(window.get(), "loaddefaultproject")->trigger();
        } else {
            if (current == "saveddefault") {
                // Save As "Default" gives Default.xml, a project named Default.
                child<QAction>(window.get(), "loaddemo1project")->trigger();
                MessageBoxDriver told;
                FileDialogDriver save(documents() + "/elsewhere/Default");
                child<QAction>(window.get(), "projectsaveas")->trigger();
                QVERIFY(QFileInfo::exists(saveddefault));
            }
            FileDialogDriver load(loaded.value(current));
            child<QAction>(window.get(), "loadproject")->trigger();
            QCOMPARE(window->projectpath, loaded.value(current));
        }
        if (restart) {
            window.reset();
            window = std::make_unique<MainWindow>();
            // The old host's own file, as a start sees it.
            QVERIFY(child<QAction>(window.get(), "loaddefaultproject")->isChecked());
            QVERIFY(!child<QAction>(window.get(), "actionDefault")->isEnabled());
        }
        if (firstzone.contains(current))
            QCOMPARE(window->zones.at(0).value(1), firstzone.value(current));
        const QString before = window->projectpath;
        const QString beforename = window->projectname;
        const QString beforetitle = window->windowTitle();
        const QList<QList<int>> beforezones = window->zones;
        const QStringList beforedrawn = drawnskin(*window);

        QList<SeenBox> boxes;
        {
            MessageBoxDriver driver;
            savehostfolder(*window, host);
            boxes = driver.boxes;
        }
        projectpath = window->projectpath;
        projectname = window->projectname;
        title = window->windowTitle();
        zones = window->zones;
        hostsown = projectpath == newfile;
        QCOMPARE(child<QAction>(window.get(), "loaddefaultproject")->isChecked(), hostsown);
        QCOMPARE(child<QAction>(window.get(), "actionDefault")->isEnabled(), !hostsown);
        if (!follows) {
            QCOMPARE(boxes.size(), 0);
            QCOMPARE(projectpath, before);
            QCOMPARE(projectname, beforename);
            QCOMPARE(title, beforetitle);
            QCOMPARE(zones, beforezones);
            QCOMPARE(drawnskin(*window), beforedrawn);
            if (current == "hostfile") {
                QCOMPARE(savedlayout(*window), layoutof(oldfile));
                // Apply carries the loaded layout into the new host.
                MessageBoxDriver apply({QMessageBox::Yes});
                child<QAction>(window.get(), "actionDefault")->trigger();
                QCOMPARE(apply.boxes.size(), 2);
                QCOMPARE(apply.boxes.at(1).text, QString("Project settings loaded to Quorvelin Settings"));
                QCOMPARE(layoutof(newfile), layoutof(oldfile));
            }
        } else {
            QCOMPARE(projectpath, newfile);
            QCOMPARE(projectname, QString("Default"));
            QCOMPARE(title, QString("Tessary Extractor - Default (from Quorvelin settings)"));
            if (!reason.isEmpty()) {
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(boxes.at(0).text, "Project Default could not be read.\n" + newfile + reason
                                                      + "\nIts zones are not drawn: Reload reads it again.");
                for (const QList<int> &zone : zones)
                    QCOMPARE(zone.value(0), 0);
                QCOMPARE(drawnskin(*window).filter("zone").size(), 0);
            } else {
                QCOMPARE(boxes.size(), 0);
                if (newhost.isEmpty())
                    QCOMPARE(child<QLabel>(window.get(), "statuslabel")->text(), hostsettingsmissing);
                // What Project > Default shows of the new host.
                const QStringList drawn = drawnskin(*window);
                child<QAction>(window.get(), "loaddefaultproject")->trigger();
                QCOMPARE(zones, window->zones);
                QCOMPARE(drawn, drawnskin(*window));
                QCOMPARE(zones.at(0).value(1), newhost.isEmpty() ? 0 : 500);
            }
        }
    }
    // The next start reads the same file, marks it as the move did, and
    // tells only what it told; it titles a project by its name.
    auto driver = std::make_unique<MessageBoxDriver>();
    MainWindow window;
    window.show();
    QCOMPARE(window.projectpath, projectpath);
    QCOMPARE(window.projectname, projectname);
    QCOMPARE(window.windowTitle(), projectname == "Default" ? "Tessary Extractor - Default (from Quorvelin settings)"
                                                            : "Tessary Extractor - " + projectname);
    QCOMPARE(window.zones, zones);
    QCOMPARE(child<QAction>(&window, "loaddefaultproject")->isChecked(), hostsown);
    QCOMPARE(child<QAction>(&window, "actionDefault")->isEnabled(), !hostsown);
    QVERIFY(windowwait::placedworkdone(&window));
    QCOMPARE(driver->boxes.size(), reason.isEmpty() ? 0 : 1);
    driver.reset();
    if (current == "hostfile")
        QCOMPARE(savedlayout(window), layoutof(oldfile));
}

void TestSettingsDialog::keepingHostFolderReadsNothing_data()
{
    QTest::addColumn<QByteArray>("atstart");   // the host's settings as the tool starts
    QTest::addColumn<QByteArray>("later");     // the same when Settings is saved
    QTest::addColumn<bool>("loaded");          // picked with Load Project, not Project > Default
    QTest::newRow("read, changed since") << hostwithzone(10) << hostwithzone(500) << false;
    QTest::newRow("refused, still refused") << hostwithzone(10).left(60) << hostwithzone(10).left(60) << false;
    QTest::newRow("refused, mended since") << hostwithzone(10).left(60) << hostwithzone(500) << false;
    QTest::newRow("loaded as a project, changed since") << hostwithzone(10) << hostwithzone(500) << true;
}

// A Settings save that keeps the host folder leaves the current project as
// it is: its file is not read again (Reload does that), its marks stay and
// nothing is told.
void TestSettingsDialog::keepingHostFolderReadsNothing()
{
    QFETCH(QByteArray, atstart);
    QFETCH(QByteArray, later);
    QFETCH(bool, loaded);
    const QString hostfile = hostfolder() + "/settings.xml";
    QVERIFY(testsupport::writeFile(hostfile, atstart));
    MainWindow window;
    {
        // Answers the start's box of refused settings, and is gone before
        // the Settings save: it would take a box from the driver there.
        MessageBoxDriver startup;
        window.show();
        QVERIFY(windowwait::placedworkdone(&window));
    }
    if (loaded) {
        FileDialogDriver load(hostfile);
        child<QAction>(&window, "loadproject")->trigger();
        QCOMPARE(window.projectname, QString("settings"));
    }
    QCOMPARE(window.projectpath, hostfile);
    const QString title = window.windowTitle();
    const QList<QList<int>> zones = window.zones;
    const QStringList drawn = drawnskin(window);
    QVERIFY(testsupport::writeFile(hostfile, later));

    MessageBoxDriver driver;
    runsettings(window, [](Settings *) {}, "savebutton");
    QCOMPARE(driver.boxes.size(), 0);
    QCOMPARE(window.projectpath, hostfile);
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.zones, zones);
    QCOMPARE(drawnskin(window), drawn);
    // As Load Project left them, or as Project > Default.
    QCOMPARE(child<QAction>(&window, "loaddefaultproject")->isChecked(), !loaded);
    QCOMPARE(child<QAction>(&window, "actionDefault")->isEnabled(), loaded);
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_gui_settingsdialog.moc"
