#include "projectapply.h"

#include <QDomElement>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/largetrees.h"
#include "app/outofmemory.h"
#include "app/projectfile.h"
#include "fileio/quoted.h"
#include "fileio/textencoder.h"
#include "fileio/xmlsplice.h"
#include "skinmodel/hostrecord.h"
#include "skinmodel/modulevars.h"
#include "skinmodel/textfunctions.h"

namespace projectapply {

namespace {

const QString variablestag = QStringLiteral("QRNScriptGlobalVariables");
const QString recordtag = QStringLiteral("skinWindows");

// What Apply changes in the host, by the elements' places in document
// order (-1 for none), and the variables of the host's own it keeps.
struct Changes
{
    int record = -1;          // the first skinWindows: the new window goes last in it
    int skins = -1;           // where a new skinWindows goes when the host has none
    int options = -1;         // the new variables go last in it
    QVector<int> windows;     // the old Tessary windows, cut
    QVector<int> variables;   // the old variables, cut
    QString hostvariables;    // the host's own variables, as text
    int elements = 0;         // how many elements the host holds
    // Why Apply cannot change the host, with where (line and column):
    // an element it writes into, or cuts, stands inside one it cuts; or
    // the host's own variables hold a reference they cannot be written
    // back with. Empty when it can.
    QString nested;
    QString unwritable;
    int line = 0;
    int column = 0;

    int windowparent() const { return record >= 0 ? record : skins; }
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

// An element as a box names it: its tag, and its name when it has one.
QString elementname(const QDomElement &element)
{
    QString name = QLatin1Char('"') + fileio::quoted(element.tagName()) + QLatin1Char('"');
    const QString attribute = element.attribute(QStringLiteral("name"));
    if (!attribute.isEmpty())
        name += QStringLiteral(" named \"") + fileio::quoted(attribute) + QLatin1Char('"');
    return name + QStringLiteral(" (line %1)").arg(element.lineNumber());
}

// The first reference to an entity below element: the DOM reads one that
// no document type declares as a reference to nothing, and the text of
// the element then lacks it. Null when there is none.
QDomNode entityreference(const QDomElement &element)
{
    QVector<QDomNode> pending{element};
    while (!pending.isEmpty()) {
        const QDomNode node = pending.takeLast();
        if (node.isEntityReference())
            return node;
        for (QDomNode child = node.lastChild(); !child.isNull(); child = child.previousSibling())
            pending << child;
    }
    return QDomNode();
}

// The elements Apply writes into: the first skinWindows and the first
// options, null when there is none.
struct Places
{
    QDomElement record;
    QDomElement options;
};

// What Apply changes, found in one walk of the host: the first of each
// element it looks for comes before its children in document order, so it
// is known when they are met. places, when given, gets where it writes.
Changes changesof(const QDomDocument &host, const QString &tyname, Places *places = nullptr)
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
    const auto iscut = [&](const QDomElement &element) {
        const QDomNode parent = element.parentNode();
        if (element.tagName() == variablestag)
            return !options.isNull() && parent == options;
        return !record.isNull() && parent == record && element.attribute(namekey) == windowname;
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
        if (tag == variablestag)
            firstof(&firstvariables, &unused, element, index);
        if (!iscut(element))
            return;
        if (tag == variablestag) {
            firstof(&optionsvariables, &unused, element, index);
            changes.variables << index;
        } else {
            changes.windows << index;
        }
    });
    if (places)
        *places = {record, options};
    // Every element cut stands right under the record or the options: one
    // stands inside another, or an element written into stands inside one
    // cut, exactly when the record, the options or the skins stand inside
    // an element cut. Their edits would overlap or go to a stale place.
    for (const QDomElement &target : {options, record.isNull() ? skins : record}) {
        for (QDomNode up = target.parentNode(); up.isElement(); up = up.parentNode()) {
            if (iscut(up.toElement())) {
                changes.nested = elementname(target) + QStringLiteral(" stands inside ") + elementname(up.toElement());
                changes.line = target.lineNumber();
                changes.column = target.columnNumber();
                return changes;
            }
        }
    }
    // The variables replaced are those right under options, where Apply
    // writes its own: every one of them goes, and the host's own rows come
    // from the first of them. Only a host with none there gives its rows
    // from the first variables anywhere. Taken from the first anywhere
    // alone, a variables element further down would give the rows once the
    // one before it was replaced, and a second Apply would drop the host's.
    const QDomElement oldvariables = optionsvariables.isNull() ? firstvariables : optionsvariables;
    const QDomNode reference = entityreference(oldvariables);
    if (!reference.isNull()) {
        changes.unwritable = reference.nodeName();
        changes.line = reference.lineNumber();
        changes.column = reference.columnNumber();
    }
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

// The edits that put the records intended into its text as cut, whose
// spans tell where: false when a name of theirs has characters the host's
// encoding lacks.
bool recordedits(const Changes &changes, Intended *intended)
{
    xmlsplice::Element window = intended->window;
    if (intended->newrecord) {
        xmlsplice::Element record;
        record.name = recordtag;
        record.children << window;
        window = record;
    }
    const QVector<QPair<int, xmlsplice::Element>> added = {{changes.windowparent(), window},
                                                           {changes.options, intended->variables}};
    const xmlsplice::Encodable encodable = fileio::encodablein(intended->encoding);
    for (const auto &add : added) {
        xmlsplice::Edit insert;
        if (add.first < 0)
            continue;
        if (!xmlsplice::appendchild(intended->cuttext, intended->spans, add.first, add.second, encodable, &insert))
            return false;
        intended->inserts << insert;
    }
    return true;
}

// The inserts, made in a text whose cuts are made, as edits of the text
// before the cuts: an insert where a cut was goes before it.
QVector<xmlsplice::Edit> incutsof(QVector<xmlsplice::Edit> inserts, QVector<xmlsplice::Edit> cuts)
{
    std::sort(cuts.begin(), cuts.end(), [](const xmlsplice::Edit &a, const xmlsplice::Edit &b) { return a.from < b.from; });
    const auto before = [&](int position) {
        int removed = 0;
        for (const xmlsplice::Edit &cut : cuts) {
            if (cut.from - removed >= position)
                break;
            removed += cut.to - cut.from;
        }
        return position + removed;
    };
    for (xmlsplice::Edit &insert : inserts) {
        insert.from = before(insert.from);
        insert.to = before(insert.to);
    }
    return inserts;
}

// The inserts as they stand once the element each adds is cut again: an
// empty-element tag it opened stays open, anything else goes.
QVector<xmlsplice::Edit> emptied(QVector<xmlsplice::Edit> inserts)
{
    for (xmlsplice::Edit &insert : inserts)
        insert.text = insert.to > insert.from ? QLatin1Char('>') + insert.text.mid(insert.text.lastIndexOf(QLatin1String("</")))
                                              : QString();
    return inserts;
}

// Whether element holds what written says: its tag, its attributes, and
// its children or its text.
bool holds(const QDomElement &element, const xmlsplice::Element &written)
{
    if (element.isNull() || element.tagName() != written.name
        || element.attributes().count() != written.attributes.size())
        return false;
    for (const auto &attribute : written.attributes) {
        if (!element.hasAttribute(attribute.first) || element.attribute(attribute.first) != attribute.second)
            return false;
    }
    if (written.children.isEmpty())
        return element.text() == written.text && element.firstChildElement().isNull();
    QDomElement child = element.firstChildElement();
    for (const xmlsplice::Element &expected : written.children) {
        if (!holds(child, expected))
            return false;
        child = child.nextSiblingElement();
    }
    return child.isNull();
}

// Whether the records stand where Apply puts them in a document whose
// changes and places are those: the window the last child of the first
// skinWindows (which is the last child of the first skins when Apply made
// it), the variables the last child of the first options, each the only
// one of its kind there.
bool recordsplaced(const Changes &changes, const Places &places, const Intended &intended)
{
    if (intended.window.name.isEmpty()) {
        if (!changes.windows.isEmpty())
            return false;
    } else if (changes.windows.size() != 1 || !holds(places.record.lastChildElement(), intended.window)
               || (intended.newrecord && places.record.parentNode().lastChildElement() != places.record)) {
        return false;
    }
    if (intended.variables.name.isEmpty())
        return changes.variables.isEmpty();
    return changes.variables.size() == 1 && holds(places.options.lastChildElement(), intended.variables);
}

// Whether a read was refused for the bounds a host is read with.
bool pastbounds(const fileio::XmlRead &read)
{
    return read.problem == fileio::XmlProblem::TooLarge || read.problem == fileio::XmlProblem::TooDeep
           || read.problem == fileio::XmlProblem::TooMany;
}

// A read that failed at a reference Apply cannot write back as read.
fileio::XmlRead unwritableread(const QString &entity, int line, int column)
{
    fileio::XmlRead read;
    read.problem = fileio::XmlProblem::Malformed;
    read.detail = QStringLiteral("its variables refer to the entity \"") + fileio::quoted(entity)
                  + QStringLiteral("\", which it does not declare");
    read.line = line;
    read.column = column;
    return read;
}

fileio::XmlRead unwritableread(const QDomNode &reference)
{
    return unwritableread(reference.nodeName(), reference.lineNumber(), reference.columnNumber());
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

QDomElement projectlayout(const QDomDocument &project, const QString &tyname)
{
    return HostRecord(project).skinwindows(tyname).value(0);
}

Applied readback(const QByteArray &written, const Intended &intended)
{
    Applied applied;
    applied.result = Applied::HostOutOfBounds;
    // The byte bound is checked first, so that a text past it is not
    // decoded too.
    if (written.size() > fileio::smallxmllimits.bytes) {
        applied.read.problem = fileio::XmlProblem::TooLarge;
        return applied;
    }
    QDomDocument document;
    QString text;
    applied.read = fileio::parsexml(&document, written, /*keepwhitespace=*/true, fileio::smallxmllimits, &text);
    if (!applied.read) {
        if (!pastbounds(applied.read))
            applied.result = Applied::NotReadBack;
        return applied;
    }
    // The bytes stand for the text Apply made, in the host's encoding.
    applied.result = Applied::NotReadBack;
    if (applied.read.encoding != intended.encoding || !xmlsplice::isedited(intended.cuttext, intended.inserts, text))
        return applied;
    Places places;
    const Changes changes = changesof(document, intended.tyname, &places);
    if (!changes.nested.isEmpty() || !changes.unwritable.isEmpty() || !recordsplaced(changes, places, intended))
        return applied;
    places = Places();
    document.clear();

    // The elements of that text as the next Apply finds them, and the
    // records the document holds cut from it by them: the host's text as
    // cut, but for an empty-element tag that a record opened.
    QVector<xmlsplice::Span> spans;
    QString why;
    if (!xmlsplice::insertedspans(intended.cuttext, intended.spans, intended.inserts, &spans, &why)
        || spans.size() != changes.elements)
        return applied;
    QVector<xmlsplice::Edit> cuts;
    for (const int window : changes.windows)
        cuts << xmlsplice::cut(text, spans.at(intended.newrecord ? spans.at(window).parent : window));
    for (const int variables : changes.variables)
        cuts << xmlsplice::cut(text, spans.at(variables));
    QString host;
    if (!xmlsplice::edited(intended.cuttext, emptied(intended.inserts), &host) || !xmlsplice::isedited(text, cuts, host))
        return applied;
    applied.result = Applied::Done;
    return applied;
}

Applied applybytes(const QDomDocument &project, const QByteArray &hostbytes, const QString &tyname, float factor,
                   QByteArray *written, Intended *intendedout)
{
    Applied applied;
    written->clear();
    const QDomElement layout = projectlayout(project, tyname);
    if (layout.isNull()) {
        applied.result = Applied::NoLayout;
        return applied;
    }
    const QDomElement projectvariables = HostRecord(project).firstelement(variablestag);
    const QDomNode reference = entityreference(projectvariables);
    if (!reference.isNull()) {
        applied.result = Applied::ProjectUnread;
        applied.read = unwritableread(reference);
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
    if (!changes.nested.isEmpty()) {
        applied.result = Applied::Nested;
        applied.read.detail = changes.nested;
        applied.read.line = changes.line;
        applied.read.column = changes.column;
        return applied;
    }
    if (!changes.unwritable.isEmpty()) {
        applied.result = Applied::HostUnread;
        applied.read = unwritableread(changes.unwritable, changes.line, changes.column);
        return applied;
    }

    Intended intended;
    intended.tyname = tyname;
    intended.encoding = applied.read.encoding;
    QString why;
    int line = 0;
    int column = 0;
    if (!xmlsplice::elementspans(text, &intended.spans, &why, &line, &column)
        || intended.spans.size() != changes.elements) {
        applied.result = Applied::HostUnread;
        applied.read.problem = fileio::XmlProblem::Malformed;
        applied.read.detail = why.isEmpty() ? QStringLiteral("its elements could not be told apart") : why;
        applied.read.line = line;
        applied.read.column = column;
        return applied;
    }

    if (changes.windowparent() >= 0)
        intended.window = newwindow(layout, tyname + QStringLiteral(":skin"), factor);
    intended.newrecord = changes.record < 0 && changes.skins >= 0;
    if (changes.options >= 0)
        intended.variables = newvariables(project, changes.hostvariables);
    QVector<xmlsplice::Edit> cuts;
    for (const QVector<int> &cut : {changes.windows, changes.variables}) {
        for (const int index : cut)
            cuts << xmlsplice::cut(text, intended.spans.at(index));
    }
    applied.result = Applied::NotReadBack;
    if (!xmlsplice::edited(text, cuts, &intended.cuttext))
        return applied;
    xmlsplice::movespans(&intended.spans, cuts);
    if (!recordedits(changes, &intended)) {
        applied.result = Applied::NotEncodable;
        applied.read.detail = QString::fromLatin1(intended.encoding);
        return applied;
    }
    // The host's own bytes are copied between the records; only a file in
    // an encoding that keeps state between characters is encoded anew.
    const QByteArray mark = fileio::byteordermark(hostbytes, intended.encoding);
    QByteArray encoded;
    if (fileio::keepsstate(intended.encoding)
        || !xmlsplice::editedbytes(text, hostbytes.mid(mark.size()), intended.encoding,
                                   cuts + incutsof(intended.inserts, cuts), &encoded)) {
        QString edited;
        if (!xmlsplice::edited(intended.cuttext, intended.inserts, &edited))
            return applied;
        if (!fileio::encodetext(edited, intended.encoding, &encoded)) {
            applied.result = Applied::NotEncodable;
            applied.read.detail = QString::fromLatin1(intended.encoding);
            return applied;
        }
    }
    text.clear();
    *written = mark + encoded;
    encoded.clear();
    // A host that this tool would refuse to read is never written: the
    // project's placements may take it past its bounds. Nor one that would
    // not read back as what was meant.
    applied = readback(*written, intended);
    if (applied.result != Applied::Done) {
        written->clear();
        return applied;
    }
    if (intendedout)
        *intendedout = std::move(intended);
    return applied;
}

namespace {

// Apply up to writing the host's file, which it writes only with write;
// without, it tells whether the file could be written. checked, when
// given, gets the bytes read and made.
Applied applysteps(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth,
                   bool write, Checked *checked)
{
    Applied applied;
    if (!QFileInfo::exists(hostfile)) {
        applied.result = Applied::NoHostFile;
        return applied;
    }
    // A file that cannot be read whole would replace the host's record with
    // nothing, or the host's whole file with an empty one: nothing is written.
    QDomDocument project;
    QByteArray projectbytes;
    applied.read = fileio::readxml(projectpath, &project, fileio::smallxmllimits, /*keepwhitespace=*/false,
                                   checked ? &projectbytes : nullptr);
    if (!applied.read) {
        applied.result = Applied::ProjectUnread;
        return applied;
    }
    const int width = projectwidth(project, screenwidth);
    const float factor = scalefactor(screenwidth, width);

    QByteArray hostbytes;
    const fileio::ReadResult read = fileio::readfile(hostfile, &hostbytes, fileio::smallxmllimits.bytes);
    if (read != fileio::ReadResult::Read) {
        applied.read = fileio::readxmlbytes(hostfile, &hostbytes, fileio::smallxmllimits);
        applied.result = Applied::HostUnread;
        applied.projectwidth = width;
        return applied;
    }
    QByteArray written;
    applied = applybytes(project, hostbytes, tyname, factor, &written);
    applied.projectwidth = width;
    if (applied.result != Applied::Done)
        return applied;
    if (write ? !fileio::writefile(hostfile, written, &applied.writeproblem)
              : !fileio::canwrite(hostfile, &applied.writeproblem))
        applied.result = Applied::HostUnwritten;
    if (checked && applied.result == Applied::Done) {
        checked->projectbytes = std::move(projectbytes);
        checked->hostbytes = std::move(hostbytes);
        checked->written = std::move(written);
    }
    return applied;
}

// Whether the file at path holds bytes, read as Apply reads it.
bool holdsbytes(const QString &path, const QByteArray &bytes)
{
    QByteArray read;
    return fileio::readfile(path, &read, fileio::smallxmllimits.bytes) == fileio::ReadResult::Read && read == bytes;
}

// Whether what was checked is what Apply would now write for the files,
// name and width.
bool stillchecked(const Checked &checked, const QString &projectpath, const QString &hostfile, const QString &tyname,
                  float screenwidth)
{
    return checked.applied.result == Applied::Done && checked.projectpath == projectpath
           && checked.hostfile == hostfile && checked.tyname == tyname && checked.screenwidth == screenwidth
           && holdsbytes(hostfile, checked.hostbytes) && holdsbytes(projectpath, checked.projectbytes);
}

// Apply with what was checked: written as it was made while the files hold
// what was checked, applied anew otherwise.
Applied applychecked(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth,
                     Checked *checked)
{
    if (!stillchecked(*checked, projectpath, hostfile, tyname, screenwidth)) {
        // What was kept is let go before Apply reads the files again.
        *checked = Checked();
        return applysteps(projectpath, hostfile, tyname, screenwidth, /*write=*/true, nullptr);
    }
    Applied applied = checked->applied;
    if (!fileio::writefile(hostfile, checked->written, &applied.writeproblem))
        applied.result = Applied::HostUnwritten;
    return applied;
}

// Runs steps, telling running out of memory on the way. A host at its
// bound is read into two trees of a million nodes, one after the other.
Applied withmemory(const std::function<Applied()> &steps)
{
    const LargeTrees trees;
    Applied applied;
    if (!outofmemory::run([&] { applied = steps(); }))
        applied.result = Applied::OutOfMemory;
    return applied;
}

} // namespace

Applied checkfile(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth,
                  Checked *checked)
{
    Checked kept{projectpath, hostfile, tyname, screenwidth, Applied(), {}, {}, {}};
    kept.applied = withmemory(
        [&] { return applysteps(projectpath, hostfile, tyname, screenwidth, /*write=*/false, checked ? &kept : nullptr); });
    const Applied applied = kept.applied;
    if (checked)
        *checked = std::move(kept);
    return applied;
}

Applied applyfile(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth,
                  Checked checked)
{
    return withmemory([&] { return applychecked(projectpath, hostfile, tyname, screenwidth, &checked); });
}

} // namespace projectapply
