/*
 * The main window of the tool. The constructor derives its folders, builds the form, prepares the
 * work folder and loads settings.tyx into the settings map. That map, the colour profile and the
 * current project's zones drive the form and previews. At destruction the colours and settings are
 * written back, with window-state keys such as the tab pages and radio choices taken from the form
 * rather than the map. Create Skin checks the name and install, then runs a CreateSkinJob whose
 * steps call back into a SkinWriter built lazily per run, with the form disabled and any close
 * held until the result is answered.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStandardPaths>

#include "app/createskinjob.h"
#include "app/displayoptions.h"
#include "app/formscale.h"
#include "app/messagebox.h"
#include "app/outofmemory.h"
#include "app/projectfile.h"
#include "app/statusrules.h"
#include "app/toolsettings.h"
#include "app/whenplaced.h"
#include "app/workfolders.h"
#include "app/zonecontrols.h"
#include "colours/profileactions.h"
#include "fileio/fileio.h"
#include "fileio/quoted.h"
#include "skinmodel/hostrecord.h"
#include "skinmodel/zones.h"
#include "colours/swatch.h"
#include "writer/skinwriter.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), apptitle(QStringLiteral("Tessary Extractor"))
{
    // Every work, profile and project folder hangs off the user's documents folder.
    documentsdir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    workdir = documentsdir + "/TYX";
    resourcesdir = QStringLiteral("://Resources");
    profilesdir = workdir + "/profiles";
    projectsdir = workdir + "/projects";
    settingsfilename = QStringLiteral("/settings.xml");

    ui = new Ui::MainWindow;
    ui->setupUi(this);
    formscale::pinfonts(this);
    statusBar()->setSizeGripEnabled(false);
    // These show names from the settings, profiles and the Tessary skin,
    // which must show as written, never as markup.
    for (QLabel *label : {ui->colorprofile_label, ui->statusbar, ui->statusbar_2})
        label->setTextFormat(Qt::PlainText);

    // Leftovers are removed before the folders are made, so a start begins from a known state.
    workfolders::removeleftovers(workdir);
    workfolders::create(workdir);

    // Without a primary screen the screen size keeps its prior values, and the skin size follows
    // it either way.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        screenwidth = screen->geometry().width();
        screenheight = screen->geometry().height();
    }
    skinwidth = int(screenwidth);
    skinheight = int(screenheight);

    // The scenes must exist before loadsettings, which ends by drawing into them.
    initscenes();
    loadsettings();
    // This comes after loadsettings because the zip's path is built from the host folder and
    // Tessary name read there; setstatusline below then sees the result of the copy.
    installtessaryskin();

    ui->colordisablegradience->setChecked(disablegradience);
    setWindowTitle(statusrules::windowtitle(apptitle, projectname));
    ui->colorprofile_label->setText(profilelabeltext(colorprofile));
    setstartmarks();
    ui->lineEdit->setText(settings.value("skinname"));

    // Unlike the labels made plain above, the status line is read as markup, and its links open in
    // the system browser.
    ui->statuslabel->setTextFormat(Qt::RichText);
    ui->statuslabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                             | Qt::LinksAccessibleByKeyboard);
    ui->statuslabel->setOpenExternalLinks(true);
    setstatusline();

    packx = 0;
    packy = 0;
    packbottom = 0;
}

MainWindow::~MainWindow()
{
    // The colours in use become the next start's colours.
    savecolors(profilesdir + "/last_used.tycp");
    // The settings written here merge the map with the window's state, as savesettings describes.
    savesettings();
    workfolders::removescratch(workdir);
    delete ui;
}

QString MainWindow::hostfolder() const
{
    // The host folder is stored under the key qrnfolder; every host path in this window is built
    // from it.
    return settings.value("qrnfolder");
}

QString MainWindow::tessaryzippath() const
{
    // For example, a host folder /h and a tyname of Tessary give /h/Skins/Tessary.zip.
    return hostfolder() + "/Skins/" + settings.value("tyname") + ".zip";
}

int MainWindow::checsetting(const QString &setting, const QString &splitter) const
{
    // The path passed is the host's settings file, so the count comes from the host's own
    // settings.
    return ::checsetting(hostfolder() + settingsfilename, setting, splitter);
}

void MainWindow::installtessaryskin()
{
    // A failed copy (no skins folder, say) shows in the status line.
    workfolders::installmissing(resourcesdir + "/Tessary.zip", tessaryzippath());
}

std::array<QAction *, 4> MainWindow::projectmarks() const
{
    return {ui->loaddefaultproject, ui->loaddemo1project, ui->loaddemo2project, ui->loaddemo3project};
}

void MainWindow::setstartmarks()
{
    // setprojectmarks only ever checks marks, so all four are cleared first.
    for (QAction *mark : projectmarks())
        mark->setChecked(false);
    // Apply is enabled first so that only the Default project, checked below, can grey it again.
    ui->actionDefault->setEnabled(true);
    setprojectmarks();
}

void MainWindow::setprojectmarks()
{
    // Each comparison is on the full path, so a demo copied elsewhere gets no mark.
    if (projectpath == hostfolder() + settingsfilename) {
        ui->loaddefaultproject->setChecked(true);
        ui->actionDefault->setEnabled(false);
    }
    if (projectpath == resourcesdir + "/Demo 1.xml")
        ui->loaddemo1project->setChecked(true);
    if (projectpath == resourcesdir + "/Demo 2.xml")
        ui->loaddemo2project->setChecked(true);
    if (projectpath == resourcesdir + "/Demo 3.xml")
        ui->loaddemo3project->setChecked(true);
}

void MainWindow::setstatusline()
{
    // The text depends on whether the Tessary zip and the host's settings file exist, and on the
    // Tessary name.
    ui->statuslabel->setText(statusrules::statustext(QFile::exists(tessaryzippath()),
                                                     QFile::exists(hostfolder() + settingsfilename),
                                                     settings.value("tyname")));
}

// Skin name field

void MainWindow::on_lineEdit_textChanged()
{
    // The button's style follows every keystroke; the name enters the settings map only when
    // editing finishes.
    ui->dothejob->setStyleSheet(statusrules::createbuttonstyle(ui->lineEdit->text()));
}

void MainWindow::on_lineEdit_editingFinished()
{
    settings.insert("skinname", ui->lineEdit->text());
}

// Tool settings

QVector<QTabWidget *> MainWindow::settingstabs() const
{
    // In the order of toolsettings::tabkeys().
    return {ui->tabWidget, ui->tab_buttons, ui->tab_drops, ui->tab_faders, ui->tab_jogs,
            ui->tab_vus, ui->tab_waves, ui->tab_texts, ui->tab_knobs};
}

void MainWindow::initsettings()
{
    const toolsettings::Entries entries = toolsettings::defaults(documentsdir, profilesdir);
    // The map is cleared so that no key from an earlier state outlives the defaults.
    settings.clear();
    for (const auto &entry : entries)
        settings.insert(entry.first, entry.second);
    // The defaults are written at once, so the next start finds the file.
    toolsettings::write(workdir + "/settings.tyx", entries);
}

void MainWindow::loadsettings()
{
    const QString file = workdir + "/settings.tyx";
    // The file's keys overwrite the map's; keys it lacks are added by fillmissing after either
    // branch.
    if (QFile::exists(file)) {
        const toolsettings::SettingsMap read = toolsettings::read(file);
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            settings.insert(it.key(), it.value());
    } else {
        initsettings();
    }
    toolsettings::fillmissing(settings, documentsdir);
    toolsettings::followhostfolder(settings);
    // The Tessary name is cached here; a Create Skin run replaces it with the name it used.
    tyname = settings.value("tyname");

    const QVector<QTabWidget *> tabs = settingstabs();
    const QStringList &tabkeys = toolsettings::tabkeys();
    // The loop stops at the shorter of the two lists, so a tab without a key, or a key without a
    // tab, is skipped.
    for (int i = 0; i < tabs.size() && i < tabkeys.size(); ++i) {
        // A value that is not a number reads as 0, the first page; a stored 5 on a tab of four
        // pages fails the check below and changes nothing.
        const int index = settings.value(tabkeys.at(i)).toInt();
        // A page the form does not have leaves the tab where the form opened it.
        if (index >= 0 && index < tabs.at(i)->count())
            tabs.at(i)->setCurrentIndex(index);
    }

    setbrowserradio(settings.value("browseroption"));
    seticonradio(settings.value("iconoption"));

    projectpath = settings.value("projectpath");
    projectname = settings.value("projectname");
    disablegradience = settings.value("gradience").toInt() == 1;

    const QString profilepath = settings.value("colorprofilepath");
    // A folder or a file it may not read counts as no profile, as a missing
    // file does: the built-in default stands in.
    if (fileio::isreadablefile(profilepath)) {
        colorprofilepath = profilepath;
        colorprofile = settings.value("colorprofile");
    } else {
        colorprofilepath = resourcesdir + "/default.tycp";
        colorprofile = QStringLiteral("default");
    }

    // The profile must load before initcolors paints the swatches from it, and both, with the
    // project's zones, before drawscenes.
    loadcolorprofile(colorprofilepath);
    initcolors();
    readstartproject();
    drawscenes();

    ui->colorprofile_label->setText(profilelabeltext(colorprofile));
    // A missing name counts the same as the built-in default.
    ui->loaddefaultcolorprofile->setChecked(colorprofile.isEmpty() || colorprofile == "default");
}

void MainWindow::readstartproject()
{
    // Told over the window: before the window manager has placed it, the
    // box would open where the window is not.
    const QString problem = readcurrentproject();
    if (!problem.isEmpty())
        whenplaced::call(this, [this, problem] {
            messagebox::warning(this, apptitle, problem);
        });
}

QString MainWindow::readcurrentproject()
{
    // A project that is gone, that the tool refuses, or that there is not
    // memory enough for leaves the zones off; Reload reads it again. A host
    // that has not saved its settings yet is told by the status line alone.
    HostRecord record;
    fileio::XmlRead read;
    QString problem;
    // The read runs under outofmemory::run; if memory runs out, the record is reset so that
    // nothing half read reaches showzones.
    if (!outofmemory::run([&] { read = projectfile::readrecord(projectpath, &record); })) {
        record = HostRecord();
        problem = outofmemory::text("read the project " + fileio::quoted(projectname));
    } else if (projectfile::refused(read)
               && !(read.problem == fileio::XmlProblem::Missing && projectpath == hostfolder() + settingsfilename)) {
        // A refused file is told, except a host settings file that is missing while it is the
        // current project.
        problem = projectfile::unreadtext(projectname, read, projectpath);
    }
    // This is always called, with an empty record after a failure, so the zones of a project that
    // could not be read are switched off.
    showzones(record);
    // An empty string means the project read well, and callers show no box.
    if (problem.isEmpty())
        return problem;
    return problem + "\nIts zones are not drawn: Reload reads it again.";
}

void MainWindow::savesettings()
{
    // A copy is used so the window's state never changes the live map.
    toolsettings::SettingsMap values = settings;
    // These keys follow the window's state, not the map.
    values.insert("projectname", projectname);
    values.insert("projectpath", projectpath);
    values.insert("gradience", disablegradience ? "1" : "0");
    const QVector<QTabWidget *> tabs = settingstabs();
    const QStringList &tabkeys = toolsettings::tabkeys();
    // The same bound as in loadsettings: only paired tabs and keys are saved.
    for (int i = 0; i < tabs.size() && i < tabkeys.size(); ++i)
        values.insert(tabkeys.at(i), QString::number(tabs.at(i)->currentIndex()));
    values.insert("browseroption", QString::number(browserradio()));
    values.insert("iconoption", QString::number(iconradio()));

    // The keys are written in saveorder's order.
    toolsettings::write(workdir + "/settings.tyx",
                        toolsettings::ordered(toolsettings::saveorder(), values));
}

// Browser tab options

void MainWindow::setbrowserradio(const QString &index)
{
    QRadioButton *const buttons[] = {ui->browserdefault_radio, ui->browserdark_radio,
                                     ui->browserwhite_radio};
    // optionindex must give 0, 1 or 2, the only indexes of the three buttons.
    buttons[displayoptions::optionindex(index)]->setChecked(true);
}

void MainWindow::seticonradio(const QString &index)
{
    QRadioButton *const buttons[] = {ui->iconsdefault_radio, ui->iconsalternative_radio,
                                     ui->iconswhite_radio};
    buttons[displayoptions::optionindex(index)]->setChecked(true);
}

int MainWindow::browserradio() const
{
    // checkedoption turns the three checked states into one index, the counterpart of optionindex.
    return displayoptions::checkedoption(ui->browserdefault_radio->isChecked(),
                                         ui->browserdark_radio->isChecked(),
                                         ui->browserwhite_radio->isChecked());
}

int MainWindow::iconradio() const
{
    return displayoptions::checkedoption(ui->iconsdefault_radio->isChecked(),
                                         ui->iconsalternative_radio->isChecked(),
                                         ui->iconswhite_radio->isChecked());
}

QString MainWindow::getbrowserimage() const
{
    // The image follows the radios on the form, not the map.
    return displayoptions::browserimagepath(browserradio(), iconradio());
}

void MainWindow::storeoption(const QString &key, const QString &value)
{
    // The map is updated at once so a later save or rebuilt writer sees the choice; only the
    // browser preview depends on it, so only that is redrawn.
    settings.insert(key, value);
    drawbrowser();
}

void MainWindow::on_browserdefault_radio_clicked() { storeoption("browseroption", "0"); }
void MainWindow::on_browserdark_radio_clicked() { storeoption("browseroption", "1"); }
void MainWindow::on_browserwhite_radio_clicked() { storeoption("browseroption", "2"); }
void MainWindow::on_iconsdefault_radio_clicked() { storeoption("iconoption", "0"); }
void MainWindow::on_iconsalternative_radio_clicked() { storeoption("iconoption", "1"); }
void MainWindow::on_iconswhite_radio_clicked() { storeoption("iconoption", "2"); }

// Colours and zones

void MainWindow::initcolors()
{
    // Each swatch is found by its object name; the colour comes from the member the table entry
    // points to.
    const auto paint = [this](const char *swatchname, const QColor &colour) {
        paintswatch(findChild<QLabel *>(QLatin1String(swatchname)), colour);
    };
    for (const ColourEntry &entry : colourTable())
        paint(entry.swatch, this->*entry.colour);
    // The shared fader-lines colour has a second swatch, on the right deck's page.
#define TYX_PAINT_EXTRA_SWATCH(member, key, family, scope, role, partner, swatch, ...) paint(#swatch, member);
    // The macro expands to one paint call per extra row, by swatch name and member.
    TYX_COLOUR_EXTRA_EDITOR_ROWS(TYX_PAINT_EXTRA_SWATCH)
#undef TYX_PAINT_EXTRA_SWATCH
}

void MainWindow::initzones(const QString &name)
{
    showzones(HostRecord(name));
}

void MainWindow::showzones(const HostRecord &record)
{
    // The record fills the model's zones; zonesinfile then decides which rows of zone widgets may
    // be edited.
    SkinModel::initzones(record);
    const QVector<bool> enabled = zonecontrols::enabledrows(zonesinfile);
    const QVector<QStringList> &rows = zonecontrols::widgetnames();
    // A row is enabled or disabled as a whole, and names with no widget on the form are skipped.
    for (int row = 0; row < rows.size() && row < enabled.size(); ++row) {
        for (const QString &widgetname : rows.at(row)) {
            if (QWidget *widget = findChild<QWidget *>(widgetname))
                widget->setEnabled(enabled.at(row));
        }
    }
}

// Previews

void MainWindow::initscenes()
{
    createscenes(this);
}

void MainWindow::drawscenes()
{
    // Backgrounds are painted first so the previews drawn next stand on the current skin colour.
    paintbackgrounds(skinback);
    drawpreviews(false);
}

void MainWindow::drawbrowser()
{
    drawbrowserpicture(scene_browser, getbrowserimage());
}

void MainWindow::drawskin()
{
    // The overview takes copies of the zone and size members, so drawing it cannot change the
    // model.
    SkinOverview overview;
    overview.zones = zones;
    overview.skinwidth = skinwidth;
    overview.skinheight = skinheight;
    overview.screenwidth = screenwidth;
    overview.topbar = topbar;
    overview.zoneborder = zoneborder;
    // The eight zone fills are listed in zone order, one through eight.
    overview.zonefills = {zoneback, zone2back, zone3back, zone4back,
                          zone5back, zone6back, zone7back, zone8back};
    drawskinoverview(scene_skin, overview);
}

// The create-skin job

void MainWindow::on_dothejob_clicked()
{
    using namespace createskinjob;
    const QString skinname = ui->lineEdit->text();
    // Each check up to the overwrite question ends the click before the job starts, so none of
    // them has to undo setjobrunning.
    if (skinname.isEmpty()) {
        messagebox::warning(this, apptitle, nonametext());
        return;
    }
    const QString tessary = settings.value("tyname");
    // The longest zip name in the host folder bounds how long a new name may be.
    const int longest = longestzipname(hostfolder());
    const NameProblem problem = checkskinname(skinname, tessary, longest);
    if (problem != NameProblem::None) {
        messagebox::warning(this, apptitle, refusednametext(problem, skinname, tessary, longest));
        return;
    }

    // The job reaches the writer only through these callbacks; the first one called in a run
    // builds the writer from the form.
    CreateSkinJob job(*this, SkinJobPaths(workdir, hostfolder(), tessary, skinname),
                      {[this] { createpng(); }, [this] { return createxml(); },
                       [this](const QString &path) { return editpreview(path); },
                       [this] { return skinwriter().problem(); },
                       [this] { return skinwriter().problemsize(); },
                       [this] { return skinwriter().writeproblem(); }});
    // Events are let in only at the steps the job chooses.
    job.processevents = [] { QCoreApplication::processEvents(); };
    job.makefolders();
    if (!job.sourceinstalled()) {
        messagebox::warning(this, apptitle, notinstalledtext(tessary));
        ui->statusbar->setText(QString());
        return;
    }
    if (job.targetisfolder()) {
        messagebox::warning(this, apptitle, targetfoldertext(job.paths().targetzip));
        ui->statusbar->setText(QString());
        return;
    }
    // Only an existing target asks; answering No leaves everything as it was.
    if (job.targetexists()
        && messagebox::question(this, apptitle, overwritetext(skinname),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;

    // From here every path ends in setjobrunning(false), which re-enables the form and carries out
    // a close held meanwhile.
    setjobrunning(true);
    tyname = tessary;
    // Dropping any writer left from before makes this run read the current name and options
    // afresh.
    m_skinwriter.reset();
    const bool unpacked = job.unpack();
    // The source is checked again after unpacking; a missing one ends the run as before, but with
    // the window restored.
    if (!job.sourceinstalled()) {
        showjobresult(messagebox::warning, notinstalledtext(tessary));
        ui->statusbar->setText(QString());
        setjobrunning(false);
        return;
    }
    // The project is read only after a successful unpack; if it is refused with no reason of its
    // own, the text says that no modules were found.
    if (unpacked && !job.readproject(projectpath)) {
        const QString refusal = job.projectrefusal();
        showjobresult(messagebox::warning, refusal.isEmpty() ? nomodulestext(tessary) : refusal);
        ui->statusbar->setText(QString());
        // The tables the project filled are emptied before the run ends.
        job.emptytables();
        setjobrunning(false);
        return;
    }

    // A failed unpack is reported as an Unpack failure without building.
    const CreateSkinJob::Failure failure = unpacked ? job.build() : CreateSkinJob::Failure::Unpack;
    job.cleanup();
    // The writer is released after cleanup so the next run builds a new one.
    m_skinwriter.reset();
    // The writer's progress line is cleared before the result is shown.
    ui->statusbar_2->setText(QString());
    if (failure == CreateSkinJob::Failure::None) {
        ui->statusbar->setText(donestatustext());
        showjobresult(messagebox::information, donetext(skinname));
    } else {
        showjobresult(messagebox::warning, job.failuretext(failure));
    }
    ui->statusbar->setText(QString());
    setjobrunning(false);
}

void MainWindow::showjobresult(ResultBox box, const QString &text)
{
    // The job lets events in only at a few steps, so a close the window
    // manager asked for since then may still wait in the queue. The box's
    // own loop would take it in while the box blocks this window, and Qt
    // drops a close for a blocked window; taken in now, it is held like any
    // close during the job and carried out once the box is answered. All
    // events, as the job's own steps let in: Qt's X11 platform counts the
    // window manager's close as user input, and the disabled form ignores
    // the rest.
    QCoreApplication::processEvents();
    // The box is one of the messagebox functions, with an Ok button only.
    box(this, apptitle, text);
}

void MainWindow::setjobrunning(bool running)
{
    m_jobrunning = running;
    // Only the central widget, menu bar and toolbar are disabled, not the window, so a close still
    // reaches closeEvent and is held.
    ui->centralWidget->setDisabled(running);
    menuBar()->setDisabled(running);
    ui->mainToolBar->setDisabled(running);
    if (running)
        ui->statusbar->setText(createskinjob::inprocesstext());
    // Every run ends here after its last message was answered: a close that
    // came meanwhile is carried out now.
    if (!running && m_closeheld) {
        // The flag is cleared before close(), which now passes through closeEvent because no job
        // is running.
        m_closeheld = false;
        close();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A close during a run is remembered and ignored; setjobrunning(false) carries it out.
    if (m_jobrunning) {
        m_closeheld = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

SkinWriter &MainWindow::skinwriter()
{
    if (!m_skinwriter) {
        // The window serves as both of the writer's constructor arguments.
        m_skinwriter = std::make_unique<SkinWriter>(*this, *this);
        m_skinwriter->skinname = ui->lineEdit->text();
        static const IconOption icons[] = {IconOption::Default, IconOption::Alternative, IconOption::White};
        static const BrowserOption browsers[] = {BrowserOption::Default, BrowserOption::Dark,
                                                 BrowserOption::White};
        // The radio index is clamped to 0..2, so any value outside that range picks the nearest
        // option; -1 would give Default.
        m_skinwriter->icons = icons[qBound(0, iconradio(), 2)];
        m_skinwriter->browser = browsers[qBound(0, browserradio(), 2)];
        // The writer reports progress in the second status line; events are let in only when it
        // asks.
        m_skinwriter->progress = [this](const QString &text, bool processevents) {
            ui->statusbar_2->setText(text);
            if (processevents)
                QCoreApplication::processEvents();
        };
    }
    return *m_skinwriter;
}

void MainWindow::createpng()
{
    skinwriter().createpng();
}

bool MainWindow::createxml()
{
    return skinwriter().createxml();
}

bool MainWindow::editpreview(const QString &path)
{
    return skinwriter().editpreview(path);
}
