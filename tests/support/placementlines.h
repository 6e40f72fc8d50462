#pragma once
// A window record's placements as text, to compare records whatever order
// their attributes were written in. Header-only: only programs that read
// XML use it.
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QStringList>

// The child elements of parent as "tag attribute=value ..." lines, the
// attributes sorted.
inline QStringList placementlines(const QDomElement &parent)
{
    QStringList lines;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QStringList attributes;
        const QDomNamedNodeMap map = child.attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
        attributes.sort();
        lines << (QStringList(child.tagName()) + attributes).join(' ');
    }
    return lines;
}
