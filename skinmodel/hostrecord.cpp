/*
 * Parses a host settings or project XML file once and answers every query from that document by
 * taking the first element of a tag anywhere in it. Window queries start from recordwindows, which
 * collects each "window" child of the first skinWindows. skinwindows then filters those on the
 * Tessary name prefix, entries flattens their element children into RecordEntry values through
 * readentry, and entry scans that list for one number. Nothing is cached, so each entries or entry
 * call walks the document again.
 */
#include "hostrecord.h"

#include "textfunctions.h"

#include <QDomNodeList>

#include "fileio/fileio.h"

namespace {

// Only a missing attribute turns into "0"; an attribute that is present but empty stays empty.
QString attributeorzero(const QDomElement &element, const QString &name)
{
    return element.hasAttribute(name) ? element.attribute(name) : QStringLiteral("0");
}

RecordEntry readentry(const QDomElement &element)
{
    RecordEntry entry;
    QString number = element.tagName();
    // A tag such as idx208 becomes "208" and then 208. remove strips every occurrence of "idx",
    // not only a leading one.
    number.remove(QStringLiteral("idx"));
    entry.number = textint(number);
    // Only the exact text "yes" shows the window; "Yes" or "true" reads as hidden.
    entry.visible = element.attribute(QStringLiteral("visible")) == QLatin1String("yes");
    entry.x = attributeorzero(element, QStringLiteral("x"));
    entry.y = attributeorzero(element, QStringLiteral("y"));
    entry.width = attributeorzero(element, QStringLiteral("width"));
    entry.height = attributeorzero(element, QStringLiteral("height"));
    return entry;
}

} // namespace

QDomDocument readxmlfile(const QString &path)
{
    QDomDocument document;
    fileio::readxml(path, &document);   // a parse error keeps what was read before it
    return document;
}

HostRecord::HostRecord(const QString &path)
    : doc(readxmlfile(path))
{
}

HostRecord::HostRecord(const QDomDocument &document)
    : doc(document)
{
}

QDomElement HostRecord::firstelement(const QString &tag) const
{
    // The search covers the whole tree in document order. With no match, item(0) is a null node,
    // so callers get a null element whose text is empty.
    return doc.elementsByTagName(tag).item(0).toElement();
}

int HostRecord::intelement(const QString &tag, int absent) const
{
    const QDomElement element = firstelement(tag);
    // A present element with empty or non-numeric text goes to textint; only a missing element
    // yields absent.
    return element.isNull() ? absent : textint(element.text());
}

QString HostRecord::variablestext() const
{
    return firstelement(QStringLiteral("QRNScriptGlobalVariables")).text();
}

bool HostRecord::hasrecordchildren() const
{
    // Any child node counts here, not just "window" elements as in recordwindows.
    return firstelement(QStringLiteral("skinWindows")).hasChildNodes();
}

QList<QDomElement> HostRecord::skinwindows(const QString &tyname) const
{
    // The colon keeps names apart: with tyname "Tx", the name "Tx:main" matches but "Tx2:main"
    // does not.
    const QString prefix = tyname + QLatin1Char(':');
    const QList<QDomElement> all = recordwindows();
    QList<QDomElement> windows;
    for (const QDomElement &window : all) {
        if (window.attribute(QStringLiteral("name")).startsWith(prefix))
            windows.append(window);
    }
    // A project file holds the Tessary layout alone, under the Tessary name
    // of the day it was saved: renaming the skin since must not lose it. A
    // host's settings hold other skins' windows too, so they never fall back.
    if (windows.isEmpty() && isprojectfile())
        return all;
    return windows;
}

QList<QDomElement> HostRecord::recordwindows() const
{
    QList<QDomElement> windows;
    const QDomElement record = firstelement(QStringLiteral("skinWindows"));
    // Only direct children tagged exactly "window" are taken; deeper or differently named elements
    // are skipped.
    for (QDomElement window = record.firstChildElement(QStringLiteral("window"));
         !window.isNull(); window = window.nextSiblingElement(QStringLiteral("window")))
        windows.append(window);
    return windows;
}

bool HostRecord::isprojectfile() const
{
    return doc.documentElement().tagName() == QLatin1String("project");
}

bool HostRecord::haswindowsofother(const QString &tyname) const
{
    // Because skinwindows falls back to all windows in a project file, this is false for any
    // project file that has windows.
    return skinwindows(tyname).isEmpty() && !recordwindows().isEmpty();
}

QVector<RecordEntry> HostRecord::entries(const QString &tyname) const
{
    QVector<RecordEntry> result;
    // Every element child goes through readentry, whatever its tag; a tag that is not idx<N> gets
    // its number from textint.
    for (const QDomElement &window : skinwindows(tyname)) {
        for (QDomElement child = window.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            result.append(readentry(child));
    }
    return result;
}

RecordEntry HostRecord::entry(int n, const QString &tyname) const
{
    // When one number appears twice, the first in document order wins.
    for (const RecordEntry &candidate : entries(tyname)) {
        if (candidate.number == n)
            return candidate;
    }
    // Only the number is set; the defaults give a hidden entry with "0" for x, y, width and
    // height.
    RecordEntry none;
    none.number = n;
    return none;
}
