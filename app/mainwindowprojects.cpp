// The Project menu: choosing the current project, saving it as a project
// file, and writing it into the host's settings file.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>

#include "app/messagebox.h"
#include "app/outofmemory.h"
#include "app/projectapply.h"
#include "app/projectfile.h"
#include "app/toolsettings.h"
#include "fileio/fileio.h"
#include "fileio/quoted.h"
#include "skinmodel/hostrecord.h"

namespace {

const QString projectfilter = QStringLiteral("TY Projects (*.xml)");
const QString notapplied = QStringLiteral("\nProject was not loaded to Settings");

using projectfile::readproblem;
using projectfile::shownpath;

// The line that says why the host's file with a project in it would not
// read back as what Apply meant to write.
QString readbackproblem(const fileio::XmlRead &read, const QString &hostfile)
{
    if (!read)
        return readproblem(read, hostfile + " with this project");
    return shownpath(hostfile) + " with this project would not read back as the project applied to it.";
}

// The file picked in the Save As dialog, "" when it is cancelled. The
// dialog opens in folder, or at again, a file the user would not replace.
QString chosensavefile(QWidget *parent, const QString &folder, const QString &again)
{
    QFileDialog dialog(parent, MainWindow::tr("Save Project As.."), folder, projectfilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!again.isEmpty()) {
        dialog.setDirectory(QFileInfo(again).absolutePath());
        dialog.selectFile(QFileInfo(again).fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

// Choosing a project

bool MainWindow::readproject(const QString &name, const QString &path, HostRecord *record, bool missingtaken)
{
    fileio::XmlRead read;
    if (!outofmemory::run([&] { read = projectfile::readrecord(path, record); })) {
        *record = HostRecord();
        messagebox::warning(this, apptitle, outofmemory::text("load the project " + fileio::quoted(name)));
        return false;
    }
    if (!projectfile::refused(read) || (missingtaken && read.problem == fileio::XmlProblem::Missing))
        return true;
    messagebox::warning(this, apptitle, projectfile::unreadtext(name, read, path) + "\nProject was not loaded.");
    return false;
}

void MainWindow::chooseproject(const projectfile::ProjectChoice &choice)
{
    // Read whole before anything changes: a file the tool refuses, or one
    // there is not memory enough for, leaves the current project as it was.
    HostRecord record;
    // A host that has not saved its settings yet gives a project without
    // modules; the status line tells that the file is missing.
    if (!readproject(choice.name, choice.path, &record, /*missingtaken=*/true)) {
        // The entry was checked as it was triggered: the marks go back to
        // the project in use.
        for (QAction *mark : projectmarks())
            mark->setChecked(false);
        setprojectmarks();
        return;
    }

    takeproject(choice);
    showzones(record);
    drawskin();
}

void MainWindow::takeproject(const projectfile::ProjectChoice &choice)
{
    // The tables are filled from the project when a skin is made.
    windows.clear();
    clonevars.clear();
    groupvars.clear();
    if (choice.setsize) {
        skinwidth = choice.width;
        skinheight = choice.height;
    }
    projectpath = choice.path;
    projectname = choice.name;

    setWindowTitle(apptitle + " - " + choice.title);
    ui->actionDefault->setEnabled(choice.applicable);
    // Triggering a checked entry unchecks it; each mark is set explicitly.
    const std::array<QAction *, 4> marks = projectmarks();
    for (int i = 0; i < int(marks.size()); ++i)
        marks[i]->setChecked(i == choice.mark);
}

QString MainWindow::followhostfolder(bool moved)
{
    // The rule start-up follows. A file loaded as a project keeps its file,
    // even the old host's settings file: it was chosen as a file, perhaps
    // to carry its layout to this host.
    if (!toolsettings::isdefaultproject(projectname, projectpath) || projectpath == hostfolder() + settingsfilename) {
        // Whether the file kept is the host's own has changed with the
        // host: a start would mark it so, and grey Apply, or not.
        if (moved)
            setstartmarks();
        return QString();
    }
    // The title says Default: its file is the host's of the day, read at
    // once, as Default reads it. A file the tool refuses is the current
    // project all the same, without its zones, as at start-up.
    takeproject(projectfile::hostproject(hostfolder(), settingsfilename, screenwidth, screenheight));
    const QString problem = readcurrentproject();
    drawskin();
    return problem;
}

void MainWindow::on_loaddefaultproject_triggered()
{
    chooseproject(projectfile::hostproject(hostfolder(), settingsfilename, screenwidth, screenheight));
}

void MainWindow::on_loaddemo1project_triggered() { chooseproject(projectfile::demoproject(1, resourcesdir)); }
void MainWindow::on_loaddemo2project_triggered() { chooseproject(projectfile::demoproject(2, resourcesdir)); }
void MainWindow::on_loaddemo3project_triggered() { chooseproject(projectfile::demoproject(3, resourcesdir)); }

void MainWindow::on_loadproject_triggered()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Load a Project"), projectsdir, projectfilter);
    if (file.isEmpty())
        return;
    chooseproject(projectfile::fileproject(file));
}

// Reload: the host may have changed its settings file since it was chosen.
void MainWindow::on_pushButton_3_clicked()
{
    HostRecord record;
    if (!readproject(projectname, projectpath, &record, /*missingtaken=*/false))
        return;
    showzones(record);
    drawskin();
}

// Saving a project file

void MainWindow::on_projectsaveas_triggered()
{
    // The file written may not be the one the dialog would ask about (".xml"
    // is added here), and the host's settings file is refused before any
    // question: the one replace question is the tool's own, asked last.
    // Answering No brings the dialog back at that file, to pick another name.
    QString kept;
    for (;;) {
        const QString chosen = chosensavefile(this, projectsdir, kept);
        if (chosen.isEmpty())
            return;
        const QString target = projectfile::savedfilename(chosen);
        const QString name = projectfile::basename(target);
        // The host reads its settings file as a whole: a project saved over it
        // would lose every option of the host's and the other skins' records.
        if (fileio::writesover(target, hostfolder() + settingsfilename)) {
            messagebox::warning(this, apptitle,
                                shownpath(target) + " is Quorvelin's settings file: a project goes into it through "
                                                    "Project > Apply Project to Tessary Skin.\nProject is not saved.");
            return;
        }
        // What was written goes through a temporary file: running out of
        // memory on the way leaves every file as it was.
        bool told = true;
        if (!outofmemory::run([&] { told = saveproject(name, target); })) {
            messagebox::warning(this, apptitle, outofmemory::text("save the project " + fileio::quoted(name)));
            return;
        }
        if (told)
            return;
        kept = target;
    }
}

bool MainWindow::saveproject(const QString &name, const QString &target)
{
    projectfile::ProjectContent content;
    content.name = name;
    // The size the positions were laid out for, so that the saved file is
    // read against the same screen later (the desktop's when the project
    // has no size of its own).
    content.screenwidth = skinwidth;
    content.screenheight = skinheight;
    content.tyname = settings.value("tyname");

    // The source is read whole before the target is written: saving a
    // project file over itself rewrites it from its own content. A source
    // the tool refuses elsewhere is not saved from what was read of it.
    QDomDocument source;
    const fileio::XmlRead read = fileio::readxml(projectpath, &source);
    if (!read) {
        if (projectpath == hostfolder() + settingsfilename)
            messagebox::information(this, apptitle, "Quorvelin settings file could not be opened. Project is not saved\n"
                                                        + readproblem(read, projectpath));
        else
            messagebox::warning(this, apptitle,
                                projectfile::unreadtext(projectname, read, projectpath) + "\nProject is not saved.");
        return true;
    }
    const HostRecord record(source);
    if (record.skinwindows(content.tyname).isEmpty()) {
        messagebox::warning(this, apptitle,
                            projectfile::nolayouttext(projectname, projectpath, record, content.tyname,
                                                      "a project saved from it would hold none.\nProject is not saved."));
        return true;
    }
    if (QFileInfo::exists(target)
        && messagebox::question(this, apptitle,
                                fileio::quoted(QFileInfo(target).fileName())
                                    + " already exists.\nDo you want to replace it?",
                                QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    QString why;
    if (!projectfile::writefile(target, projectfile::projecttext(content, source), &why)) {
        messagebox::warning(this, apptitle,
                            fileio::withreason("Project " + fileio::quoted(content.name) + " could not be saved to "
                                                   + shownpath(target), why));
        return true;
    }

    messagebox::information(this, apptitle, "Project " + fileio::quoted(content.name) + " has been saved succesfully.\n"
                                                + shownpath(target));
    setWindowTitle(apptitle + " - " + fileio::quoted(content.name));
    return true;
}

// Applying a project to the host

void MainWindow::on_actionDefault_triggered()
{
    if (projectname.isEmpty())
        return;
    // What refuses the project without writing is told first: the user is
    // asked to close the host only when Apply can go ahead.
    const QString hostfile = hostfolder() + settingsfilename;
    using projectapply::Applied;
    // What the check made is written after the question while the files
    // still hold what it read.
    projectapply::Checked checked;
    Applied applied = projectapply::checkfile(projectpath, hostfile, settings.value("tyname"), screenwidth, &checked);
    if (applied.result == Applied::Done) {
        if (messagebox::question(this, apptitle,
                                 "Please make sure Quorvelin is closed.\nIf Quorvelin is currently running\n"
                                 "the Project's settings will not be applied.\n\nContinue ?",
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        applied = projectapply::applyfile(projectpath, hostfile, settings.value("tyname"), screenwidth,
                                          std::move(checked));
    }
    if (applied.projectwidth > 0)
        skinwidth = applied.projectwidth;
    switch (applied.result) {
    case Applied::Done:
        break;
    case Applied::NoHostFile:
        messagebox::information(this, apptitle, "Quorvelin Settings file was not detected." + notapplied);
        return;
    case Applied::ProjectUnread:
        messagebox::warning(this, apptitle, projectfile::unreadtext(projectname, applied.read, projectpath) + notapplied);
        return;
    case Applied::NoLayout:
        messagebox::warning(this, apptitle,
                            projectfile::nolayouttext(projectname, projectpath, HostRecord(projectpath),
                                                      settings.value("tyname"),
                                                      "applying it would empty the one in Quorvelin Settings.")
                                + notapplied);
        return;
    case Applied::HostUnread:
        messagebox::warning(this, apptitle, "Quorvelin Settings file could not be read.\n"
                                                + readproblem(applied.read, hostfile) + notapplied);
        return;
    case Applied::NotEncodable:
        messagebox::warning(this, apptitle, "Quorvelin Settings file was left as it was.\n"
                                                + shownpath(hostfile)
                                                + " with this project cannot be written in its own encoding, "
                                                + fileio::quoted(applied.read.detail) + ", which lacks characters of it." + notapplied);
        return;
    case Applied::HostOutOfBounds:
        messagebox::warning(this, apptitle, "Quorvelin Settings file was left as it was.\n"
                                                + readproblem(applied.read, hostfile + " with this project")
                                                + notapplied);
        return;
    case Applied::OutOfMemory:
        messagebox::warning(this, apptitle, "Quorvelin Settings file was left as it was.\n"
                                                + outofmemory::text("apply the project") + notapplied);
        return;
    case Applied::Nested:
        messagebox::warning(this, apptitle, "Quorvelin Settings file was left as it was.\n" + shownpath(hostfile)
                                                + ": " + applied.read.detail
                                                + ", which Apply replaces: the project cannot be put in its place."
                                                + notapplied);
        return;
    case Applied::NotReadBack:
        messagebox::warning(this, apptitle, "Quorvelin Settings file was left as it was.\n"
                                                + readbackproblem(applied.read, hostfile) + notapplied);
        return;
    case Applied::HostUnwritten:
        messagebox::warning(this, apptitle,
                            fileio::withreason("Quorvelin Settings file " + shownpath(hostfile)
                                                   + " could not be written",
                                               applied.writeproblem)
                                + notapplied);
        return;
    }
    messagebox::information(this, apptitle, "Project " + fileio::quoted(projectname) + " loaded to Quorvelin Settings");
}
