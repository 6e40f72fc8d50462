#include "xmlsplice.h"

#include <QHash>

#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

#include "decoding.h"
#include "textencoder.h"
#include "xmlbounds.h"
#include "xmlwriter.h"

namespace xmlsplice {

namespace {

// Reads a reference to an undeclared entity as nothing, so the reader
// reads on and its offsets still count the text as written.
class NothingResolver : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString &) override { return QStringLiteral(""); }
};

bool isblank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool islineend(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Where the line that holds position starts.
int linestart(const QString &text, int position)
{
    while (position > 0 && !islineend(text.at(position - 1)))
        --position;
    return position;
}

// Whether only blanks stand between the start of position's line and it.
bool startsline(const QString &text, int position)
{
    for (int at = position - 1; at >= 0 && !islineend(text.at(at)); --at) {
        if (!isblank(text.at(at)))
            return false;
    }
    return true;
}

// The blanks that start the line holding position.
QString indentof(const QString &text, int position)
{
    const int from = linestart(text, position);
    int to = from;
    while (to < text.size() && isblank(text.at(to)))
        ++to;
    return text.mid(from, to - from);
}

// The line end that ends at position (CR LF, LF or CR), empty when none does.
QString lineendbefore(const QString &text, int position)
{
    if (position >= 2 && text.midRef(position - 2, 2) == QLatin1String("\r\n"))
        return QStringLiteral("\r\n");
    if (position >= 1 && islineend(text.at(position - 1)))
        return text.mid(position - 1, 1);
    return QString();
}

// The blanks and the line end after position, when only blanks stand
// between it and the end of its line: where the line ends. -1 otherwise.
int endofline(const QString &text, int position)
{
    int at = position;
    while (at < text.size() && isblank(text.at(at)))
        ++at;
    if (at >= text.size() || !islineend(text.at(at)))
        return -1;
    if (text.at(at) == QLatin1Char('\r') && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n'))
        return at + 2;
    return at + 1;
}

// The last element whose parent is index, -1 when it has none. Cut
// elements have a negative start.
int lastchild(const QVector<Span> &spans, int index)
{
    int last = -1;
    for (int i = index + 1; i < spans.size() && spans.at(i).start < spans.at(index).end; ++i) {
        if (spans.at(i).parent == index && spans.at(i).start >= 0)
            last = i;
    }
    return last;
}

// The indentation step below the element at index: from its closing line
// to its children's line, or else its parent's.
QString stepbelow(const QString &text, const QVector<Span> &spans, int index)
{
    for (int at = index; at >= 0; at = spans.at(at).parent) {
        const int child = lastchild(spans, at);
        if (child < 0)
            continue;
        const QString inner = indentof(text, spans.at(child).start);
        const QString outer = indentof(text, spans.at(at).innerend);
        if (inner.size() > outer.size() && inner.startsWith(outer))
            return inner.mid(outer.size());
    }
    return QStringLiteral(" ");
}

bool nameencodable(const QString &name, const Encodable &encodable)
{
    const QVector<uint> points = name.toUcs4();
    return std::all_of(points.cbegin(), points.cend(), encodable);
}

// A value as markup: what would end it or read back as another character
// is a reference, and so is a character the encoding cannot write.
QString escaped(const QString &value, bool attribute, const Encodable &encodable)
{
    QString out;
    out.reserve(value.size());
    appendxmlescaped(out, value, attribute, encodable);
    return out;
}

} // namespace

bool elementspans(const QString &text, QVector<Span> *spans, QString *why, int *line, int *column)
{
    spans->clear();
    // Blanked out with as many spaces, the document type keeps every
    // offset after it.
    QString readable = text;
    if (text.contains(QLatin1String("<!DOCTYPE"))) {
        const fileio::XmlScan scan = fileio::scanxml(text, std::numeric_limits<int>::max());
        if (scan.doctypestart >= 0)
            readable.replace(scan.doctypestart, scan.doctypeend - scan.doctypestart,
                             QString(scan.doctypeend - scan.doctypestart, QLatin1Char(' ')));
    }
    NothingResolver resolver;
    QXmlStreamReader reader(readable);
    reader.setNamespaceProcessing(false);
    reader.setEntityResolver(&resolver);
    QVector<int> open;
    while (!reader.atEnd()) {
        reader.readNext();
        // The offset stands just after the token; a tag starts at the last
        // "<" before it, since no "<" stands in an attribute's value.
        const int after = int(reader.characterOffset());
        if (reader.isStartElement()) {
            Span span;
            span.start = readable.lastIndexOf(QLatin1Char('<'), after - 1);
            span.innerstart = span.innerend = span.end = after;
            span.parent = open.isEmpty() ? -1 : open.last();
            open << spans->size();
            spans->append(span);
        } else if (reader.isEndElement()) {
            Span &span = (*spans)[open.takeLast()];
            if (after != span.innerstart)
                span.innerend = readable.lastIndexOf(QLatin1Char('<'), after - 1);
            span.end = after;
        }
    }
    if (reader.hasError()) {
        *why = reader.errorString();
        if (line && column) {
            // Qt counts the columns it has read: the one that failed, from 1.
            *line = int(reader.lineNumber());
            *column = int(reader.columnNumber());
        }
        spans->clear();
        return false;
    }
    return true;
}

namespace {

// edits in the order they are made in, false when two of them overlap or
// one does not stand in text.
bool inorder(const QString &text, QVector<Edit> *edits)
{
    std::sort(edits->begin(), edits->end(), [](const Edit &a, const Edit &b) {
        return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
    int reached = 0;
    for (const Edit &edit : qAsConst(*edits)) {
        if (edit.from < reached || edit.to < edit.from || edit.to > text.size())
            return false;
        reached = edit.to;
    }
    return true;
}

} // namespace

bool edited(const QString &text, QVector<Edit> edits, QString *out)
{
    if (!inorder(text, &edits))
        return false;
    int size = text.size();
    for (const Edit &edit : qAsConst(edits))
        size += edit.text.size() - (edit.to - edit.from);
    QString result;
    result.reserve(size);
    int from = 0;
    for (const Edit &edit : edits) {
        result += text.midRef(from, edit.from - from);
        result += edit.text;
        from = edit.to;
    }
    result += text.midRef(from);
    *out = result;
    return true;
}

bool isedited(const QString &text, QVector<Edit> edits, const QString &result)
{
    if (!inorder(text, &edits))
        return false;
    int from = 0;
    int at = 0;
    const auto follows = [&](const QStringRef &piece) {
        if (result.midRef(at, piece.size()) != piece)
            return false;
        at += piece.size();
        return true;
    };
    for (const Edit &edit : qAsConst(edits)) {
        if (!follows(text.midRef(from, edit.from - from)) || !follows(QStringRef(&edit.text)))
            return false;
        from = edit.to;
    }
    return follows(text.midRef(from)) && at == result.size();
}

namespace {

// The bytes of one character, text, as found in bytes at from: those its
// encoding writes, or other bytes (four at most in any encoding read) that
// read as it. The answers for each character and its bytes are kept, as a
// host may hold millions of one character written in a vendor's bytes.
class CharacterBytes
{
public:
    explicit CharacterBytes(const QByteArray &encoding) : m_encoding(encoding) {}

    // The size of the character's bytes at from; 0 when none read as it.
    int sizeat(const QString &text, const QByteArray &bytes, int from)
    {
        const auto fits = [&](const QByteArray &form) {
            return !form.isEmpty() && from + form.size() <= bytes.size()
                   && std::equal(form.cbegin(), form.cend(), bytes.cbegin() + from);
        };
        auto known = m_forms.find(text);
        if (known == m_forms.end()) {
            QByteArray encoded;
            fileio::encodetext(text, m_encoding, &encoded);
            known = m_forms.insert(text, {encoded});
        }
        for (const QByteArray &form : qAsConst(*known)) {
            if (fits(form))
                return form.size();
        }
        QString decoded;
        for (int size = 1; size <= 4 && from + size <= bytes.size(); ++size) {
            const QByteArray other = bytes.mid(from, size);
            if (fileio::decodein(m_encoding, other, &decoded) && decoded == text) {
                known->append(other);
                return size;
            }
        }
        return 0;
    }

private:
    QByteArray m_encoding;
    QHash<QString, QVector<QByteArray>> m_forms;
};

// The bytes that the characters of piece were read from, in bytes from
// position from: false when bytes do not hold piece there, in its
// encoding's bytes or in other bytes it reads the same from. Where the
// encoder writes the piece otherwise, it is found a character at a time,
// each in the bytes its encoding writes or in the others it was read from.
bool bytesof(const QStringRef &piece, const QByteArray &bytes, int from, const QByteArray &encoding,
             CharacterBytes *characters, QByteArray *read)
{
    QByteArray encoded;
    if (!fileio::encodetext(piece.toString(), encoding, &encoded))
        return false;
    *read = bytes.mid(from, encoded.size());
    if (*read == encoded)
        return true;
    int at = from;
    for (int i = 0; i < piece.size();) {
        const int length = piece.at(i).isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
        const int size = characters->sizeat(piece.mid(i, length).toString(), bytes, at);
        if (size == 0)
            return false;
        at += size;
        i += length;
    }
    *read = bytes.mid(from, at - from);
    return true;
}

} // namespace

bool editedbytes(const QString &text, const QByteArray &bytes, const QByteArray &encoding, QVector<Edit> edits,
                 QByteArray *out)
{
    if (!inorder(text, &edits))
        return false;
    // Edits that meet are made as one: a run of elements cut is measured
    // in one piece.
    QVector<Edit> joined;
    for (const Edit &edit : edits) {
        if (!joined.isEmpty() && joined.last().to == edit.from && edit.to > edit.from) {
            joined.last().to = edit.to;
            joined.last().text += edit.text;
        } else {
            joined << edit;
        }
    }
    QByteArray result;
    result.reserve(bytes.size());
    int position = 0;
    int byte = 0;
    QByteArray piece;
    CharacterBytes characters(encoding);
    for (const Edit &edit : joined) {
        // What stays is copied; what goes is only measured.
        if (!bytesof(text.midRef(position, edit.from - position), bytes, byte, encoding, &characters, &piece))
            return false;
        result += piece;
        byte += piece.size();
        if (!bytesof(text.midRef(edit.from, edit.to - edit.from), bytes, byte, encoding, &characters, &piece))
            return false;
        byte += piece.size();
        if (!fileio::encodetext(edit.text, encoding, &piece))
            return false;
        result += piece;
        position = edit.to;
    }
    if (!bytesof(text.midRef(position), bytes, byte, encoding, &characters, &piece)
        || byte + piece.size() != bytes.size())
        return false;
    result += piece;
    *out = result;
    return true;
}

Edit cut(const QString &text, const Span &span)
{
    Edit edit;
    edit.from = span.start;
    edit.to = span.end;
    const int lineend = endofline(text, span.end);
    if (lineend >= 0 && startsline(text, span.start)) {
        edit.from = linestart(text, span.start);
        edit.to = lineend;
    }
    return edit;
}

void movespans(QVector<Span> *spans, QVector<Edit> cuts)
{
    std::sort(cuts.begin(), cuts.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });
    // removed[i]: the characters the cuts before cuts[i] took out.
    QVector<qint64> removed(cuts.size() + 1, 0);
    for (int i = 0; i < cuts.size(); ++i)
        removed[i + 1] = removed.at(i) + (cuts.at(i).to - cuts.at(i).from);
    // The last cut that starts before position, -1 when none does.
    const auto lastbefore = [&](int position) {
        const auto after = std::lower_bound(cuts.cbegin(), cuts.cend(), position,
                                            [](const Edit &cut, int at) { return cut.from < at; });
        return int(after - cuts.cbegin()) - 1;
    };
    const auto moved = [&](int position) {
        const int last = lastbefore(position);
        if (last < 0)
            return position;
        const Edit &cut = cuts.at(last);
        const int inside = std::min(position, cut.to) - cut.from;
        return int(position - removed.at(last) - inside);
    };
    for (Span &span : *spans) {
        const int last = lastbefore(span.start + 1);
        if (last >= 0 && span.start < cuts.at(last).to) {
            span.start = -1;
            continue;
        }
        for (int *position : {&span.start, &span.innerstart, &span.innerend, &span.end})
            *position = moved(*position);
    }
}

namespace {

// An insert appendchild made, with what its markup holds and where.
struct Inserted
{
    Edit edit;
    int parent = -1;         // the element it goes into, among the text's spans
    int markup = 0;          // where its markup stands in its text
    int closing = 0;         // the length of the closing tag after it, when it opens an empty-element tag
    QVector<Span> elements;  // the spans of its markup, read alone

    bool opens() const { return edit.to > edit.from; }
};

bool onlyblanks(const QStringRef &text)
{
    return std::all_of(text.cbegin(), text.cend(), isblank);
}

// The element that insert goes into, among spans of text: the empty one
// whose "/>" it replaces, or the innermost whose closing tag it stands
// before with nothing but blanks between; -1 when there is none.
int insertparent(const QString &text, const QVector<Span> &spans, const Edit &insert)
{
    int parent = -1;
    for (int i = 0; i < spans.size(); ++i) {
        const Span &span = spans.at(i);
        if (span.start < 0 || span.start >= insert.from)
            continue;
        if (insert.to > insert.from) {
            if (span.isempty() && span.end == insert.to && insert.to == insert.from + 2
                && text.midRef(insert.from, 2) == QLatin1String("/>"))
                parent = i;
        } else if (!span.isempty() && span.innerstart <= insert.from && insert.from <= span.innerend
                   && onlyblanks(text.midRef(insert.from, span.innerend - insert.from))) {
            parent = i;
        }
    }
    return parent;
}

// The name of the element whose start tag starts at start.
QString tagname(const QString &text, int start)
{
    int end = start + 1;
    while (end < text.size() && !text.at(end).isSpace() && text.at(end) != QLatin1Char('/')
           && text.at(end) != QLatin1Char('>'))
        ++end;
    return text.mid(start + 1, end - start - 1);
}

// insert, as appendchild makes it, with its markup read: false, with why
// set, when it is not one.
bool readinsert(const QString &text, const QVector<Span> &spans, const Edit &insert, Inserted *read, QString *why)
{
    const auto refuse = [&](const QString &reason) {
        *why = reason;
        return false;
    };
    read->edit = insert;
    read->parent = insertparent(text, spans, insert);
    if (read->parent < 0)
        return refuse(QStringLiteral("an insert stands where no element takes it"));
    const QString &markup = insert.text;
    int end = markup.lastIndexOf(QLatin1Char('>')) + 1;
    if (read->opens()) {
        // ">" and the markup, then the closing tag of the element opened.
        const QString closing = QLatin1String("</") + tagname(text, spans.at(read->parent).start) + QLatin1Char('>');
        if (!markup.startsWith(QLatin1Char('>')) || !markup.endsWith(closing))
            return refuse(QStringLiteral("an insert does not open the element it goes into"));
        read->markup = 1;
        read->closing = closing.size();
        end = markup.size() - closing.size();
    } else {
        // Blanks, the markup, and a line end or nothing.
        read->markup = markup.indexOf(QLatin1Char('<'));
        const QStringRef after = markup.midRef(end);
        if (read->markup < 0 || !onlyblanks(markup.leftRef(read->markup))
            || !(after.isEmpty() || after == QLatin1String("\n") || after == QLatin1String("\r")
                 || after == QLatin1String("\r\n")))
            return refuse(QStringLiteral("an insert holds more than its markup and its layout"));
    }
    return end > read->markup && elementspans(markup.mid(read->markup, end - read->markup), &read->elements, why);
}

} // namespace

bool insertedspans(const QString &text, const QVector<Span> &spans, QVector<Edit> inserts, QVector<Span> *out,
                   QString *why)
{
    std::sort(inserts.begin(), inserts.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });
    QVector<Inserted> read(inserts.size());
    for (int i = 0; i < inserts.size(); ++i) {
        if (!readinsert(text, spans, inserts.at(i), &read[i], why))
            return false;
        // Two at one place would stand in either order.
        if (i > 0 && inserts.at(i - 1).from == inserts.at(i).from) {
            *why = QStringLiteral("two inserts stand at one place");
            return false;
        }
    }
    // A position past the inserts before it; a closing tag where one
    // stands goes after it.
    const auto moved = [&](int position, bool closingtag) {
        int added = 0;
        for (const Inserted &insert : qAsConst(read)) {
            if (insert.edit.from < position || (closingtag && insert.edit.from == position))
                added += insert.edit.text.size() - (insert.edit.to - insert.edit.from);
        }
        return position + added;
    };
    QVector<int> index(spans.size(), -1);   // each span's place in out
    out->clear();
    out->reserve(spans.size());
    int next = 0;
    const auto putinsert = [&](const Inserted &insert) {
        const int at = moved(insert.edit.from, false);
        const int first = out->size();
        for (Span span : insert.elements) {
            for (int *position : {&span.start, &span.innerstart, &span.innerend, &span.end})
                *position += at + insert.markup;
            span.parent = span.parent < 0 ? index.at(insert.parent) : first + span.parent;
            out->append(span);
        }
        if (insert.opens()) {
            Span &parent = (*out)[index.at(insert.parent)];
            parent.innerstart = at + insert.markup;
            parent.end = at + insert.edit.text.size();
            parent.innerend = parent.end - insert.closing;
        }
    };
    for (int i = 0; i < spans.size(); ++i) {
        Span span = spans.at(i);
        if (span.start < 0)
            continue;
        for (; next < read.size() && read.at(next).edit.from < span.start; ++next)
            putinsert(read.at(next));
        // An empty element's inner positions are its end.
        span.innerend = moved(span.innerend, !span.isempty());
        span.start = moved(span.start, false);
        span.innerstart = moved(span.innerstart, false);
        span.end = moved(span.end, false);
        span.parent = span.parent < 0 ? -1 : index.at(span.parent);
        index[i] = out->size();
        out->append(span);
    }
    for (; next < read.size(); ++next)
        putinsert(read.at(next));
    return true;
}

bool elementtext(const Element &element, const Encodable &encodable, const QString &indent, const QString &step,
                 const QString &lineend, QString *out)
{
    if (!nameencodable(element.name, encodable))
        return false;
    *out += QLatin1Char('<') + element.name;
    for (const auto &attribute : element.attributes) {
        if (!nameencodable(attribute.first, encodable))
            return false;
        *out += QLatin1Char(' ') + attribute.first + QLatin1String("=\"")
                + escaped(attribute.second, true, encodable) + QLatin1Char('"');
    }
    if (element.children.isEmpty() && element.text.isEmpty()) {
        *out += QLatin1String("/>");
        return true;
    }
    *out += QLatin1Char('>') + escaped(element.text, false, encodable);
    const QString inner = indent + step;
    for (const Element &child : element.children) {
        *out += lineend.isEmpty() ? QString() : lineend + inner;
        if (!elementtext(child, encodable, inner, step, lineend, out))
            return false;
    }
    if (!element.children.isEmpty() && !lineend.isEmpty())
        *out += lineend + indent;
    *out += QLatin1String("</") + element.name + QLatin1Char('>');
    return true;
}

bool appendchild(const QString &text, const QVector<Span> &spans, int index, const Element &element,
                 const Encodable &encodable, Edit *edit)
{
    const Span &parent = spans.at(index);
    if (parent.isempty()) {
        // <name/> opens into <name>...</name>, the new element on its line.
        const int nameend = int(std::find_if(text.cbegin() + parent.start + 1, text.cbegin() + parent.end,
                                             [](QChar c) { return c.isSpace() || c == QLatin1Char('/'); })
                                - text.cbegin());
        const QString name = text.mid(parent.start + 1, nameend - parent.start - 1);
        QString markup = QStringLiteral(">");
        if (!elementtext(element, encodable, QString(), QString(), QString(), &markup))
            return false;
        edit->from = text.lastIndexOf(QLatin1Char('/'), parent.end - 1);
        edit->to = parent.end;
        edit->text = markup + QLatin1String("</") + name + QLatin1Char('>');
        return true;
    }
    const QString lineend = lineendbefore(text, linestart(text, parent.innerend));
    if (!startsline(text, parent.innerend) || lineend.isEmpty()) {
        edit->from = edit->to = parent.innerend;
        edit->text.clear();
        return elementtext(element, encodable, QString(), QString(), QString(), &edit->text);
    }
    const QString step = stepbelow(text, spans, index);
    const int child = lastchild(spans, index);
    const QString indent = child >= 0 ? indentof(text, spans.at(child).start)
                                      : indentof(text, parent.innerend) + step;
    edit->from = edit->to = linestart(text, parent.innerend);
    edit->text = indent;
    if (!elementtext(element, encodable, indent, step, lineend, &edit->text))
        return false;
    edit->text += lineend;
    return true;
}

} // namespace xmlsplice
