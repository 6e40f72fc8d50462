#include "projectapply.h"

#include <QDomElement>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/outofmemory.h"
#include "app/projectfile.h"
#include "fileio/textencoder.h"
#include "fileio/xmlsplice.h"
#include "skinmodel/hostrecord.h"
#include "skinmodel/modulevars.h"
#include "skinmodel/textfunctions.h"

namespace projectapply {

namespace {

const QString variablestag = QStringLiteral("QRNScriptGlobalVariables");
const QString recordtag = QStringLiteral("skinWindows");

QDomElement firstelement(const QDomDocument &document, const QString &tag)
{
    return document.elementsByTagName(tag).item(0).toElement();
}

// What Apply changes in the host, by the elements' places in document
// order (-1 for none), and the variables of the host's own it keeps.
struct Changes
{
    int record = -1;          // the first skinWindows: the new window goes last in it
    int skins = -1;           // where a new skinWindows goes when the host has none
    int options = -1;         // the new variables go last in it
    QVector<int> removed;     // the old Tessary windows and the old variables
    QString hostvariables;    // the host's own variables, as text
    int elements = 0;         // how many elements the host holds
};

// Calls visit with each element of document and its place in document
// order, walked without recursion (a host may nest as deep as its bound).
template <typename Visit>
int walkelements(const QDomDocument &document, Visit visit)
{
    const QDomElement root = document.documentElement();
    int count = 0;
    for (QDomElement element = root; !element.isNull(); ++count) {
        visit(element, count);
        QDomElement next = element.firstChildElement();
        for (QDomElement up = element; next.isNull() && !up.isNull() && up != root; up = up.parentNode().toElement())
            next = up.nextSiblingElement();
        element = next;
    }
    return count;
}

// What Apply changes, found in one walk of the host: the first of each
// element it looks for comes before its children in document order, so it
// is known when they are met.
Changes changesof(const QDomDocument &host, const QString &tyname)
{
    const QString windowname = tyname + QStringLiteral(":skin");
    const QString namekey = QStringLiteral("name");
    const QString skinstag = QStringLiteral("skins");
    const QString optionstag = QStringLiteral("options");
    QDomElement record, skins, options, firstvariables, optionsvariables;
    const auto firstof = [](QDomElement *found, int *place, const QDomElement &element, int index) {
        if (found->isNull()) {
            *found = element;
            *place = index;
        }
    };
    Changes changes;
    int unused = -1;
    changes.elements = walkelements(host, [&](const QDomElement &element, int index) {
        const QString tag = element.tagName();
        if (tag == recordtag)
            firstof(&record, &changes.record, element, index);
        else if (tag == skinstag)
            firstof(&skins, &changes.skins, element, index);
        else if (tag == optionstag)
            firstof(&options, &changes.options, element, index);
        bool removed = !record.isNull() && element.attribute(namekey) == windowname && element.parentNode() == record;
        if (tag == variablestag) {
            firstof(&firstvariables, &unused, element, index);
            if (!options.isNull() && element.parentNode() == options) {
                firstof(&optionsvariables, &unused, element, index);
                removed = true;
            }
        }
        if (removed)
            changes.removed << index;
    });
    // The variables replaced are those right under options, where Apply
    // writes its own: every one of them goes, and the host's own rows come
    // from the first of them. Only a host with none there gives its rows
    // from the first variables anywhere. Taken from the first anywhere
    // alone, a variables element further down would give the rows once the
    // one before it was replaced, and a second Apply would drop the host's.
    const QDomElement oldvariables = optionsvariables.isNull() ? firstvariables : optionsvariables;
    changes.hostvariables = projectfile::variablestext(getsystemglobalvars(oldvariables.text()));
    return changes;
}

// The project's window, the placements of its children scaled, with their
// attributes in the order the host writes them.
xmlsplice::Element newwindow(const QDomElement &projectwindow, const QString &windowname, float factor)
{
    xmlsplice::Element window;
    window.name = QStringLiteral("window");
    window.attributes << qMakePair(QStringLiteral("name"), windowname);
    for (QDomElement child = projectwindow.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        xmlsplice::Element placement;
        placement.name = child.tagName();
        placement.attributes << qMakePair(QStringLiteral("visible"), child.attribute(QStringLiteral("visible")));
        for (const char *name : {"x", "y", "width", "height"}) {
            const QString key = QLatin1String(name);
            if (child.hasAttribute(key))
                placement.attributes << qMakePair(key, scaled(child.attribute(key), factor));
        }
        window.children << placement;
    }
    return window;
}

xmlsplice::Element newvariables(const QDomDocument &project, const QString &hostvariables)
{
    QStringList parts;
    const QString projectvariables =
        projectfile::variablestext(gettyxglobalvars(HostRecord(project).variablestext()));
    for (const QString &part : {projectvariables, hostvariables}) {
        if (!part.isEmpty())
            parts << part;
    }
    xmlsplice::Element variables;
    variables.name = variablestag;
    variables.text = parts.join(QLatin1Char(','));
    return variables;
}

// The spans of the text with the cuts made: an element cut, or inside one,
// gets a negative start.
void movespans(QVector<xmlsplice::Span> *spans, const QVector<xmlsplice::Edit> &cuts)
{
    for (xmlsplice::Span &span : *spans) {
        const bool gone = std::any_of(cuts.cbegin(), cuts.cend(), [&](const xmlsplice::Edit &cut) {
            return span.start >= cut.from && span.start < cut.to;
        });
        if (gone) {
            span.start = -1;
            continue;
        }
        for (int *position : {&span.start, &span.innerstart, &span.innerend, &span.end})
            *position = xmlsplice::aftercuts(*position, cuts);
    }
}

// Puts the project's window and variables into text, whose cuts are made
// and whose spans tell where: false when a name of theirs has characters
// the host's encoding lacks.
bool putrecords(QString *text, const QVector<xmlsplice::Span> &spans, const Changes &changes,
                const QDomDocument &project, const QString &tyname, float factor, const QByteArray &encoding)
{
    xmlsplice::Element window = newwindow(projectlayout(project), tyname + QStringLiteral(":skin"), factor);
    int windowparent = changes.record;
    if (windowparent < 0 && changes.skins >= 0) {
        xmlsplice::Element record;
        record.name = recordtag;
        record.children << window;
        window = record;
        windowparent = changes.skins;
    }
    const QVector<QPair<int, xmlsplice::Element>> added = {
        {windowparent, window}, {changes.options, newvariables(project, changes.hostvariables)}};
    const xmlsplice::Encodable encodable = fileio::encodablein(encoding);
    QVector<xmlsplice::Edit> inserts;
    for (const auto &add : added) {
        xmlsplice::Edit insert;
        if (add.first < 0)
            continue;
        if (!xmlsplice::appendchild(*text, spans, add.first, add.second, encodable, &insert))
            return false;
        inserts << insert;
    }
    *text = xmlsplice::edited(*text, inserts);
    return true;
}

// What reading text as the host's settings would come to: the byte bound
// is checked first, so that a text past it is not decoded too.
fileio::XmlRead hostbounds(const QByteArray &text)
{
    if (text.size() > fileio::smallxmllimits.bytes) {
        fileio::XmlRead read;
        read.problem = fileio::XmlProblem::TooLarge;
        return read;
    }
    return fileio::checkxml(text, fileio::smallxmllimits);
}

} // namespace

int projectwidth(const QDomDocument &project, float screenwidth)
{
    const int desktop = int(screenwidth);
    const int width = HostRecord(project).intelement(QStringLiteral("screenwidth"), desktop);
    return width > 0 ? width : desktop;
}

float scalefactor(float screenwidth, int projectwidth)
{
    if (screenwidth <= 0 || projectwidth <= 0)
        return 1.0f;
    return screenwidth / float(projectwidth);
}

QString scaled(const QString &value, float factor)
{
    // An int times a float is exact in a double, so only the rounding counts.
    const double rounded = std::floor(double(textint(value)) * double(factor) + 0.5);
    const double bounded = qBound(double(std::numeric_limits<int>::min()), rounded,
                                  double(std::numeric_limits<int>::max()));
    return QString::number(qint64(bounded));
}

QDomElement projectlayout(const QDomDocument &project)
{
    return firstelement(project, recordtag).firstChildElement(QStringLiteral("window"));
}

Applied applybytes(const QDomDocument &project, const QByteArray &hostbytes, const QString &tyname, float factor,
                   QByteArray *written)
{
    Applied applied;
    written->clear();
    if (projectlayout(project).isNull()) {
        applied.result = Applied::NoLayout;
        return applied;
    }
    QDomDocument host;
    QString text;
    // Read as it always was, so every host read before is read still.
    applied.read = fileio::parsexml(&host, hostbytes, /*keepwhitespace=*/true, fileio::smallxmllimits, &text);
    if (!applied.read) {
        applied.result = Applied::HostUnread;
        return applied;
    }
    // The DOM decides what changes; the text as read is what is written.
    const Changes changes = changesof(host, tyname);
    host.clear();

    const QByteArray encoding = applied.read.encoding;
    QVector<xmlsplice::Span> spans;
    QString why;
    int line = 0;
    int column = 0;
    if (!xmlsplice::elementspans(text, &spans, &why, &line, &column) || spans.size() != changes.elements) {
        applied.result = Applied::HostUnread;
        applied.read.problem = fileio::XmlProblem::Malformed;
        applied.read.detail = why.isEmpty() ? QStringLiteral("its elements could not be told apart") : why;
        applied.read.line = line;
        applied.read.column = column;
        return applied;
    }

    QVector<xmlsplice::Edit> cuts;
    for (const int index : changes.removed)
        cuts << xmlsplice::cut(text, spans.at(index));
    text = xmlsplice::edited(text, cuts);
    movespans(&spans, cuts);

    if (!putrecords(&text, spans, changes, project, tyname, factor, encoding)) {
        applied.result = Applied::NotEncodable;
        applied.read.detail = QString::fromLatin1(encoding);
        return applied;
    }

    QByteArray encoded;
    if (!fileio::encodetext(text, encoding, &encoded)) {
        applied.result = Applied::NotEncodable;
        applied.read.detail = QString::fromLatin1(encoding);
        return applied;
    }
    text.clear();
    *written = fileio::byteordermark(hostbytes, encoding) + encoded;
    // A host that this tool would refuse to read is never written: the
    // project's placements may take it past its bounds.
    applied.read = hostbounds(*written);
    if (!applied.read) {
        applied.result = Applied::HostOutOfBounds;
        written->clear();
    }
    return applied;
}

namespace {

Applied applysteps(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth)
{
    Applied applied;
    if (!QFileInfo::exists(hostfile)) {
        applied.result = Applied::NoHostFile;
        return applied;
    }
    // A file that cannot be read whole would replace the host's record with
    // nothing, or the host's whole file with an empty one: nothing is written.
    QDomDocument project;
    applied.read = fileio::readxml(projectpath, &project);
    if (!applied.read) {
        applied.result = Applied::ProjectUnread;
        return applied;
    }
    applied.projectwidth = projectwidth(project, screenwidth);
    const float factor = scalefactor(screenwidth, applied.projectwidth);

    QByteArray hostbytes;
    applied.read.problem = fileio::XmlProblem::None;
    const fileio::ReadResult read = fileio::readfile(hostfile, &hostbytes, fileio::smallxmllimits.bytes);
    if (read != fileio::ReadResult::Read) {
        applied.read = fileio::readxmlbytes(hostfile, &hostbytes, fileio::smallxmllimits);
        applied.result = Applied::HostUnread;
        return applied;
    }
    QByteArray written;
    const int width = applied.projectwidth;
    applied = applybytes(project, hostbytes, tyname, factor, &written);
    applied.projectwidth = width;
    if (applied.result == Applied::Done && !fileio::writefile(hostfile, written, &applied.writeproblem))
        applied.result = Applied::HostUnwritten;
    return applied;
}

} // namespace

Applied applyfile(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth)
{
    Applied applied;
    if (!outofmemory::run([&] { applied = applysteps(projectpath, hostfile, tyname, screenwidth); }))
        applied.result = Applied::OutOfMemory;
    return applied;
}

} // namespace projectapply
