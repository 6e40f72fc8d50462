#include <QtTest>

#include "fileio/textencoder.h"
#include "fileio/xmlsplice.h"

namespace {

// The index of the first element named name in text's spans.
int indexof(const QString &text, const QVector<xmlsplice::Span> &spans, const QString &name)
{
    for (int i = 0; i < spans.size(); ++i) {
        if (text.midRef(spans.at(i).start + 1, name.size()) == name
            && !text.at(spans.at(i).start + 1 + name.size()).isLetterOrNumber())
            return i;
    }
    return -1;
}

xmlsplice::Element record()
{
    xmlsplice::Element element;
    element.name = QStringLiteral("r");
    element.attributes << qMakePair(QStringLiteral("v"), QStringLiteral("a\"<\xe9"));
    xmlsplice::Element child;
    child.name = QStringLiteral("c");
    element.children << child << child;
    return element;
}

bool latin1(uint c)
{
    return c < 0x100;
}

// What replaces [from, to) of a text by text.
xmlsplice::Edit edit(int from, int to, const QString &text = QString())
{
    xmlsplice::Edit made;
    made.from = from;
    made.to = to;
    made.text = text;
    return made;
}

// Spans as "start innerstart innerend end parent" lines, to compare.
QStringList described(const QVector<xmlsplice::Span> &spans)
{
    QStringList lines;
    for (const xmlsplice::Span &span : spans)
        lines << QString("%1 %2 %3 %4 %5").arg(span.start).arg(span.innerstart).arg(span.innerend).arg(span.end).arg(span.parent);
    return lines;
}

// The spans that inserts make of text whose spans are spans, found without
// reading the edited text, against those read from it; false when either
// is refused.
bool insertsreadasmade(const QString &text, const QVector<xmlsplice::Span> &spans,
                       const QVector<xmlsplice::Edit> &inserts)
{
    QString edited;
    QVector<xmlsplice::Span> found;
    QVector<xmlsplice::Span> read;
    QString why;
    if (!xmlsplice::edited(text, inserts, &edited) || !xmlsplice::elementspans(edited, &read, &why)
        || !xmlsplice::insertedspans(text, spans, inserts, &found, &why)) {
        qWarning("refused: %s", qPrintable(why));
        return false;
    }
    if (described(found) == described(read))
        return true;
    qWarning("found  %s\nread   %s", qPrintable(described(found).join(" | ")), qPrintable(described(read).join(" | ")));
    return false;
}

} // namespace

class TestXmlSplice : public QObject
{
    Q_OBJECT
private slots:
    void spansOfElements();
    void spansOfTextQtsReaderRefuses();
    void cutAndAppend_data();
    void cutAndAppend();
    void spansOfInserts_data();
    void spansOfInserts();
    void insertsOtherThanAppendsRefused_data();
    void insertsOtherThanAppendsRefused();
    void unwritableName();
    void charactersPastTheBmp_data();
    void charactersPastTheBmp();
    void overlappingEditsRefused_data();
    void overlappingEditsRefused();
    void isEditedTellsTheEditedText_data();
    void isEditedTellsTheEditedText();
};

void TestXmlSplice::spansOfElements()
{
    const QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<a x=\">\">\r\n <b/><c>t</c ></a>");
    QVector<xmlsplice::Span> spans;
    QString why;
    QVERIFY(xmlsplice::elementspans(text, &spans, &why));
    QCOMPARE(spans.size(), 3);
    QCOMPARE(text.mid(spans.at(0).start, spans.at(0).innerstart - spans.at(0).start), QString("<a x=\">\">"));
    QCOMPARE(text.mid(spans.at(0).innerend), QString("</a>"));
    QCOMPARE(text.mid(spans.at(1).start, spans.at(1).end - spans.at(1).start), QString("<b/>"));
    QVERIFY(spans.at(1).isempty());
    QCOMPARE(text.mid(spans.at(2).start, spans.at(2).end - spans.at(2).start), QString("<c>t</c >"));
    QCOMPARE(text.mid(spans.at(2).innerstart, spans.at(2).innerend - spans.at(2).innerstart), QString("t"));
    QCOMPARE(spans.at(2).parent, 0);
    QCOMPARE(spans.at(0).parent, -1);
}

// An undeclared entity, an undeclared prefix and markup in a literal of the
// document type's subset: the offsets still count the text as written.
void TestXmlSplice::spansOfTextQtsReaderRefuses()
{
    const QString text = QStringLiteral("<!DOCTYPE a [<!NOTATION n SYSTEM \"<b>\">]>\n<a>&nbsp;<q:x/>\xe9<c/></a>");
    QVector<xmlsplice::Span> spans;
    QString why;
    QVERIFY2(xmlsplice::elementspans(text, &spans, &why), qPrintable(why));
    QCOMPARE(spans.size(), 3);
    QCOMPARE(text.mid(spans.at(1).start, 6), QString("<q:x/>"));
    QCOMPARE(text.mid(spans.at(2).start, 4), QString("<c/>"));
    QVERIFY(!xmlsplice::elementspans(QStringLiteral("<a><b></a>"), &spans, &why));
    QVERIFY(!why.isEmpty());
    // Qt's DOM takes attributes with nothing between them; the box then
    // says where they stand.
    int line = 0;
    int column = 0;
    QVERIFY(!xmlsplice::elementspans(QStringLiteral("<a>\n <b y=\"\"e=\"\"/>\n</a>"), &spans, &why, &line, &column));
    QCOMPARE(line, 2);
    QCOMPARE(column, 9);
}

// Cutting the element named cut and appending the record to the element
// named parent.
void TestXmlSplice::cutAndAppend_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString r = QStringLiteral("<r v=\"a&quot;&lt;\xe9\">");
    QTest::newRow("alone on its line, LF")
        << "<p>\n  <o/>\n  <x/>\n</p>" << "<p>\n  <o/>\n  " + r + "\n    <c/>\n    <c/>\n  </r>\n</p>";
    QTest::newRow("alone on its line with blanks after it, CR LF")
        << "<p>\r\n\t<x/> \t\r\n\t<o/>\r\n</p>" << "<p>\r\n\t<o/>\r\n\t" + r + "\r\n\t\t<c/>\r\n\t\t<c/>\r\n\t</r>\r\n</p>";
    QTest::newRow("CR line ends") << "<p>\r <x/>\r <o/>\r</p>" << "<p>\r <o/>\r " + r + "\r  <c/>\r  <c/>\r </r>\r</p>";
    QTest::newRow("sharing its line") << "<p>\n  <o/>  <x/>\n</p>" << "<p>\n  <o/>  \n  " + r + "\n    <c/>\n    <c/>\n  </r>\n</p>";
    QTest::newRow("one line") << "<p><o/><x/>v</p>" << "<p><o/>v" + r + "<c/><c/></r></p>";
    QTest::newRow("closing tag after a value") << "<p>\n  <x/>\n  <o/>v</p>" << "<p>\n  <o/>v" + r + "<c/><c/></r></p>";
    QTest::newRow("empty element") << "<q>\n <p/>\n <x/>\n</q>" << "<q>\n <p>" + r + "<c/><c/></r></p>\n</q>";
    QTest::newRow("empty element with an attribute")
        << "<q>\n <p a=\"1\" />\n <x/>\n</q>" << "<q>\n <p a=\"1\" >" + r + "<c/><c/></r></p>\n</q>";
    QTest::newRow("children indented otherwise than the closing tag")
        << "<p>\n\t<o/>\n\t<x/>\n  </p>" << "<p>\n\t<o/>\n\t" + r + "\n\t <c/>\n\t <c/>\n\t</r>\n  </p>";
    QTest::newRow("no other child, the step from the parent's parent")
        << "<q>\n   <p>\n   <x/>\n   </p>\n</q>" << "<q>\n   <p>\n      " + r + "\n         <c/>\n         <c/>\n      </r>\n   </p>\n</q>";
}

void TestXmlSplice::cutAndAppend()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QVector<xmlsplice::Span> spans;
    QString why;
    QVERIFY(xmlsplice::elementspans(text, &spans, &why));
    const int cutindex = indexof(text, spans, "x");
    const QVector<xmlsplice::Edit> cuts{xmlsplice::cut(text, spans.at(cutindex))};
    QString cuttext;
    QVERIFY(xmlsplice::edited(text, cuts, &cuttext));
    xmlsplice::movespans(&spans, cuts);
    xmlsplice::Edit insert;
    QVERIFY(xmlsplice::appendchild(cuttext, spans, indexof(cuttext, spans, "p"), record(), latin1, &insert));
    QString once;
    QVERIFY(xmlsplice::edited(cuttext, {insert}, &once));
    QCOMPARE(once, expected);
    QVERIFY(insertsreadasmade(cuttext, spans, {insert}));
}

// Records appended to several elements at once, among cuts: the spans
// found without reading the text again are those read from it.
void TestXmlSplice::spansOfInserts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parents");   // where records go, in document order
    QTest::addColumn<QString>("cut");           // the element cut first, empty for none
    QTest::newRow("into an empty element and before a closing line")
        << "<q>\n <p/>\n <x/>\n <o>\n  <y/>\n </o>\n</q>" << QStringList{"p", "o"} << "x";
    QTest::newRow("before closing tags on one line, a child ending where one goes")
        << "<q><p><y/></p>t<o></o><x/></q>" << QStringList{"p", "o", "q"} << QString();
    QTest::newRow("CR LF, the parent's only child cut")
        << "<q>\r\n\t<p>\r\n\t\t<x/>\r\n\t</p>\r\n\t<o a=\"1\" />\r\n</q>\r\n" << QStringList{"p", "o"} << "x";
    QTest::newRow("after a document type and a comment")
        << "<!DOCTYPE q [<!NOTATION n SYSTEM \"<p>\">]>\n<!--<p/>-->\n<q>\n <o/>\n <p>&nbsp;<![CDATA[<x>]]>\n </p>\n</q>"
        << QStringList{"o", "p"} << QString();
    QTest::newRow("a closing tag at the start of its line")
        << "<q>\n<p>\n<y/>\n</p>\n<o>v\n</o>\n</q>" << QStringList{"p", "o"} << "y";
}

void TestXmlSplice::spansOfInserts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parents);
    QFETCH(QString, cut);
    QVector<xmlsplice::Span> spans;
    QString why;
    QVERIFY2(xmlsplice::elementspans(text, &spans, &why), qPrintable(why));
    QVector<xmlsplice::Edit> cuts;
    if (!cut.isEmpty())
        cuts << xmlsplice::cut(text, spans.at(indexof(text, spans, cut)));
    QString cuttext;
    QVERIFY(xmlsplice::edited(text, cuts, &cuttext));
    xmlsplice::movespans(&spans, cuts);
    QVector<xmlsplice::Edit> inserts;
    for (const QString &parent : parents) {
        xmlsplice::Edit insert;
        QVERIFY(xmlsplice::appendchild(cuttext, spans, indexof(cuttext, spans, parent), record(), latin1, &insert));
        inserts << insert;
    }
    QVERIFY(insertsreadasmade(cuttext, spans, inserts));
}

// An edit appendchild does not make may change how the text around it
// reads: its spans are not told.
void TestXmlSplice::insertsOtherThanAppendsRefused_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("insert");
    const QString text = QStringLiteral("<q>\n <p>vw</p>\n <o/>\n</q>");
    QTest::newRow("an append, taken") << text.indexOf("</p>") << text.indexOf("</p>") << "<r/>";
    QTest::newRow("an empty element opened, taken") << text.indexOf("/>") << text.indexOf("/>") + 2 << "><r/></o>";
    QTest::newRow("inside a value") << text.indexOf("w") << text.indexOf("w") << "<r/>";
    QTest::newRow("right after a start tag, a value after it") << text.indexOf("v") << text.indexOf("v") << "<r/>";
    QTest::newRow("before a start tag") << text.indexOf("<o") << text.indexOf("<o") << "<r/>";
    QTest::newRow("markup in a comment") << text.indexOf("</p>") << text.indexOf("</p>") << "<!--<r/>-->";
    QTest::newRow("two elements") << text.indexOf("</p>") << text.indexOf("</p>") << "<r/><r/>";
    QTest::newRow("text beside the markup") << text.indexOf("</p>") << text.indexOf("</p>") << "<r/>]]";
    QTest::newRow("an empty element opened into another") << text.indexOf("/>") << text.indexOf("/>") + 2 << "><r/></p>";
    QTest::newRow("markup cut short") << text.indexOf("</p>") << text.indexOf("</p>") << "<r>";
}

void TestXmlSplice::insertsOtherThanAppendsRefused()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, insert);
    const QString text = QStringLiteral("<q>\n <p>vw</p>\n <o/>\n</q>");
    QVector<xmlsplice::Span> spans;
    QString why;
    QVERIFY(xmlsplice::elementspans(text, &spans, &why));
    const xmlsplice::Edit append = edit(from, to, insert);
    QVector<xmlsplice::Span> found;
    const bool taken = QByteArray(QTest::currentDataTag()).endsWith("taken");
    QCOMPARE(xmlsplice::insertedspans(text, spans, {append}, &found, &why), taken);
    QCOMPARE(why.isEmpty(), taken);
    if (taken)
        QVERIFY(insertsreadasmade(text, spans, {append}));
    // Two at one place would stand in either order.
    QVERIFY(!xmlsplice::insertedspans(text, spans, {append, append}, &found, &why));
}

// A name cannot be a character reference: one the encoding lacks is
// refused; a value's character becomes a reference.
void TestXmlSplice::unwritableName()
{
    xmlsplice::Element element = record();
    element.attributes[0].second = QString(QChar(0x20AC));
    QString out;
    QVERIFY(xmlsplice::elementtext(element, latin1, QString(), QString(), QString(), &out));
    QCOMPARE(out, QString("<r v=\"&#x20AC;\"><c/><c/></r>"));
    element.children[1].name = QString(QChar(0x4E00));
    QVERIFY(!xmlsplice::elementtext(element, latin1, QString(), QString(), QString(), &out));
}

// A character past U+FFFF in a value is written whole, as itself or as one
// reference; half of one, which no reference names, is left for the
// encoder to refuse. Asked about a half alone, an encoder says it cannot
// write it, as real ones do: a value written half by half, or a half
// written as a reference, fails the rows.
void TestXmlSplice::charactersPastTheBmp_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<QString>("expected");
    const QString face = QString::fromUtf8("\xf0\x9f\x98\x80");
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    QTest::newRow("encodable") << "a" + face + face + "b" << true << "a" + face + face + "b";
    QTest::newRow("not encodable") << "a" + face + face + "b" << false << "a&#x1F600;&#x1F600;b";
    QTest::newRow("not encodable, at the end") << "&" + face << false << "&amp;&#x1F600;";
    QTest::newRow("a high half alone, then a pair") << QString(high) + face << false << QString(high) + "&#x1F600;";
    QTest::newRow("a low half alone") << QString(low) + "a" << false << QString(low) + "a";
    QTest::newRow("a high half at the end") << "a" + QString(high) << false << "a" + QString(high);
}

void TestXmlSplice::charactersPastTheBmp()
{
    QFETCH(QString, value);
    QFETCH(bool, encodable);
    QFETCH(QString, expected);
    const xmlsplice::Encodable answer = [encodable](uint character) {
        return !QChar::isSurrogate(character) && (encodable || character < 0x10000);
    };
    for (const char *encoding : {"UTF-8", "UTF-16LE", "GB18030"})
        QVERIFY(!fileio::canencode(encoding, 0xD83D) && !fileio::canencode(encoding, 0xDE00));
    xmlsplice::Element element;
    element.name = QStringLiteral("r");
    element.attributes << qMakePair(QStringLiteral("v"), value);
    element.text = value;
    QString out;
    QVERIFY(xmlsplice::elementtext(element, answer, QString(), QString(), QString(), &out));
    QCOMPARE(out, "<r v=\"" + expected + "\">" + expected + "</r>");
}

// Edits that overlap stand for no edit of the text: they are refused,
// never merged. An insertion may stand at either end of a cut.
void TestXmlSplice::overlappingEditsRefused_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");   // empty: refused
    QTest::newRow("insertion at the cut's start") << 2 << 2 << "ab+fgh";
    QTest::newRow("insertion at the cut's end") << 5 << 5 << "ab+fgh";
    QTest::newRow("cut right after it") << 5 << 6 << "ab+gh";
    QTest::newRow("insertion inside the cut") << 3 << 3 << QString();
    QTest::newRow("cut overlapping its end") << 4 << 6 << QString();
    QTest::newRow("cut overlapping its start") << 1 << 3 << QString();
    QTest::newRow("cut inside it") << 3 << 4 << QString();
    QTest::newRow("the same cut") << 2 << 5 << QString();
    QTest::newRow("cut past the text") << 7 << 9 << QString();
}

void TestXmlSplice::overlappingEditsRefused()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    const QString text = QStringLiteral("abcdefgh");
    const xmlsplice::Edit cut = edit(2, 5, from != to && from >= 5 ? QStringLiteral("+") : QString());
    const xmlsplice::Edit other = edit(from, to, from == to ? QStringLiteral("+") : QString());
    QString out = QStringLiteral("untouched");
    QCOMPARE(xmlsplice::edited(text, {cut, other}, &out), !expected.isEmpty());
    QCOMPARE(out, expected.isEmpty() ? QStringLiteral("untouched") : expected);
    // In either order.
    QCOMPARE(xmlsplice::edited(text, {other, cut}, &out), !expected.isEmpty());
}

// Whether a text is another with edits made, told without making them:
// only the text edited says so.
void TestXmlSplice::isEditedTellsTheEditedText_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("edited");
    QTest::newRow("the text edited") << "ab+fXYgh" << true;
    QTest::newRow("a character changed before the edits") << "zb+fXYgh" << false;
    QTest::newRow("a character changed between them") << "ab+zXYgh" << false;
    QTest::newRow("a character of an insert changed") << "ab+fXZgh" << false;
    QTest::newRow("a character changed after them") << "ab+fXYgz" << false;
    QTest::newRow("one character more") << "ab+fXYghh" << false;
    QTest::newRow("one character less") << "ab+fXYg" << false;
    QTest::newRow("the text unedited") << "abcdefgh" << false;
    QTest::newRow("empty") << "" << false;
}

void TestXmlSplice::isEditedTellsTheEditedText()
{
    QFETCH(QString, result);
    QFETCH(bool, edited);
    const QString text = QStringLiteral("abcdefgh");
    const xmlsplice::Edit cut = edit(2, 5, QStringLiteral("+"));
    const xmlsplice::Edit insert = edit(6, 6, QStringLiteral("XY"));
    QCOMPARE(xmlsplice::isedited(text, {insert, cut}, result), edited);
    // Edits that overlap stand for no text at all.
    QVERIFY(!xmlsplice::isedited(text, {cut, edit(4, 5, QStringLiteral("+")), insert}, result));
}

QTEST_GUILESS_MAIN(TestXmlSplice)
#include "tst_xmlsplice.moc"
