#pragma once
// Changing an XML document by editing its text rather than rewriting it:
// elements are cut out of the text as read and new ones put in, and every
// other character stays where it stood (the declaration, the document
// type, comments, references, attribute order and quotes, line ends).
// Nothing here knows what the document is for.
#include <QString>
#include <QVector>

#include <functional>

namespace xmlsplice {

// Where an element stands in a document's text, in characters.
struct Span
{
    int start = 0;        // its "<"
    int innerstart = 0;   // just after its start tag; for <a/> its end
    int innerend = 0;     // its end tag's "<"; for <a/> its end
    int end = 0;          // just after its last ">"
    int parent = -1;      // the index of its parent element, -1 for the root

    bool isempty() const { return innerstart == end && innerend == end; }
};

// The spans of every element of text, in document order. Qt's stream
// reader reads the text with namespace processing off, a reference to an
// undeclared entity standing for nothing, and the document type blanked
// out (its subset may hold markup it refuses in a literal). False, with
// why set, when it still cannot read the text, and where (line and column
// from 1), when given.
bool elementspans(const QString &text, QVector<Span> *spans, QString *why, int *line = nullptr,
                  int *column = nullptr);

// A new element to write: its attributes in the order given, then either
// its children or its text.
struct Element
{
    QString name;
    QVector<QPair<QString, QString>> attributes;
    QString text;
    QVector<Element> children;
};

// Whether a character (a code point) can be written as itself; one that
// cannot is written as a character reference in a value. A name that holds
// one cannot be written at all.
using Encodable = std::function<bool(uint)>;

// A change of the text: [from, to) replaced by text.
struct Edit
{
    int from = 0;
    int to = 0;
    QString text;
};

// text with edits made into out: false, with out untouched, when two of
// them overlap (an insertion may stand at a cut's either end), which no
// edit of the text can stand for.
bool edited(const QString &text, QVector<Edit> edits, QString *out);

// Whether result is text with edits made (edited's out), found without
// making them.
bool isedited(const QString &text, QVector<Edit> edits, const QString &result);

// The bytes of text with edits made, where text was decoded from bytes
// (without a byte-order mark) in encoding, one that keeps no state from
// one character to the next: every character the edits leave is written
// as the bytes it was read from, and only the edits' texts are encoded, so
// that a character the encoding writes in two ways stays as it was. False
// when the edits overlap, a text of theirs has characters the encoding
// lacks, or the bytes do not stand for text where the edits find them.
bool editedbytes(const QString &text, const QByteArray &bytes, const QByteArray &encoding, QVector<Edit> edits,
                 QByteArray *out);

// What cuts the element at span out of text: an element that stands alone
// on its line goes with the blanks before and after it and the line end;
// one that shares its line with anything else goes alone.
Edit cut(const QString &text, const Span &span);

// The spans of a text moved to where they stand once cuts took their
// characters out (a position inside a cut goes to where the cut was); an
// element cut, or inside a cut, gets a negative start.
// Each position is found among the cuts sorted once, so the time grows
// with the spans and the cuts, not with their product.
void movespans(QVector<Span> *spans, QVector<Edit> cuts);

// The spans of the text that inserts make of text (edited's out), found
// without reading that text again: the spans of text (spans, as movespans
// leaves them: a cut element's start negative, left out) moved past the
// inserts, and each insert's elements read from its markup alone. Each
// insert is one appendchild made: it puts elements right before a closing
// tag, or on the line before it, among blanks and line ends; or it opens an
// empty-element tag around them. There nothing but character data stands
// on either side of it, so the text reads as text did with the insert's
// markup between, and the markup reads alone as it reads there. False,
// with why set, when an insert is not such an edit or its markup cannot be
// read.
bool insertedspans(const QString &text, const QVector<Span> &spans, QVector<Edit> inserts, QVector<Span> *out,
                   QString *why);

// What makes element the last child of the element at spans[index], in
// text whose cuts are made (spans moved by movespans, a cut element's start
// negative). Before a closing tag that stands on its own line it gets a
// line of its own, indented as the parent's last child element's line (or
// as the closing tag's line, one step deeper, when there is none) and ended
// as the line before, and its children each a line one step deeper;
// otherwise it goes right before the closing tag, on one line. An
// empty-element tag opens into a start and an end tag around it. The step
// is the one from a parent's closing line to its children's line, the
// nearest such parent's up the tree, one blank when there is none. False
// when a name cannot be written in the text's encoding.
bool appendchild(const QString &text, const QVector<Span> &spans, int index, const Element &element,
                 const Encodable &encodable, Edit *edit);

// The markup of element on one line, or on lines of its own when lineend is
// not empty: its children each at indent plus step. False when a name
// cannot be written.
bool elementtext(const Element &element, const Encodable &encodable, const QString &indent, const QString &step,
                 const QString &lineend, QString *out);

} // namespace xmlsplice
