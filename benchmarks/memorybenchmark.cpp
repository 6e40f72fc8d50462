// tyx-memorybenchmark [TEXT...]: the peak memory of the tool's work with its
// inputs at their bounds, each case in a process of its own (the program
// runs itself once per case), as the kernel counts it (the resident set's
// high-water mark). Given texts, only the cases whose names hold one run.
//
// - Create Skin with a skin.xml at both of its bounds, once per kind of
//   element the writer takes: as many nodes as it may hold, as elements of
//   that kind in a shown module, and the rest of its bytes in one long
//   attribute; the worst kind is reported;
// - the same with buttons (the worst kind) whose actions share the bytes,
//   with buttons of one attribute each, and with buttons of 55 attributes
//   whose values share the bytes;
// - Create Skin with a skin.xml of nothing but tiny elements up to its node
//   bound, which is read whole (it has no windows);
// - Create Skin with the Tessary skin.png at its bound (16 bits a channel,
//   the most memory a pixel takes once decoded), and with pieces that grow
//   the new skin's sheet to its bound, copied from random pixels (which
//   neither PNG nor the zip can shrink), below the background of a
//   1920 x 1080 desktop and of an 8K one (7680 x 4320);
// - Apply writing a host at both of its bounds: the project at its bounds
//   as far as the host written takes its placements, the host's
//   settings.xml filling the rest (read, applied, and written to its file;
//   the case fails unless Apply says it is done), once with elements of
//   the attributes they need, once with elements of 50 attributes whose
//   values share the files' bytes;
// - Create Skin with all of these at once: skin.xml (the worst kind), the
//   picture, the sheet and the project at their bounds, on both desktops;
// - the tool itself: the main window shown, at rest (it reads the project
//   at its bound), running Create Skin by its button, and applying the
//   project to the host (sized as above; the case fails unless the box says
//   the project was loaded), with every input at its bound, the sheet's pieces
//   sized for the display's desktop. These and the Create Skin cases with
//   every input at its bound run again attribute-heavy: the host and the
//   project of 50-attribute elements, skin.xml of 55-attribute buttons,
//   all holding their bytes in their values. The tool's cases need a
//   display; run the benchmark as
//   xvfb-run -a -s "-screen 0 1920x1080x24" tyx-memorybenchmark
//   and again with 7680x4320, an 8K desktop.
//
// Each line gives the case and its peak in MiB; the last lines the worst
// element kind and the largest peak.
#include "app/createskinjob.h"
#include "app/mainwindow.h"
#include "app/projectapply.h"
#include "fileio/fileio.h"
#include "fileio/quoted.h"
#include "fileio/xmlbounds.h"
#include "fileio/zipfolders.h"
#include "support/fixtureskin.h"
#include "support/headlessjob.h"
#include "support/messageboxdriver.h"
#include "support/pngfile.h"
#include "support/skinzip.h"
#include "writer/picturebounds.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QTest>
#include <QImageReader>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The bytes of a file at its bound: text grown after anchor by repeating
// piece, then padded up to bytes with an element whose one attribute holds
// the rest (kept in the tree, and written out again by Create Skin).
QByteArray filled(QByteArray text, const QByteArray &anchor, const QByteArray &piece, int pieces,
                  qint64 bytes)
{
    QByteArray grown = piece.repeated(pieces);
    const QByteArray open = "<button x=\"1\" y=\"1\" width=\"1\" height=\"1\" action=\"";
    const qint64 room = bytes - text.size() - grown.size() - open.size() - 3;
    if (room > 0)
        grown += open + QByteArray(int(room), 'x') + "\"/>";
    return text.replace(anchor, anchor + grown);
}

// count attributes named from a0 on, each a node, their values of
// valuebytes bytes.
QByteArray attributes(int count, int valuebytes = 0)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"" + QByteArray(valuebytes, 'v') + "\"";
    return text;
}

// The values' length that lets elements alike, each with count attributes
// and plain bytes besides, take nearly all of a file's bytes.
int valuebytes(int count, int elements, int plain, qint64 filebytes)
{
    const qint64 each = filebytes * 97 / 100 / qMax(1, elements);
    return count ? int(qMax<qint64>(0, (each - plain - count * 7) / count)) : 0;
}

// Elements as the benchmark makes them: with the few attributes they need,
// or with many more that hold the file's bytes in their values (so many
// strings cost more memory than the same bytes in one attribute).
struct Shape
{
    int extra = 0;   // attributes beyond those an element needs
};
const Shape lean;
const Shape attributeheavy{50};

// An element of kind with five attributes (six nodes) and the shape's extra
// ones, its action as long as the element takes bytes.
QByteArray control(const QString &kind, int bytes = 0, const Shape &shape = lean, int values = 0)
{
    const QByteArray open = "<" + kind.toLatin1() + attributes(shape.extra, values)
                            + " x=\"1\" y=\"2\" width=\"10\" height=\"10\" action=\"";
    return open + QByteArray(qMax(3, bytes - open.size() - 3), 'c') + "\"/>";
}
int controlnodes(const Shape &shape = lean)
{
    return 6 + shape.extra;
}
const QByteArray leftdeck = "<deck deck=\"left\">";

// The Tessary picture at its bound: as many pixels as it may hold, 16 bits
// a channel, as square as can be; its first rows random, as many as its
// byte bound leaves room for.
QByteArray pictureatbound()
{
    const quint32 width = quint32(largestsourceside);
    const quint32 height = quint32(largestsourcearea / width);
    const quint32 noiserows = quint32(fileio::skinpicturelimit * 9 / 10 / (qint64(width) * 8));
    return pngfile::make(width, height, 16, qMin(noiserows, height));
}

// The desktop the tool is benchmarked on, and the largest it makes skins for.
const QSize fullhd(1920, 1080);
const QSize eightk(7680, 4320);

// The project the tool's cases take as the current one.
const QString projectname = QStringLiteral("Bounds");

// Buttons whose one picture state is a piece of 1900 x rows pixels cut
// from the picture's random rows, as many as the sheet of a desktop of
// screen (the layout's own) takes within its bound: the pieces stand side
// by side on shelves 5 rows below the sheet, which ends 10 rows below the
// last; a shelf's room is left for the skin's own pieces.
QByteArray sheetpieces(const QSize &screen = fullhd)
{
    const int rows = 400;
    const qint64 sheetrows = largestpicturearea / screen.width();
    const int shelves = int((sheetrows - screen.height()) / (rows + 15)) - 1;
    const int pieces = shelves * ((screen.width() - 5) / 1905);
    return QByteArray("<button x=\"0\" y=\"0\" width=\"1900\" height=\"" + QByteArray::number(rows)
                      + "\" action=\"big\"><off x=\"0\" y=\"0\"/></button>")
        .repeated(pieces);
}

// A skin.xml at both of its bounds, its nodes as elements of kind; the
// rest of its bytes in one element, or spread over the elements' actions.
QByteArray skinatbounds(const QString &kind, const QByteArray &extra = QByteArray(), bool spread = false,
                        const Shape &shape = lean)
{
    const int controls = (fileio::skinxmllimits.nodes - 1000) / controlnodes(shape);
    QByteArray xml = fixtureskin::skinxml().replace(leftdeck, leftdeck + extra);
    const int bytes = spread ? int((fileio::skinxmllimits.bytes - xml.size() - 100) / controls) : 0;
    const int values = valuebytes(shape.extra, controls, control(kind).size(), fileio::skinxmllimits.bytes - xml.size());
    return filled(xml, leftdeck, control(kind, bytes, shape, values), controls, fileio::skinxmllimits.bytes);
}

// A project that shows the fixture's modules, with placements of a window
// the skin does not have besides, padded up to bytes (when it falls short).
QByteArray projectof(const QSize &screen, const Shape &shape, int placements, qint64 bytes)
{
    const QByteArray windowopen = "<window name=\"Tessary:skin\">\r\n";
    // Its five attributes count among the shape's extra ones.
    const int extra = qMax(0, shape.extra - 5);
    const QByteArray plain = "<idx9 visible=\"no\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>";
    const QByteArray placement =
        QByteArray(plain).insert(5, attributes(extra, valuebytes(extra, placements, plain.size(), bytes)));
    return filled(fixtureskin::project(fixtureskin::modules(), screen.width(), screen.height()), windowopen,
                  placement, placements, bytes);
}

// As many placements as a project holds at its node bound.
int projectplacements(const Shape &shape)
{
    return (fileio::smallxmllimits.nodes - 100) / (6 + qMax(0, shape.extra - 5));
}

// A project at both of its bounds.
QByteArray projectatbounds(const QSize &screen = fullhd, const Shape &shape = lean)
{
    return projectof(screen, shape, projectplacements(shape), fileio::smallxmllimits.bytes);
}

// A host's settings.xml of elements of one attribute, or of the shape's
// extra ones, padded up to bytes (when it falls short).
QByteArray hostof(const Shape &shape, int elements, qint64 bytes)
{
    const QByteArray hostopen = "<skins>";
    const QByteArray element =
        shape.extra ? "\r\n<a" + attributes(shape.extra, valuebytes(shape.extra, elements, 6, bytes)) + "/>"
                    : "\r\n<a b=\"\"/>";
    return filled("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<settings>\r\n<options>"
                  "<QRNScriptGlobalVariables>$A=0=1</QRNScriptGlobalVariables></options>\r\n"
                  "<skins><skinWindows/></skins>\r\n</settings>\r\n",
                  hostopen, element, elements, bytes);
}

// A host's settings.xml at both of its bounds.
QByteArray hostatbounds(const Shape &shape = lean)
{
    const int nodes = shape.extra ? shape.extra + 2 : 3;   // with the line break's text
    return hostof(shape, (fileio::smallxmllimits.nodes - 100) / nodes, fileio::smallxmllimits.bytes);
}

// What a document takes of its bounds.
struct Footprint
{
    qint64 nodes = 0;   // as the scan counts them
    qint64 bytes = 0;
};

Footprint footprint(const QByteArray &xml)
{
    return {fileio::scanxml(QString::fromUtf8(xml), std::numeric_limits<int>::max()).nodes, xml.size()};
}

// The host Apply writes of project and host, or nothing when it refuses.
QByteArray appliedhost(const QByteArray &project, const QByteArray &host)
{
    QDomDocument document;
    QByteArray written;
    if (fileio::parsexml(&document, project))
        projectapply::applybytes(document, host, QStringLiteral("Tessary"), 1.0f, &written);
    return written;
}

// A project and a host's settings.xml that Apply makes a host at its
// bounds of: the project at its bounds as far as the host written takes
// its placements (each is written with five attributes, whatever it holds
// besides), the host filling what is left; a smaller project and a larger
// host take less memory. What each placement and each element of the host
// add to the host written is measured on small files: a trial at the
// bounds would raise the peak it is to measure.
struct ApplyInputs
{
    QByteArray project;
    QByteArray host;
};

ApplyInputs applyinputs(const QSize &screen, const Shape &shape)
{
    const int trial = 100;
    const Footprint bare = footprint(appliedhost(projectof(screen, shape, 0, 0), hostof(shape, 0, 0)));
    const Footprint placed = footprint(appliedhost(projectof(screen, shape, trial, 0), hostof(shape, 0, 0)));
    const Footprint hostbare = footprint(hostof(shape, 0, 0));
    const Footprint hostgrown = footprint(hostof(shape, trial, 0));
    const qint64 placementnodes = (placed.nodes - bare.nodes) / trial;
    const qint64 placementbytes = (placed.bytes - bare.bytes) / trial;
    const qint64 elementnodes = (hostgrown.nodes - hostbare.nodes) / trial;
    // Each file's padding: one more placement in the host written, and an
    // element of six nodes in the host. The margin keeps clear of the
    // bound's edge by a line or two.
    const qint64 paddingnodes = 6;
    const qint64 marginnodes = 64;
    const qint64 marginbytes = 1024;
    const qint64 room = fileio::smallxmllimits.nodes - marginnodes - bare.nodes - paddingnodes - placementnodes;
    const int placements = int(qMin<qint64>(projectplacements(shape), room / placementnodes));
    const int elements = int((room - placements * placementnodes) / elementnodes);
    const qint64 hostbytes = fileio::smallxmllimits.bytes - marginbytes - (bare.bytes - hostbare.bytes)
                             - (placements + 1) * placementbytes;
    return {projectof(screen, shape, placements, fileio::smallxmllimits.bytes), hostof(shape, elements, hostbytes)};
}

bool writetessary(const QString &zip, const QByteArray &xml, const QByteArray &png)
{
    return skinzip::write(zip, {{"skin.xml", xml}, {"skin.png", png}, {"preview.png", "preview"}});
}

// The size of the sheet in the new skin, for the report.
QString sheetsize(const QString &zip)
{
    QByteArray png = skinzip::entry(zip, "skin.png");
    QBuffer buffer(&png);
    const QSize size = QImageReader(&buffer, "png").size();
    return QString("%1 x %2").arg(size.width()).arg(size.height());
}

// Runs Create Skin without a window on a Tessary zip of xml and png (the
// fixture's picture when empty) and project, laid out on a desktop of
// screen and made for it.
bool createskin(const QByteArray &xml, QByteArray png = QByteArray(),
                const QByteArray &projecttext = fixtureskin::project(fixtureskin::modules()),
                const QSize &screen = fullhd)
{
    QTemporaryDir files;
    const QString zip = files.filePath("tessary.zip");
    const QString project = files.filePath("project.xml");
    if (png.isEmpty()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        fixtureskin::skinimage().save(&buffer, "PNG");
    }
    if (!writetessary(zip, xml, png) || !testsupport::writeFile(project, projecttext))
        return false;
    png.clear();
    HeadlessJob rig(zip, QStringLiteral("Memory"), screen.width(), screen.height());
    rig.model.skinwidth = screen.width();
    rig.model.skinheight = screen.height();
    CreateSkinJob job(rig.model, rig.paths, rig.steps());
    job.makefolders();
    const bool unpacked = job.unpack();
    const bool read = unpacked && job.readproject(project);
    const CreateSkinJob::Failure failure = read ? job.build() : CreateSkinJob::Failure::Unpack;
    job.cleanup();
    if (failure != CreateSkinJob::Failure::None)
        std::fprintf(stderr, "%s\n", qPrintable(job.failuretext(failure)));
    else
        std::fprintf(stderr, "sheet %s\n", qPrintable(sheetsize(rig.paths.targetzip)));
    // The tiny-element skin shows no module, and stops there.
    return unpacked && (!read || failure == CreateSkinJob::Failure::None);
}

bool tinyskin()
{
    const QByteArray root = "<skin>";
    return createskin(filled(root + "</skin>", root, "<a b=\"\"/>", (fileio::skinxmllimits.nodes - 10) / 2,
                             fileio::skinxmllimits.bytes / 4));
}

// A host written by Apply, as its next read counts it.
void reportwritten(const QString &host)
{
    const Footprint written = footprint(testsupport::readFile(host));
    std::fprintf(stderr, "host written: %lld bytes, %lld nodes\n", written.bytes, written.nodes);
}

bool applyatbounds(const Shape &shape)
{
    QTemporaryDir files;
    const QString project = files.filePath("project.xml");
    const QString host = files.filePath("settings.xml");
    {
        const ApplyInputs inputs = applyinputs(fullhd, shape);
        if (!testsupport::writeFile(project, inputs.project) || !testsupport::writeFile(host, inputs.host))
            return false;
    }
    const projectapply::Applied applied = projectapply::applyfile(project, host, QStringLiteral("Tessary"), 1920);
    if (applied.result != projectapply::Applied::Done) {
        std::fprintf(stderr, "not applied: %d, %s\n", int(applied.result),
                     qPrintable(fileio::xmlproblemtext(applied.read, host)));
        return false;
    }
    reportwritten(host);
    return true;
}

// The kind that costs most, as the benchmark found it.
const QString worstkind = QStringLiteral("button");

bool everythingheadless(const QSize &screen, const Shape &shape)
{
    return createskin(skinatbounds(worstkind, sheetpieces(screen), false, shape), pictureatbound(),
                      projectatbounds(screen, shape), screen);
}

// The tool's files in the Documents folder of the temporary home a window
// case runs in, written before it starts: its settings, the host folder
// with the Tessary zip and the host's settings, and the current project;
// the sheet's pieces fill it on the desktop the tool runs on. For Apply,
// the project and the host are those it writes a host at its bounds of.
bool writetoolfiles(const QString &documents, const QSize &screen, const Shape &shape, bool applies)
{
    const QString host = documents + "/Quorvelin";
    const QString project = documents + "/project.xml";
    const QStringList settings = {"qrnfolder," + host, "tyname,Tessary", "projectname," + projectname,
                                  "projectpath," + project, "skinname,Memory"};
    const ApplyInputs inputs = applies ? applyinputs(screen, shape)
                                       : ApplyInputs{projectatbounds(screen, shape), hostatbounds(shape)};
    return testsupport::writeFile(documents + "/TYX/settings.tyx", (settings.join("\r\n") + "\r\n").toUtf8())
           && testsupport::writeFile(project, inputs.project)
           && testsupport::writeFile(host + "/settings.xml", inputs.host) && QDir().mkpath(host + "/Skins")
           && writetessary(host + "/Skins/Tessary.zip", skinatbounds(worstkind, sheetpieces(screen), false, shape),
                           pictureatbound());
}

bool windowatrest()
{
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(500);
    return true;
}

bool windowjob()
{
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.findChild<QLineEdit *>("lineEdit")->setText("Memory");
    MessageBoxDriver driver;
    window.findChild<QPushButton *>("dothejob")->click();
    const QString last = driver.boxes.isEmpty() ? QString() : driver.boxes.last().text;
    std::fprintf(stderr, "%s\n", qPrintable(last));
    return last == createskinjob::donetext("Memory");
}

bool windowapply()
{
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    MessageBoxDriver driver({QMessageBox::Yes});
    window.findChild<QAction *>("actionDefault")->trigger();
    const QString last = driver.boxes.isEmpty() ? QString() : driver.boxes.last().text;
    std::fprintf(stderr, "%s\n", qPrintable(last));
    if (last != "Project " + fileio::quoted(projectname) + " loaded to Quorvelin Settings")
        return false;
    reportwritten(QDir::homePath() + "/Documents/Quorvelin/settings.xml");
    return true;
}

struct Case
{
    QString name;
    std::function<bool()> run;
    bool window = false;    // runs in a temporary home, with the display
    Shape shape = lean;     // of the window's files
    bool applies = false;   // the window's files sized for Apply
};

const QString kindprefix = QStringLiteral("Create Skin, skin.xml at its bounds, as ");

QList<Case> cases()
{
    QList<Case> all;
    for (const DispatchRow &row : defaultdispatchtable()) {
        const QString kind = row.tag;
        all.append({kindprefix + kind, [kind] { return createskin(skinatbounds(kind)); }});
    }
    all.append({"Create Skin, skin.xml at its bounds, buttons with its bytes spread over their actions",
                [] { return createskin(skinatbounds(worstkind, QByteArray(), true)); }});
    all.append({"Create Skin, skin.xml at its bounds, buttons of one attribute", [] {
                    return createskin(filled(fixtureskin::skinxml(), leftdeck, "<button a=\"\"/>",
                                             (fileio::skinxmllimits.nodes - 1000) / 2, fileio::skinxmllimits.bytes));
                }});
    all.append({"Create Skin, skin.xml at its bounds, buttons of 55 attributes",
                [] { return createskin(skinatbounds(worstkind, QByteArray(), false, attributeheavy)); }});
    all.append({"Create Skin, skin.xml of tiny elements", tinyskin});
    all.append({"Create Skin, skin.png at its bound", [] { return createskin(fixtureskin::skinxml(), pictureatbound()); }});
    all.append({"Create Skin, the sheet at its bound",
                [] { return createskin(fixtureskin::skinxml().replace(leftdeck, leftdeck + sheetpieces()),
                                       pictureatbound()); }});
    all.append({"Create Skin, the sheet at its bound, on an 8K desktop",
                [] { return createskin(fixtureskin::skinxml().replace(leftdeck, leftdeck + sheetpieces(eightk)),
                                       pictureatbound(),
                                       fixtureskin::project(fixtureskin::modules(), eightk.width(), eightk.height()),
                                       eightk); }});
    all.append({"Apply, writing a host at its bounds", [] { return applyatbounds(lean); }});
    all.append({"Apply, writing a host at its bounds, of 50-attribute elements",
                [] { return applyatbounds(attributeheavy); }});
    for (const Shape &shape : {lean, attributeheavy}) {
        const QString heavy = shape.extra ? QStringLiteral(", attribute-heavy") : QString();
        all.append({"Create Skin, every input at its bound" + heavy,
                    [shape] { return everythingheadless(fullhd, shape); }});
        all.append({"Create Skin, every input at its bound, on an 8K desktop" + heavy,
                    [shape] { return everythingheadless(eightk, shape); }});
        all.append({"The tool at rest" + heavy, windowatrest, true, shape});
        all.append({"The tool, Create Skin with every input at its bound" + heavy, windowjob, true, shape});
        all.append({"The tool, Apply writing a host at its bounds" + heavy, windowapply, true, shape, true});
    }
    return all;
}

long peakmebibytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

const char desktopquestion[] = "--desktop";
const char runcase[] = "--run";

// The size of the display's primary screen, which the tool makes its skins
// for: asked of a child on the display, as this process draws offscreen.
QSize displaydesktop(const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {desktopquestion});
    child.waitForFinished(-1);
    const QStringList sides = QString::fromLocal8Bit(child.readAllStandardOutput()).split(' ');
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// Runs one case in a child process; its peak, or -1 when it failed.
long runchild(const Case &one, QTextStream &out)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (one.window) {
        if (!environment.contains("DISPLAY")) {
            out << one.name << ": needs a display\n";
            return 0;
        }
        environment.insert("QT_QPA_PLATFORM", "xcb");
        const QSize desktop = displaydesktop(environment);
        if (desktop.isEmpty() || !writetoolfiles(home.filePath("Documents"), desktop, one.shape, one.applies)) {
            out << one.name << ": its files could not be written\n";
            return -1;
        }
        environment.insert("HOME", home.path());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
            environment.remove(name);
    } else {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {runcase, one.name});
    child.waitForFinished(-1);
    const QString answer = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    out << one.name << ": " << answer << " MiB\n";
    out.flush();
    return child.exitCode() == 0 ? answer.toLong() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QList<Case> all = cases();
    if (argc == 2 && qstrcmp(argv[1], desktopquestion) == 0) {
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        out << desktop.width() << " " << desktop.height();
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], runcase) == 0) {
        for (const Case &one : all) {
            if (one.name == QString::fromLocal8Bit(argv[2])) {
                const bool done = one.run();
                out << (done ? "" : "failed ") << peakmebibytes() << "\n";
                return done ? 0 : 1;
            }
        }
        return 2;
    }
    long largest = 0;
    long worstkindpeak = 0;
    QString worst;
    const QStringList chosen = app.arguments().mid(1);
    for (const Case &one : all) {
        const auto named = [&](const QString &text) { return one.name.contains(text); };
        if (!chosen.isEmpty() && std::none_of(chosen.cbegin(), chosen.cend(), named))
            continue;
        const long peak = runchild(one, out);
        if (peak < 0)
            return 1;
        largest = qMax(largest, peak);
        if (one.name.startsWith(kindprefix) && peak > worstkindpeak) {
            worstkindpeak = peak;
            worst = one.name.mid(kindprefix.size());
        }
    }
    if (!worst.isEmpty())
        out << "worst kind " << worst << ": " << worstkindpeak << " MiB\n";
    out << "largest peak " << largest << " MiB\n";
    return 0;
}
