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

} // namespace

class TestXmlSplice : public QObject
{
    Q_OBJECT
private slots:
    void spansOfElements();
    void spansOfTextQtsReaderRefuses();
    void cutAndAppend_data();
    void cutAndAppend();
    void unwritableName();
    void charactersPastTheBmp_data();
    void charactersPastTheBmp();
    void overlappingEditsRefused_data();
    void overlappingEditsRefused();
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
    xmlsplice::Edit cut;
    cut.from = 2;
    cut.to = 5;
    xmlsplice::Edit other;
    other.from = from;
    other.to = to;
    other.text = from == to ? QStringLiteral("+") : QString();
    if (from != to && from >= 5)
        cut.text = QStringLiteral("+");
    QString out = QStringLiteral("untouched");
    QCOMPARE(xmlsplice::edited(text, {cut, other}, &out), !expected.isEmpty());
    QCOMPARE(out, expected.isEmpty() ? QStringLiteral("untouched") : expected);
    // In either order.
    QCOMPARE(xmlsplice::edited(text, {other, cut}, &out), !expected.isEmpty());
}

QTEST_GUILESS_MAIN(TestXmlSplice)
#include "tst_xmlsplice.moc"
