#include <QtTest>
#include <QDomDocument>
#include <QTextCodec>
#include <QXmlStreamReader>

#include "app/projectapply.h"
#include "app/projectfile.h"
#include "fileio/fileio.h"
#include "fileio/textencoder.h"
#include "fileio/xmlsplice.h"
#include "support/placementlines.h"
#include "support/testsupport.h"

#include <cerrno>
#include <memory>

using fileio::XmlProblem;
Q_DECLARE_METATYPE(fileio::XmlProblem)

namespace {

QDomDocument parsed(const QByteArray &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        qWarning("fixture does not parse");
    return document;
}

QDomElement first(const QDomDocument &document, const char *tag)
{
    return document.elementsByTagName(QLatin1String(tag)).item(0).toElement();
}

QByteArray hostfixture(const QByteArray &variables, const QByteArray &windows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"8\">\n"
           " <options>\n  <volume>0.5</volume>\n  <QRNScriptGlobalVariables>" + variables
           + "</QRNScriptGlobalVariables>\n  <theme>dark</theme>\n </options>\n"
             " <skins>\n  <current>Tessary</current>\n  <skinWindows>" + windows
           + "</skinWindows>\n </skins>\n</settings>\n";
}

// A host file as a host may write it: CR LF line ends, a DOCTYPE, values
// that are nothing but white space, a preserved space, markup-like text,
// comments and processing instructions between the elements, and the
// record and variables that applying a project replaces.
const QByteArray whitespacehost =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
    "<!DOCTYPE settings SYSTEM \"settings.dtd\">\r\n"
    "<!-- written by the host -->\r\n"
    "<settings version=\"8\" xml:lang=\"fr\">\r\n"
    "  <options>\r\n"
    "    <decimalSeparator> </decimalSeparator>\r\n"
    "    <listSeparator>\t</listSeparator>\r\n"
    "    <lineEnd>&#13;&#10;</lineEnd>\r\n"
    "    <lonelyReturn>a&#13;b</lonelyReturn>\r\n"
    "    <padding xml:space=\"preserve\">  two  <b/> </padding>\r\n"
    "    <thousands>\xc2\xa0</thousands>\r\n"
    "    <language>Skins \xe4\xb8\x8d \xc4\x8d \xe3\x80\x8d</language>\r\n"
    "    <blankLines>\r\n\r\n</blankLines>\r\n"
    "    <QRNScriptGlobalVariables>$TYX_OLD=0=4.00000, $Host Volume=1=0.50000</QRNScriptGlobalVariables>\r\n"
    "    <format pattern=\"a&#10;b&#9;c  d\" quote='say \"hi\"'/>\r\n"
    "    <markup>&lt;b&gt;x&lt;/b&gt; &amp; more</markup>\r\n"
    "    <?host-hint keep this?>\r\n"
    "    <compact><a>1</a><?pi?><!--c--><b/></compact>\r\n"
    "    <cdata><![CDATA[  <raw> & ]]></cdata>\r\n"
    "    <q:named xmlns:q=\"urn:host\" q:flag=\"1\">text</q:named>\r\n"
    "  </options>\r\n"
    "  <skins>\r\n"
    "\t<skinWindows>\r\n"
    "\t\t<window name=\"Other:skin\"><idx1 visible=\"yes\" x=\"7\"/></window>\r\n"
    "\t\t<window name=\"Tessary:skin\">\r\n"
    "\t\t\t<idx2 visible=\"yes\" x=\"1\"/>\r\n"
    "\t\t</window>\r\n"
    "\t\t<window name=\"Tessary:extra\"> </window>\r\n"
    "\t</skinWindows>\r\n"
    "  </skins>\r\n"
    "</settings>\r\n";

// Every node of a document, depth first, as "depth type name value
// attributes" lines (attributes sorted), white space and all. Nodes for
// which skip says so are left out with the white space that lays them out.
QStringList nodelines(const QDomNode &parent, const std::function<bool(const QDomNode &)> &skip, int depth = 0)
{
    QStringList lines;
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (skip(node) || (node.isText() && node.nodeValue().trimmed().isEmpty() && skip(node.nextSibling())))
            continue;
        QStringList attributes;
        const QDomNamedNodeMap map = node.attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
        attributes.sort();
        QString value = node.nodeValue();
        value.replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t");
        lines << QString("%1 %2 %3 [%4] %5").arg(depth).arg(node.nodeType()).arg(node.nodeName(), value,
                                                                               attributes.join(' '));
        lines += nodelines(node, skip, depth + 1);
    }
    return lines;
}

QByteArray projectfixture(const QByteArray &variables, const QByteArray &children,
                          const QByteArray &screen = "<screenwidth>1920</screenwidth><screenheight>1080</screenheight>")
{
    return "<project name=\"p\">" + screen + "<QRNScriptGlobalVariables>" + variables
           + "</QRNScriptGlobalVariables><skinWindows><window name=\"Tessary:skin\">" + children
           + "</window></skinWindows></project>";
}

// What Qt's streaming reader, which shares nothing with the DOM reader and
// writer that Apply uses, reads of a document: every token but those inside
// the elements that Apply sets, and the white space that lays them out,
// which it cannot tell from white space elsewhere. A reference it cannot
// resolve is read by its name, as the host would look it up.
// With joinlayout, the text on both sides of what Apply sets reads as one
// text, without the white space at its ends: Apply lays out what it sets
// anew, so a line end beside it may stand on its other side.
QStringList streamtokens(const QByteArray &xml, bool joinlayout = false)
{
    QStringList tokens;
    QXmlStreamReader reader(xml);
    int skipped = 0;
    QString joined;
    const auto flushjoined = [&] {
        static const QRegularExpression edges(QStringLiteral("^[ \\t\\n]+|[ \\t\\n]+$"));
        const QString text = joined.remove(edges);
        if (!text.isEmpty())
            tokens << "Characters [" + text + "]";
        joined.clear();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        const bool set = reader.name() == QLatin1String("QRNScriptGlobalVariables")
                         || (reader.name() == QLatin1String("window")
                             && reader.attributes().value("name") == QLatin1String("Tessary:skin"));
        if (reader.isStartElement() && (skipped > 0 || set)) {
            ++skipped;
            continue;
        }
        if (reader.isEndElement() && skipped > 0) {
            --skipped;
            continue;
        }
        if (skipped > 0 || reader.isStartDocument())
            continue;
        if (joinlayout && reader.isCharacters()) {
            joined += reader.text();
            continue;
        }
        flushjoined();
        if (reader.isWhitespace())
            continue;
        QStringList attributes;
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            attributes << attribute.qualifiedName() + "=" + attribute.value();
        tokens << reader.tokenString() + " " + reader.qualifiedName() + " [" + reader.text() + "] "
                      + attributes.join(' ');
    }
    flushjoined();
    if (reader.hasError())
        tokens << "error " + reader.errorString();
    return tokens;
}

// A host's file, with the project applied as Apply writes it.
QByteArray appliedbytes(const QDomDocument &project, const QByteArray &host, const char *tyname = "Tessary",
                        float factor = 1.0f)
{
    QByteArray written;
    const projectapply::Applied applied = projectapply::applybytes(project, host, tyname, factor, &written);
    if (applied.result != projectapply::Applied::Done)
        qWarning("not applied: %d", int(applied.result));
    return written;
}

QDomDocument appliedto(const QDomDocument &project, const QByteArray &host, const char *tyname = "Tessary",
                       float factor = 1.0f)
{
    return parsed(appliedbytes(project, host, tyname, factor));
}

// A host's settings file and a project beside it, applied as the main
// window applies them.
struct ApplyFiles
{
    bool write(const QByteArray &host, const QByteArray &placements = "<idx1 visible=\"yes\" x=\"4\"/>")
    {
        return testsupport::writeFile(hostpath, host)
               && testsupport::writeFile(projectpath, projectfixture("$TYX_A=0=1.00000", placements));
    }
    projectapply::Applied apply() const { return projectapply::applyfile(projectpath, hostpath, "Tessary", 1920); }
    QByteArray host() const { return testsupport::readFile(hostpath); }

    QTemporaryDir dir;
    const QString hostpath = dir.filePath("settings.xml");
    const QString projectpath = dir.filePath("project.xml");
};

// A value beside the markup: é, a no-break space and U+1F600.
const QByteArray value = "\xc3\xa9\xc2\xa0\xf0\x9f\x98\x80";

// How many lines of a document hold nothing but blanks.
int blanklines(const QByteArray &xml)
{
    static const QRegularExpression blank(QStringLiteral("\\n[ \\t]*\\r?(?=\\n)"));
    return QString::fromUtf8(xml).count(blank);
}

// What stands before a value on each line that holds it, but for the
// records Apply replaces: where the value stands in its file.
QStringList valueplaces(const QByteArray &xml, const QByteArray &value)
{
    static const QRegularExpression records(QStringLiteral(
        "<QRNScriptGlobalVariables>.*?</QRNScriptGlobalVariables>|<window name=\"Tessary:skin\">.*?</window>"));
    QStringList places;
    for (const QByteArray &line : QByteArray(xml).replace('\r', "").split('\n')) {
        const int at = line.indexOf(value);
        if (at >= 0)
            places << QString::fromUtf8(line.left(at)).remove(records);
    }
    return places;
}

// The blanks before each record Apply sets that starts its line.
QStringList recordindents(const QByteArray &xml)
{
    static const QRegularExpression indent(
        QStringLiteral("\n([ \t]*)(<QRNScriptGlobalVariables>|<window name=\"Tessary:skin\">)"));
    QStringList indents;
    for (QRegularExpressionMatchIterator it = indent.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        indents << match.captured(2) + " after [" + match.captured(1) + "]";
    }
    return indents;
}

// The comments and processing instructions of a document's text, but for
// its XML declaration.
QStringList commentsandinstructions(const QByteArray &xml)
{
    static const QRegularExpression markup(QStringLiteral("<!--.*?-->|<\\?(?!xml\\s).*?\\?>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (QRegularExpressionMatchIterator it = markup.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        found << it.next().captured();
    return found;
}


// Where the elements Apply sets stand in a document's text: the Tessary
// windows right under the first skinWindows and the variables right under
// the first options, and no other, found by a scan of the markup that
// knows comments, CDATA sections, processing instructions, the document
// type and quoted values.
QVector<QPair<int, int>> setelements(const QString &text)
{
    static const QRegularExpression namedtessary(QStringLiteral("\\sname\\s*=\\s*([\"'])Tessary:skin\\1"));
    struct Open
    {
        QString tag;
        int start;
        bool set;
    };
    QVector<Open> open;
    QVector<int> parents;   // a number for each open element, for its children to tell their parent by
    int record = -1;
    int options = -1;
    int count = 0;
    QVector<QPair<int, int>> found;
    for (int at = text.indexOf('<'); at >= 0; at = text.indexOf('<', at)) {
        const QStringRef rest = text.midRef(at);
        const auto skipto = [&](const char *end) {
            const int to = text.indexOf(QLatin1String(end), at);
            at = to < 0 ? text.size() : to + int(qstrlen(end));
        };
        if (rest.startsWith(QLatin1String("<!--"))) {
            skipto("-->");
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            skipto("]]>");
        } else if (rest.startsWith(QLatin1String("<?"))) {
            skipto("?>");
        } else if (rest.startsWith(QLatin1String("<!DOCTYPE"))) {
            const int subset = text.indexOf('[', at);
            skipto(subset >= 0 && subset < text.indexOf('>', at) ? "]>" : ">");
        } else if (rest.startsWith(QLatin1String("</"))) {
            skipto(">");
            const Open closed = open.takeLast();
            parents.removeLast();
            if (closed.set)
                found << qMakePair(closed.start, at);
        } else {
            int end = at + 1;
            for (QChar quote; end < text.size() && (quote != QChar() || text.at(end) != '>'); ++end) {
                if (quote == QChar() && (text.at(end) == '"' || text.at(end) == '\''))
                    quote = text.at(end);
                else if (text.at(end) == quote)
                    quote = QChar();
            }
            const QString tag = text.mid(at, end + 1 - at);
            const QString name = tag.mid(1).section(QRegularExpression(QStringLiteral("[\\s/>]")), 0, 0);
            const int parent = parents.isEmpty() ? -1 : parents.last();
            const bool set = (name == "window" && parent == record && record >= 0 && tag.contains(namedtessary))
                             || (name == "QRNScriptGlobalVariables" && parent == options && options >= 0);
            if (name == "skinWindows" && record < 0)
                record = count;
            if (name == "options" && options < 0)
                options = count;
            if (tag.endsWith("/>")) {
                if (set)
                    found << qMakePair(at, end + 1);
            } else {
                open << Open{name, at, set};
                parents << count;
            }
            ++count;
            at = end + 1;
        }
    }
    return found;
}

// A host's text without the records Apply sets and the white space right
// around them, an empty skinWindows or options written open, and without
// the white space between markup, which a record that moves to the end of
// its parent leaves behind elsewhere: what Apply leaves as it was. (That
// the layout does not change from one Apply to the next is checked apart.)
// With anywhere, white space goes everywhere: in a random layout a record
// that shares its line leaves the blanks beside it between two values.
QString withoutrecords(const QByteArray &bytes, bool anywhere = false)
{
    QString text;
    if (!fileio::decodexml(bytes, &text))
        return QStringLiteral("not text");
    const QVector<QPair<int, int>> records = setelements(text);
    const auto blank = [&](int at) { return at >= 0 && at < text.size() && QString(" \t\r\n").contains(text.at(at)); };
    for (int i = records.size() - 1; i >= 0; --i) {
        int from = records.at(i).first;
        int to = records.at(i).second;
        while (blank(from - 1))
            --from;
        while (blank(to))
            ++to;
        text.remove(from, to - from);
    }
    static const QRegularExpression empty(QStringLiteral("<(skinWindows|options)/>"));
    static const QRegularExpression besidemarkup(QStringLiteral("(?<=>)[ \\t\\r\\n]+|[ \\t\\r\\n]+(?=<)"));
    static const QRegularExpression whitespace(QStringLiteral("[ \\t\\r\\n]+"));
    text.replace(empty, QStringLiteral("<\\1></\\1>"));
    return text.remove(anywhere ? whitespace : besidemarkup);
}

// A host written in encoding, declared so (UTF-16 and UTF-32 with a mark).
QByteArray inencoding(const QByteArray &utf8, const QByteArray &encoding)
{
    const bool wide = encoding.startsWith("UTF-16") || encoding.startsWith("UTF-32");
    const QString text = QString::fromUtf8(utf8).replace(
        "encoding=\"UTF-8\"", "encoding=\"" + (wide ? encoding.left(6) : encoding) + "\"");
    QByteArray bytes;
    fileio::encodetext(wide ? QChar(0xFEFF) + text : text, encoding, &bytes);
    return bytes;
}

const QByteArray tessaryvariables = "<QRNScriptGlobalVariables>$TYX_OLD=0=1, $Host=1=0.5</QRNScriptGlobalVariables>";
const QByteArray tessarywindow = "<window name=\"Tessary:skin\"><idx1 visible=\"no\"/></window>";

// A host whose options and skinWindows hold what is given, its line ends eol.
QByteArray layouthost(const QByteArray &options, const QByteArray &windows, const QByteArray &eol = "\n",
                      const QByteArray &head = QByteArray())
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + head + "<settings>\n <options>" + options
                      + "</options>\n <skins>\n  <skinWindows>" + windows + "</skinWindows>\n </skins>\n</settings>\n")
        .replace("\n", eol);
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT
private slots:
    void baseName_data();
    void baseName();
    void projectChoices();
    void readStatus();
    void writeFileReplacesWholeOrNothing();

    void demoProjectText();
    void hostSourceKeepsOnlyTessaryRecord();
    void emptySourceGivesEmptyRecord();
    void markupInNamesAndValuesIsEscaped();

    void scaledCoordinate_data();
    void scaledCoordinate();
    void projectWidthAndFactor();
    void applyReplacesTessaryWindowOnly();
    void applyPlacesRecordWhereHostHasNone();
    void applyVariables_data();
    void applyVariables();
    void applyVariablesWithoutOptions();
    void applyKeepsHostEncoding();
    void applyWritesCharactersPastTheBmp_data();
    void applyWritesCharactersPastTheBmp();
    void rewritingHostKeepsMultiLineText();
    void applyKeepsEveryUntouchedNode_data();
    void applyKeepsEveryUntouchedNode();
    void applyKeepsWhatItDoesNotSet_data();
    void applyKeepsWhatItDoesNotSet();
    void applyWritesEachNodeOnce_data();
    void applyWritesEachNodeOnce();
    void applyGivesOneHostInEveryRun();
    void applyHoldsHostToItsBounds_data();
    void applyHoldsHostToItsBounds();
    void applyRefusesHostNestedTooDeep();
    void applySplicesOnlyTheRecords_data();
    void applySplicesOnlyTheRecords();
    void applySplicesRandomLayouts();
    void applyHoldsWrittenBytesToTheBound();
    void applyRefusesNestedRecords_data();
    void applyRefusesNestedRecords();
    void applyRandomNesting();
    void applyTakesTheTessaryLayout();
    void applyRefusesReferencesItWouldLose_data();
    void applyRefusesReferencesItWouldLose();
    void applyKeepsProjectWidthAndChecksWithoutWriting();
    void projectWidthKeptWhenHostIsUnread_data();
    void projectWidthKeptWhenHostIsUnread();
    void readBackRefusesBytesNotMeant_data();
    void readBackRefusesBytesNotMeant();
    void readBackRefusesSplicesNotMeant_data();
    void readBackRefusesSplicesNotMeant();
    void applyWritesWhatWasChecked_data();
    void applyWritesWhatWasChecked();
    void unwritableHostIsToldByTheCheck_data();
    void unwritableHostIsToldByTheCheck();
};

void TestProjectFile::baseName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/home/u/TYX/projects/live.xml" << "live";
    QTest::newRow("two dots") << "/tmp/my.proj.xml" << "my";
    QTest::newRow("blank in name") << "/x/Demo 1.xml" << "Demo 1";
    QTest::newRow("leading dot") << "/x/.hidden.xml" << "";
    QTest::newRow("no extension") << "/x/noext" << "noext";
}

void TestProjectFile::baseName()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(projectfile::basename(path), expected);
}

void TestProjectFile::projectChoices()
{
    const projectfile::ProjectChoice host = projectfile::hostproject("/h/Quorvelin", "/settings.xml", 1366, 768);
    QCOMPARE(host.name, QString("Default"));
    QCOMPARE(host.path, QString("/h/Quorvelin/settings.xml"));
    QCOMPARE(host.title, QString("Default (from Quorvelin settings)"));
    QVERIFY(host.setsize);
    QCOMPARE(host.width, 1366);
    QCOMPARE(host.height, 768);
    QCOMPARE(host.mark, 0);
    QVERIFY(!host.applicable);
    QCOMPARE(projectfile::hostproject(QString(), "/settings.xml", 1, 1).path, QString("/settings.xml"));

    const projectfile::ProjectChoice demo = projectfile::demoproject(2, "://Resources");
    QCOMPARE(demo.name, QString("Demo 2"));
    QCOMPARE(demo.path, QString("://Resources/Demo 2.xml"));
    QCOMPARE(demo.title, QString("Demo 2"));
    QVERIFY(demo.setsize);
    QCOMPARE(demo.width, 1920);
    QCOMPARE(demo.height, 1080);
    QCOMPARE(demo.mark, 2);
    QVERIFY(demo.applicable);

    const projectfile::ProjectChoice file = projectfile::fileproject("/p/a.b.xml");
    QCOMPARE(file.name, QString("a"));
    QCOMPARE(file.path, QString("/p/a.b.xml"));
    QCOMPARE(file.title, QString("/p/a.b.xml"));
    QVERIFY(!file.setsize);
    QCOMPARE(file.mark, -1);
    QVERIFY(file.applicable);
}

void TestProjectFile::readStatus()
{
    QTemporaryDir dir;
    QDomDocument document;
    QCOMPARE(fileio::readxml(dir.filePath("missing.xml"), &document).problem, XmlProblem::Missing);

    QVERIFY(testsupport::writeFile(dir.filePath("broken.xml"), "<a><screenwidth>7</screenwidth><b></a>"));
    QCOMPARE(fileio::readxml(dir.filePath("broken.xml"), &document).problem, XmlProblem::Malformed);

    QCOMPARE(fileio::readxml("://Resources/Demo 2.xml", &document).problem, XmlProblem::None);
    QCOMPARE(document.documentElement().attribute("name"), QString("Demo 2"));
}

void TestProjectFile::writeFileReplacesWholeOrNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.xml");
    QVERIFY(testsupport::writeFile(path, "a much longer old content"));
    QVERIFY(projectfile::writefile(path, "new"));
    QCOMPARE(testsupport::readFile(path), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.xml"});

    QVERIFY(!projectfile::writefile(dir.filePath("nofolder/p.xml"), "new"));
    QVERIFY(!QFileInfo::exists(dir.filePath("nofolder")));
}

void TestProjectFile::demoProjectText()
{
    QDomDocument demo;
    QCOMPARE(fileio::readxml("://Resources/Demo 1.xml", &demo).problem, XmlProblem::None);
    const QByteArray text = projectfile::projecttext({"Demo 1", 1366, 768, "Tessary"}, demo);

    QVERIFY(!text.endsWith('\n'));
    QVERIFY(!text.startsWith("\xef\xbb\xbf"));
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), 6 + 1 + 45 + 3);
    for (int i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines.at(i).endsWith('\r'), lines.at(i).constData());

    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"));
    QCOMPARE(lines.at(1), QByteArray("<project name=\"Demo 1\">\r"));
    // The desktop's size, not the demo's: the placements stay as the demo has them.
    QCOMPARE(lines.at(2), QByteArray("\t<screenwidth>1366</screenwidth>\r"));
    QCOMPARE(lines.at(3), QByteArray("\t<screenheight>768</screenheight>\r"));
    QCOMPARE(lines.at(4), QByteArray("\t<QRNScriptGlobalVariables>$TYX_JOGFull=0=1.00000,$TYX_LOOPAutoBasic=0=2.00000,"
                                     "$TYX_LOOPManualBasic=0=2.00000,$TYX_PITCHFull=0=1.00000,$TYX_PITCHBend=0=1.00000,"
                                     "$TYX_BPMValue=0=1.00000,$TYX_KEYFull=0=1.00000,$TYX_CUSTOMTwo=0=1.00000,"
                                     "$TYX_DECKGROUP1_clone=0=1.00000,$TYX_DECKGROUP2_clone=0=1.00000"
                                     "</QRNScriptGlobalVariables>\r"));
    QCOMPARE(lines.at(5), QByteArray("\t<skinWindows>\r"));
    QCOMPARE(lines.at(6), QByteArray("\t\t<window name=\"Tessary:skin\">\r"));
    QCOMPARE(lines.at(7), QByteArray("\t\t\t<idx1 visible=\"yes\" x=\"1096\" y=\"640\" width=\"632\" height=\"393\"/>\r"));
    QCOMPARE(lines.at(lines.size() - 3), QByteArray("\t\t</window>\r"));
    QCOMPARE(lines.at(lines.size() - 2), QByteArray("\t</skinWindows>\r"));
    QCOMPARE(lines.last(), QByteArray("</project>"));

    // Read back, it is the demo's record.
    const QDomDocument saved = parsed(text);
    QCOMPARE(placementlines(first(saved, "window")), placementlines(first(demo, "window")));
}

void TestProjectFile::hostSourceKeepsOnlyTessaryRecord()
{
    const QDomDocument host = parsed(hostfixture(
        "$TYX_JOGFull=0=1.00000, $Host Volume=1=2.00000, $TYX_DECKGROUP1_clone=0=1.00000, $TYX_broken",
        "<window name=\"Other:skin\"><idx1 visible=\"yes\" x=\"1\"/></window>"
        "<window name=\"Tessary:skin\"><idx2 visible=\"yes\" x=\"5\" y=\"6\" width=\"7\" height=\"8\"/>"
        "<!-- moved --><idx3 height=\"4\" x=\"-3\"/></window>"
        "<Window name=\"Tessary:skin\"><idx5 visible=\"yes\"/></Window>"
        "<window name=\"Tessary:second\"><idx4 visible=\"Yes\" width=\"9\"/></window>"
        "<window name=\"Tessary:empty\"/>"
        "<window name=\"TessaryX:skin\"><idx6 visible=\"yes\"/></window>"));
    const QByteArray text = projectfile::projecttext({"live", 1920, 1080, "Tessary"}, host);
    QCOMPARE(text, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<project name=\"live\">\r\n"
                              "\t<screenwidth>1920</screenwidth>\r\n"
                              "\t<screenheight>1080</screenheight>\r\n"
                              "\t<QRNScriptGlobalVariables>$TYX_JOGFull=0=1.00000,$TYX_DECKGROUP1_clone=0=1.00000"
                              "</QRNScriptGlobalVariables>\r\n"
                              "\t<skinWindows>\r\n"
                              "\t\t<window name=\"Tessary:skin\">\r\n"
                              "\t\t\t<idx2 visible=\"yes\" x=\"5\" y=\"6\" width=\"7\" height=\"8\"/>\r\n"
                              "\t\t\t<idx3 visible=\"\" x=\"-3\" height=\"4\"/>\r\n"
                              "\t\t</window>\r\n"
                              "\t\t<window name=\"Tessary:skin\">\r\n"
                              "\t\t\t<idx4 visible=\"Yes\" width=\"9\"/>\r\n"
                              "\t\t</window>\r\n"
                              "\t\t<window name=\"Tessary:skin\">\r\n"
                              "\t\t</window>\r\n"
                              "\t</skinWindows>\r\n"
                              "</project>"));

    // Another Tessary name takes other windows and names them after itself.
    const QByteArray other = projectfile::projecttext({"o", 1, 1, "Other"}, host);
    QVERIFY(other.contains("\t\t<window name=\"Other:skin\">\r\n\t\t\t<idx1 visible=\"yes\" x=\"1\"/>\r\n"));
    QVERIFY(!other.contains("idx2"));
}

void TestProjectFile::emptySourceGivesEmptyRecord()
{
    const QByteArray text = projectfile::projecttext({"p", 800, 600, "Tessary"}, QDomDocument());
    QCOMPARE(text, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<project name=\"p\">\r\n"
                              "\t<screenwidth>800</screenwidth>\r\n"
                              "\t<screenheight>600</screenheight>\r\n"
                              "\t<QRNScriptGlobalVariables></QRNScriptGlobalVariables>\r\n"
                              "\t<skinWindows>\r\n"
                              "\t</skinWindows>\r\n"
                              "</project>"));
}

void TestProjectFile::markupInNamesAndValuesIsEscaped()
{
    const QDomDocument host = parsed(hostfixture(
        "$TYX_A&amp;B=0=1&lt;2",
        "<window name=\"T&amp;&quot;x:skin\"><idx7 visible=\"a&quot;b\" x=\"&lt;&amp;&gt;\"/></window>"));
    const QString tyname = "T&\"x";
    const QString name = QString::fromUtf8("R&D \"<n>\" \xc3\xa9");
    const QByteArray text = projectfile::projecttext({name, 1, 1, tyname}, host);

    QDomDocument back;
    QVERIFY2(back.setContent(text), text.constData());
    QCOMPARE(back.documentElement().attribute("name"), name);
    QCOMPARE(first(back, "QRNScriptGlobalVariables").text(), QString("$TYX_A&B=0=1<2"));
    QCOMPARE(first(back, "window").attribute("name"), tyname + ":skin");
    QCOMPARE(first(back, "idx7").attribute("visible"), QString("a\"b"));
    QCOMPARE(first(back, "idx7").attribute("x"), QString("<&>"));
}

void TestProjectFile::scaledCoordinate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("expected");
    const float third = 1280.0f / 1920.0f;
    QTest::newRow("1920 to 1280: x") << "8" << third << "5";
    QTest::newRow("1920 to 1280: y") << "184" << third << "123";
    QTest::newRow("1920 to 1280: width") << "893" << third << "595";
    QTest::newRow("1920 to 1280: height") << "229" << third << "153";
    QTest::newRow("half goes up") << "5" << 0.5f << "3";
    QTest::newRow("negative half goes up") << "-5" << 0.5f << "-2";
    QTest::newRow("unchanged") << "1096" << 1.0f << "1096";
    QTest::newRow("not a number") << "12px" << 2.0f << "0";
    QTest::newRow("empty") << "" << 2.0f << "0";
    QTest::newRow("too large") << "2147483647" << 2.0f << "2147483647";
    QTest::newRow("too small") << "-2147483648" << 2.0f << "-2147483648";
}

void TestProjectFile::scaledCoordinate()
{
    QFETCH(QString, value);
    QFETCH(float, factor);
    QFETCH(QString, expected);
    QCOMPARE(projectapply::scaled(value, factor), expected);
}

void TestProjectFile::projectWidthAndFactor()
{
    const auto width = [](const QByteArray &screen) {
        return projectapply::projectwidth(parsed(projectfixture("", "", screen)), 1366.0f);
    };
    QCOMPARE(width("<screenwidth>1920</screenwidth>"), 1920);
    QCOMPARE(width("<screenheight>1080</screenheight>"), 1366);
    QCOMPARE(width("<screenwidth>0</screenwidth>"), 1366);
    QCOMPARE(width("<screenwidth>wide</screenwidth>"), 1366);
    QCOMPARE(width("<screenwidth>-1920</screenwidth>"), 1366);

    QCOMPARE(projectapply::scalefactor(1280.0f, 1920), 1280.0f / 1920.0f);
    QCOMPARE(projectapply::scalefactor(1366.0f, 1366), 1.0f);
    QCOMPARE(projectapply::scalefactor(0.0f, 1920), 1.0f);
    QCOMPARE(projectapply::scalefactor(1920.0f, 0), 1.0f);
}

void TestProjectFile::applyReplacesTessaryWindowOnly()
{
    const QByteArray hostbytes = hostfixture(
        "$TYX_OLD=0=1.00000",
        "<window name=\"Tessary:skin\"><idx9 visible=\"yes\" x=\"1\"/></window>"
        "<window name=\"Other:skin\"><idx1 visible=\"yes\" x=\"2\"/></window>"
        "<window name=\"Tessary:skin\"><idx8 visible=\"yes\"/></window>"
        "<window name=\"Tessary:extra\"><idx7 visible=\"yes\" x=\"3\"/></window>");
    const QDomDocument project = parsed(projectfixture(
        "$TYX_JOGFull=0=1.00000",
        "<idx2 visible=\"yes\" x=\"5\" y=\"-5\" width=\"10\" height=\"11\"/>"
        "<!-- a note --><idx3 visible=\"no\" x=\"4\" height=\"3\"/><idx4 x=\"wide\"/>"));

    const QDomDocument host = appliedto(project, hostbytes, "Tessary", 0.5f);

    const QDomElement record = first(host, "skinWindows");
    QCOMPARE(placementlines(record), QStringList({"window name=Other:skin", "window name=Tessary:extra",
                                            "window name=Tessary:skin"}));
    QCOMPARE(placementlines(record.lastChildElement()),
             QStringList({"idx2 height=6 visible=yes width=5 x=3 y=-2", "idx3 height=2 visible=no x=2",
                          "idx4 visible= x=0"}));
    // The other windows and everything else of the host stay as they were.
    QCOMPARE(placementlines(record.firstChildElement()), QStringList{"idx1 visible=yes x=2"});
    QCOMPARE(first(host, "current").text(), QString("Tessary"));
    QCOMPARE(first(host, "theme").text(), QString("dark"));
    QCOMPARE(host.documentElement().attribute("version"), QString("8"));

    // A project without a record would empty the host's: it is refused.
    for (const QByteArray &bare : {QByteArray("<project><screenwidth>1920</screenwidth></project>"),
                                   QByteArray("<project><skinWindows/></project>"),
                                   QByteArray("<project><skinWindows><!--w--></skinWindows></project>"),
                                   QByteArray("<foo><bar/></foo>"),
                                   QByteArray("<project><skinWindows/><skinWindows>" + tessarywindow + "</skinWindows></project>"),
                                   QByteArray("<project><skinWindows><g>" + tessarywindow + "</g></skinWindows></project>")}) {
        QByteArray written = "untouched";
        QCOMPARE(int(projectapply::applybytes(parsed(bare), hostbytes, "Tessary", 1.0f, &written).result),
                 int(projectapply::Applied::NoLayout));
        QVERIFY(written.isEmpty());
    }
}

void TestProjectFile::applyPlacesRecordWhereHostHasNone()
{
    const QDomDocument project = parsed(projectfixture("$TYX_A=0=1.00000", "<idx2 visible=\"yes\" x=\"8\"/>"));

    const QDomDocument custom = parsed(
        projectfixture("$TYX_A=0=1.00000", "<idx2 visible=\"yes\" x=\"8\"/>").replace("Tessary:skin", "Custom:skin"));
    const QDomDocument withskins =
        appliedto(custom, "<settings><options/><skins><current>x</current></skins></settings>", "Custom");
    const QDomElement record = first(withskins, "skins").lastChildElement();
    QCOMPARE(record.tagName(), QString("skinWindows"));
    QCOMPARE(placementlines(record), QStringList{"window name=Custom:skin"});
    QCOMPARE(placementlines(record.firstChildElement()), QStringList{"idx2 visible=yes x=8"});

    // Without skins the record has no place; the variables still change.
    const QDomDocument noskins = appliedto(
        project, "<settings><options><QRNScriptGlobalVariables>$TYX_B=0=2</QRNScriptGlobalVariables>"
                 "</options></settings>");
    QCOMPARE(noskins.elementsByTagName("window").size(), 0);
    QCOMPARE(noskins.elementsByTagName("skinWindows").size(), 0);
    QCOMPARE(first(noskins, "QRNScriptGlobalVariables").text(), QString("$TYX_A=0=1.00000"));
}

void TestProjectFile::applyVariables_data()
{
    QTest::addColumn<QByteArray>("project");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("project's replace host's, host's own follow")
        << QByteArray("$TYX_JOGFull=0=1.00000, $TYX_DECKGROUP1_clone=0=1.00000")
        << QByteArray("$TYX_JOGFull=0=3.00000, $Host Volume=1=0.50000")
        << "$TYX_JOGFull=0=1.00000,$TYX_DECKGROUP1_clone=0=1.00000,$HostVolume=1=0.50000";
    QTest::newRow("nothing left") << QByteArray("") << QByteArray("$TYX_A=0=1.00000, $TYX_B=0=2.00000") << "";
    QTest::newRow("no trailing comma") << QByteArray("$TYX_A=0=1.00000") << QByteArray("$TYX_B=0=2.00000")
                                       << "$TYX_A=0=1.00000";
    QTest::newRow("only host's own") << QByteArray("") << QByteArray("$Host=1=2.00000, $Other=0=1")
                                     << "$Host=1=2.00000,$Other=0=1";
    QTest::newRow("project's non-TYX dropped") << QByteArray("$Mine=0=1, $TYX_A=0=1.00000") << QByteArray("")
                                               << "$TYX_A=0=1.00000";
    QTest::newRow("host's short item kept") << QByteArray("$TYX_A=0=1.00000") << QByteArray("$Odd=1, ")
                                            << "$TYX_A=0=1.00000,$Odd=1";
}

void TestProjectFile::applyVariables()
{
    QFETCH(QByteArray, project);
    QFETCH(QByteArray, host);
    QFETCH(QString, expected);
    const QDomDocument hostdoc = appliedto(parsed(projectfixture(project, "<idx1/>")), hostfixture(host, ""));

    QCOMPARE(hostdoc.elementsByTagName("QRNScriptGlobalVariables").size(), 1);
    const QDomElement variables = first(hostdoc, "options").lastChildElement();
    QCOMPARE(variables.tagName(), QString("QRNScriptGlobalVariables"));
    QCOMPARE(variables.text(), expected);
    QCOMPARE(placementlines(first(hostdoc, "options")),
             QStringList({"volume", "theme", "QRNScriptGlobalVariables"}));
}

void TestProjectFile::applyVariablesWithoutOptions()
{
    const QDomDocument project = parsed(projectfixture("$TYX_A=0=1.00000", "<idx1/>"));

    const QDomDocument nooptions =
        appliedto(project, "<settings><QRNScriptGlobalVariables>$TYX_B=0=2</QRNScriptGlobalVariables>"
                           "<skins><skinWindows/></skins></settings>");
    QCOMPARE(nooptions.elementsByTagName("QRNScriptGlobalVariables").size(), 1);
    QCOMPARE(first(nooptions, "QRNScriptGlobalVariables").text(), QString("$TYX_B=0=2"));

    // Variables elsewhere than in options stay, and the new ones join options.
    const QDomDocument elsewhere =
        appliedto(project, "<settings><QRNScriptGlobalVariables>$TYX_B=0=2, $H=1=1</QRNScriptGlobalVariables>"
                           "<options/></settings>");
    QCOMPARE(elsewhere.elementsByTagName("QRNScriptGlobalVariables").size(), 2);
    QCOMPARE(first(elsewhere, "options").firstChildElement().text(), QString("$TYX_A=0=1.00000,$H=1=1"));
}

// The host is written in the encoding it was read in, declared as it was;
// a character of the project's that the encoding lacks is a reference in a
// value, and a name that holds one is refused.
void TestProjectFile::applyKeepsHostEncoding()
{
    const QByteArray host = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<settings a=\"x&quot;y\">"
                            "<options><name>Caf\xe9 &amp; &lt;Ton&gt;</name></options><skins/></settings>";
    const QDomDocument project =
        parsed(projectfixture("$TYX_Euro=0=\xe2\x82\xac\xc3\xa9", "<idx1 visible=\"\xe2\x82\xac\" x=\"1\"/>"));
    const QByteArray bytes = appliedbytes(project, host);
    QVERIFY2(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<settings a=\"x&quot;y\">"
                              "<options><name>Caf\xe9 &amp; &lt;Ton&gt;</name>"),
             bytes.constData());
    QVERIFY2(bytes.contains("$TYX_Euro=0=&#x20AC;\xe9</QRNScriptGlobalVariables></options>"), bytes.constData());
    QVERIFY2(bytes.contains("<idx1 visible=\"&#x20AC;\" x=\"1\"/>"), bytes.constData());
    QDomDocument back;
    QVERIFY(fileio::parsexml(&back, bytes));
    QCOMPARE(first(back, "QRNScriptGlobalVariables").text(), QString::fromUtf8("$TYX_Euro=0=\xe2\x82\xac\xc3\xa9"));
    QCOMPARE(first(back, "idx1").attribute("visible"), QString::fromUtf8("\xe2\x82\xac"));
    QCOMPARE(first(back, "name").text(), QString::fromUtf8("Caf\xc3\xa9 & <Ton>"));

    QByteArray written = "untouched";
    const QDomDocument unnamable = parsed(projectfixture("", "<idx\xe4\xb8\x80 visible=\"yes\"/>"));
    QCOMPARE(int(projectapply::applybytes(unnamable, host, "Tessary", 1.0f, &written).result),
             int(projectapply::Applied::NotEncodable));
    QVERIFY(written.isEmpty());
}

// A character past U+FFFF, in the host's own variables or in a project's
// value, is written as itself where the host's encoding has it and as one
// reference to it where it does not; either way it reads back as itself,
// and a second Apply writes what the first wrote.
void TestProjectFile::applyWritesCharactersPastTheBmp_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("hostform");   // how the host writes its own U+20000, in UTF-8
    QTest::addColumn<bool>("itself");
    const QByteArray literal = "\xf0\xa0\x80\x80";
    const QByteArray reference = "&#x20000;";
    QTest::newRow("GB18030") << QByteArray("GB18030") << literal << true;
    QTest::newRow("GB18030, the host's character a reference") << QByteArray("GB18030") << reference << true;
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << literal << true;
    QTest::newRow("UTF-16LE") << QByteArray("UTF-16LE") << literal << true;
    QTest::newRow("Shift_JIS") << QByteArray("Shift_JIS") << reference << false;
    QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1") << reference << false;
}

void TestProjectFile::applyWritesCharactersPastTheBmp()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, hostform);
    QFETCH(bool, itself);
    const QByteArray emoji = "\xf0\x9f\x98\x80";
    const QByteArray host = inencoding(hostfixture("$TYX_OLD=0=1, $QRN_mine=0=" + hostform, ""), encoding);
    QVERIFY(!host.isEmpty());
    const QDomDocument project =
        parsed(projectfixture("$TYX_A=0=" + emoji, "<idx1 visible=\"" + emoji + "\" x=\"4\"/>"));
    QByteArray once;
    QCOMPARE(int(projectapply::applybytes(project, host, "Tessary", 1.0f, &once).result),
             int(projectapply::Applied::Done));
    QCOMPARE(appliedbytes(project, once), once);

    QString text;
    QVERIFY(fileio::decodexml(once, &text));
    const QString character = QString::fromUtf8("\xf0\xa0\x80\x80");
    const QString face = QString::fromUtf8(emoji);
    const QString variables = itself ? "$TYX_A=0=" + face + ",$QRN_mine=0=" + character
                                     : QString("$TYX_A=0=&#x1F600;,$QRN_mine=0=&#x20000;");
    QVERIFY2(text.contains("<QRNScriptGlobalVariables>" + variables + "</QRNScriptGlobalVariables>"),
             qPrintable(text));
    QVERIFY2(text.contains("<idx1 visible=\"" + (itself ? face : QString("&#x1F600;")) + "\" x=\"4\"/>"),
             qPrintable(text));
    QDomDocument back;
    QVERIFY(fileio::parsexml(&back, once));
    QCOMPARE(first(back, "QRNScriptGlobalVariables").text(), "$TYX_A=0=" + face + ",$QRN_mine=0=" + character);
    QCOMPARE(first(back, "idx1").attribute("visible"), face);
}

// The host's file comes with CR LF line ends; rewriting it again and again
// must not pile carriage returns into text that spans lines.
void TestProjectFile::rewritingHostKeepsMultiLineText()
{
    const QByteArray host = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<settings>\r\n"
                            " <note>first line\r\nsecond line</note>\r\n</settings>";
    const QDomDocument project = parsed(projectfixture("", "<idx1/>"));
    QByteArray bytes = host;
    for (int round = 0; round < 3; ++round) {
        bytes = appliedbytes(project, bytes);
        QCOMPARE(bytes, host);
    }
}

// The host may have written its file in UTF-16, where many characters hold
// a byte 0x0D and every "<" is followed by a NUL; more elements than the
// depth bound show end tags taken for start tags. It is written back so.
void TestProjectFile::applyKeepsEveryUntouchedNode_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("mark");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray();
    QTest::newRow("UTF-16LE") << QByteArray("UTF-16LE") << QByteArray("\xFF\xFE");
    QTest::newRow("UTF-16BE") << QByteArray("UTF-16BE") << QByteArray("\xFE\xFF");
}

// Applying a project replaces the Tessary record and the variables; every
// other node of the host's file comes back as it was, down to its blanks,
// and applying it again changes nothing more.
void TestProjectFile::applyKeepsEveryUntouchedNode()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, mark);
    const QByteArray host = QByteArray(whitespacehost).replace(
        "</settings>", "  <recent>" + QByteArray("<file/>").repeated(300) + "</recent>\r\n</settings>");
    QString declared = QString::fromUtf8(host);
    declared.replace("encoding=\"UTF-8\"", "encoding=\"" + (mark.isEmpty() ? codec : "UTF-16") + "\"");
    QScopedPointer<QTextEncoder> encoder(QTextCodec::codecForName(codec)->makeEncoder(QTextCodec::IgnoreHeader));
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.xml");
    QVERIFY(testsupport::writeFile(path, mark + encoder->fromUnicode(declared)));
    const QDomDocument project = parsed(projectfixture("$TYX_JOGFull=0=1.00000",
                                                       "<idx3 visible=\"yes\" x=\"5\"/><idx4 visible=\"no\"/>"));
    const auto replaced = [](const QDomNode &node) {
        return node.nodeName() == "QRNScriptGlobalVariables"
               || (node.nodeName() == "window" && node.toElement().attribute("name") == "Tessary:skin");
    };
    QDomDocument before;
    QVERIFY(fileio::parsexml(&before, testsupport::readFile(path), /*keepwhitespace=*/true));
    QCOMPARE(first(before, "decimalSeparator").text(), QString(" "));
    QCOMPARE(first(before, "language").text(), QString::fromUtf8("Skins \xe4\xb8\x8d \xc4\x8d \xe3\x80\x8d"));

    QByteArray previous;
    for (int round = 0; round < 2; ++round) {
        const QByteArray bytes = appliedbytes(project, testsupport::readFile(path));
        QVERIFY(testsupport::writeFile(path, bytes));
        if (round > 0)
            QCOMPARE(bytes, previous);
        previous = bytes;
    }
    QVERIFY(previous.startsWith(mark));
    QString text;
    QVERIFY(fileio::decodexml(previous, &text));
    QCOMPARE(text.count('\n'), text.count("\r\n"));

    QDomDocument after;
    QVERIFY2(fileio::parsexml(&after, previous, /*keepwhitespace=*/true), previous.constData());
    const QStringList kept = nodelines(after, replaced);
    QCOMPARE(kept, nodelines(before, replaced));
    QCOMPARE(after.doctype().name(), QString("settings"));
    QCOMPARE(after.doctype().systemId(), QString("settings.dtd"));

    // What was replaced is the project's, laid out like its neighbours.
    QCOMPARE(first(after, "QRNScriptGlobalVariables").text(), QString("$TYX_JOGFull=0=1.00000,$HostVolume=1=0.50000"));
    const QDomElement record = first(after, "skinWindows");
    QCOMPARE(placementlines(record.lastChildElement()), QStringList({"idx3 visible=yes x=5", "idx4 visible=no"}));
    QVERIFY2(text.contains("\r\n\t\t<window name=\"Tessary:skin\">\r\n\t\t\t<idx3 "), qPrintable(text));
    QVERIFY2(text.contains("\r\n    <QRNScriptGlobalVariables>$TYX_JOGFull"), qPrintable(text));
}

// A host's file as the host or its user may have written it: Apply either
// keeps every character it does not set, so that another reader reads the
// same from it and a second Apply changes nothing more, or refuses the file
// and leaves it byte for byte.
void TestProjectFile::applyKeepsWhatItDoesNotSet_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QByteArray>("written");   // what the written file holds as such

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const QByteArray body = "<settings>\r\n <options>\r\n  <note>%1</note>\r\n"
                            "  <QRNScriptGlobalVariables>$Host=1=0.5</QRNScriptGlobalVariables>\r\n </options>\r\n"
                            " <skins>\r\n  <skinWindows>\r\n   <window name=\"Tessary:skin\"><idx1 visible=\"no\"/></window>\r\n"
                            "  </skinWindows>\r\n </skins>\r\n <!--%1-->\r\n</settings>\r\n";
    const auto host = [&](const QByteArray &note, const QByteArray &doctype = QByteArray()) {
        return head + doctype + QByteArray(body).replace("%1", note);
    };
    QTest::newRow("plain") << host("My Skins") << true << QByteArray("<note>My Skins</note>");
    QTest::newRow("undeclared entity") << host("My&nbsp;Skins") << true << QByteArray("<note>My&nbsp;Skins</note>");
    QTest::newRow("entity of the external document type")
        << host("&lang;", "<!DOCTYPE settings SYSTEM \"settings.dtd\">\r\n") << true
        << QByteArray("<!DOCTYPE settings SYSTEM \"settings.dtd\">\r\n<settings>\r\n <options>\r\n  <note>&lang;</note>");
    QTest::newRow("character past U+FFFF") << host("&#x1F600; &#128512;") << true
                                           << QByteArray("<note>\xf0\x9f\x98\x80 \xf0\x9f\x98\x80</note>");
    QTest::newRow("last character") << host("&#x10FFFF;") << true << QByteArray("<note>\xf4\x8f\xbf\xbf</note>");
    QTest::newRow("internal subset")
        << host("x", "<!DOCTYPE settings [\r\n <!ATTLIST settings mode CDATA \"dark\">\r\n <!ELEMENT settings ANY>\r\n]>\r\n")
        << true
        << QByteArray("<!DOCTYPE settings [\r\n <!ATTLIST settings mode CDATA \"dark\">\r\n <!ELEMENT settings ANY>\r\n]>\r\n");
    const QByteArray gb18030 = "<?xml version=\"1.0\" encoding=\"GB18030\"?>\r\n" + QByteArray(body);
    QTest::newRow("GB18030") << QByteArray(gb18030).replace("%1", "\xc4\xe3\xba\xc3") << true
                             << QByteArray("<note>\xe4\xbd\xa0\xe5\xa5\xbd</note>");
    // Characters that the encoding writes in two ways, as Windows writes
    // them in Japanese, are kept as the same characters.
    const auto declared = [&](const QByteArray &encoding, const QByteArray &note) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n" + QByteArray(body).replace("%1", note);
    };
    QTest::newRow("Shift_JIS, NEC-selected IBM extension")
        << declared("Shift_JIS", "\xed\x40") << true << QByteArray("<note>\xe7\xba\x8a</note>");
    QTest::newRow("Shift_JIS, vendor codes ED 40, EE EC, EE F9")
        << declared("Shift_JIS", "\xed\x40\xee\xec\xee\xf9") << true << QByteArray();
    QTest::newRow("windows-31j, NEC special character")
        << declared("windows-31j", "\x87\x90") << true << QByteArray("<note>\xe2\x89\x92</note>");
    QTest::newRow("EUC-JP, JIS X 0212") << declared("EUC-JP", "\x8f\xa2\xb7") << true
                                        << QByteArray("<note>\xef\xbd\x9e</note>");
    // The rest of the file stays in JIS-Roman.
    QTest::newRow("ISO-2022-JP, back to JIS-Roman")
        << declared("ISO-2022-JP", "\x1b$B4A;z\x1b(J") << true
        << QByteArray("<note>\xe6\xbc\xa2\xe5\xad\x97</note>");
    QTest::newRow("ISO-2022-JP, JIS-Roman's own characters")
        << declared("ISO-2022-JP", "a\x1b(Jb\\~") << true << QByteArray("<note>ab\xc2\xa5\xe2\x80\xbe</note>");
    QTest::newRow("UTF-7, base64 with two bits left over") << declared("UTF-7", "+AGEAdA-") << true
                                                           << QByteArray("<note>at</note>");
    QTest::newRow("Big5, a character it has twice")
        << declared("Big5", "\xa2\xcc") << true << QByteArray("<note>\xe5\x8d\x81</note>");
    // A U+FFFD that the bytes encode is text.
    QTest::newRow("U+FFFD in GB18030") << QByteArray(gb18030).replace("%1", "\x84\x31\xa4\x37") << true
                                       << QByteArray("<note>\xef\xbf\xbd</note>");

    QTest::newRow("reference to U+0000") << host("&#0;") << false << QByteArray();
    QTest::newRow("reference past U+10FFFF") << host("&#x110000;") << false << QByteArray();
    QTest::newRow("reference to a surrogate") << host("&#xD800;") << false << QByteArray();
    QTest::newRow("raw control character") << host("a\x01b") << false << QByteArray();
    QTest::newRow("undeclared entity in an attribute")
        << QByteArray(host("x")).replace("<note>", "<note v=\"a&nbsp;b\">") << false << QByteArray();
    // Qt's readers keep one of the two values; XML allows neither.
    QTest::newRow("an attribute given twice")
        << QByteArray(host("x")).replace("<note>", "<note a=\"1\" a=\"2\">") << false << QByteArray();
    QTest::newRow("]]> in a value's text") << QByteArray(host("x")).replace("<note>", "<note>]]>") << false
                                           << QByteArray();
    QTest::newRow("GB18030 with a byte that is not text") << QByteArray(gb18030).replace("%1", "\x81\x20") << false
                                                          << QByteArray();
    QTest::newRow("Shift_JIS with a byte that is not text") << declared("Shift_JIS", "\xed\x40\x81\x20") << false
                                                            << QByteArray();
    // Bytes read as another character than the encoding's table says, or
    // as none, and encodings whose converters do so (refused whatever the
    // bytes).
    for (const auto &fallback : {std::make_pair("TSCII", "\x82"), std::make_pair("TSCII", "\x94"),
                                 std::make_pair("hp-roman8", "\xaf"), std::make_pair("hp-roman8", "\xf6"),
                                 std::make_pair("hp-roman8", "\xa9"), std::make_pair("EUC-JP", "\x8e\xe0"),
                                 std::make_pair("EUC-JP", "\xad\xa1"), std::make_pair("ISO-2022-JP", "\x1b$B-!\x1b(B"),
                                 std::make_pair("IBM850", "\x1c"), std::make_pair("GB18030", "\xa6\xd9"),
                                 std::make_pair("ISO-2022-JP-2", "\x1b.A\x1bNA"), std::make_pair("ISO-2022-CN", "x"),
                                 std::make_pair("CESU-8", "\xef\xbf\xbd"), std::make_pair("UTF-7", "+A-")}) {
        const QByteArray raw = fallback.second;
        QTest::addRow("%s, %s", fallback.first, raw.toHex(' ').constData())
            << declared(fallback.first, raw) << false << QByteArray();
    }
    QTest::newRow("SCSU ending in a quote tag") << declared("SCSU", "x") + "\x01" << false << QByteArray();
}

void TestProjectFile::applyKeepsWhatItDoesNotSet()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, applied);
    QFETCH(QByteArray, written);
    ApplyFiles files;
    QVERIFY(files.write(host));

    const projectapply::Applied first = files.apply();
    const QByteArray once = files.host();
    if (!applied) {
        QCOMPARE(int(first.result), int(projectapply::Applied::HostUnread));
        QCOMPARE(once, host);
        return;
    }
    QCOMPARE(int(first.result), int(projectapply::Applied::Done));
    // Every character before the records Apply sets stays, in the host's
    // encoding; every byte where it writes each character one way.
    Q_UNUSED(written)
    QString hosttext;
    QString oncetext;
    QVERIFY(fileio::decodexml(host, &hosttext) && fileio::decodexml(once, &oncetext));
    const int records = hosttext.indexOf("<QRNScriptGlobalVariables>");
    QCOMPARE(oncetext.left(records), hosttext.left(records));
    // In an encoding that keeps no state, every byte before and after the
    // records stays, however else the encoder would write its characters.
    QByteArray encoding;
    fileio::decodexml(host, &hosttext, &encoding);
    if (!fileio::keepsstate(encoding)) {
        QCOMPARE(once.left(host.indexOf("<QRNScriptGlobalVariables>")),
                 host.left(host.indexOf("<QRNScriptGlobalVariables>")));
        QCOMPARE(once.mid(once.indexOf("</skinWindows>")), host.mid(host.indexOf("</skinWindows>")));
    }
    // The other reader reads the same from what was written as from what
    // the host wrote, but for what Apply set.
    QCOMPARE(streamtokens(once), streamtokens(host));
    QVERIFY2(once.contains("<QRNScriptGlobalVariables>$TYX_A=0=1.00000,$Host=1=0.5</QRNScriptGlobalVariables>"),
             once.constData());

    QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
    QCOMPARE(files.host(), once);
}

// Qt's DOM makes the comments and processing instructions of a document
// type's internal subset children of the document, beside those before and
// after the document type: the document type as the file wrote it holds
// them already, and Apply writes them there once, however often it runs.
void TestProjectFile::applyWritesEachNodeOnce_data()
{
    QTest::addColumn<QByteArray>("host");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const QByteArray body = "<settings>\r\n <options>\r\n  <note>x</note>\r\n"
                            "  <QRNScriptGlobalVariables>$Host=1=0.5</QRNScriptGlobalVariables>\r\n </options>\r\n"
                            " <skins>\r\n  <skinWindows>\r\n   <window name=\"Tessary:skin\"><idx1 visible=\"no\"/></window>\r\n"
                            "  </skinWindows>\r\n </skins>\r\n</settings>\r\n";
    const QByteArray subset = "<!DOCTYPE settings [\r\n <!-- the host's settings -->\r\n <?subset-hint keep?>\r\n"
                              " <!NOTATION png SYSTEM \"image/png\">\r\n <!ELEMENT settings ANY>\r\n]>\r\n";
    QTest::newRow("subset with a comment, a PI and a notation") << head + subset + body;
    QTest::newRow("comments and PIs around the document type and the root")
        << head + "<!-- before the type -->\r\n<?before type?>\r\n" + subset
               + "<!-- after the type -->\r\n<?after-type?>\r\n" + body + "<!-- after the root -->\r\n<?last?>\r\n";
    QTest::newRow("the same comment in and around the subset")
        << head + "<!--same-->\r\n<!DOCTYPE settings SYSTEM \"settings.dtd\" [<!--same--><?same?><!--same-->]>\r\n"
               + "<!--same-->\r\n<?same?>\r\n" + body + "<!--same-->\r\n";
    QTest::newRow("markup in a literal of the subset")
        << head + "<!DOCTYPE settings [<!NOTATION n SYSTEM \"<!--not a comment--><?nor a PI?>\"><!--a comment-->]>\r\n"
               + "<?after?>\r\n" + body;
    QTest::newRow("subset of comments and PIs on one line")
        << head + "<!DOCTYPE settings [<!--a--><!--b--><?c?>]>\r\n<!--d-->\r\n" + body;
    QTest::newRow("no-break spaces beside the records Apply replaces")
        << head + subset
               + QByteArray(body)
                     .replace("<options>\r\n", "<options>\xc2\xa0")
                     .replace("</QRNScriptGlobalVariables>", "</QRNScriptGlobalVariables>\xc2\xa0")
                     .replace("<skinWindows>", "<skinWindows>\xc2\xa0<?in-record?>")
                     .replace("</window>", "</window>\xc2\xa0");
    QTest::newRow("a style sheet before the root")
        << head + "<?xml-stylesheet type=\"text/xsl\" href=\"settings.xsl\"?>\r\n" + body;
    QTest::newRow("no record yet, values beside where it goes")
        << head + QByteArray(body).replace("  <skinWindows>\r\n   <window name=\"Tessary:skin\"><idx1 visible=\"no\"/></window>\r\n"
                                           "  </skinWindows>\r\n",
                                           "  <current>x</current>" + value + "\r\n " + value + "\r\n");

    // A value at the end or at the start of a line, or of every line,
    // beside each record Apply replaces, with the records first and last
    // among their neighbours, indented by one blank and by two, in files
    // with CR LF and with LF line ends.
    const QByteArray recordsfirst =
        "<settings>\n  <options>\n    <QRNScriptGlobalVariables>$Host=1=0.5</QRNScriptGlobalVariables>\n"
        "    <note>x</note>\n  </options>\n  <skins>\n    <skinWindows>\n"
        "      <window name=\"Tessary:skin\"><idx1 visible=\"no\"/></window>\n      <window name=\"Other:skin\"/>\n"
        "    </skinWindows>\n  </skins>\n</settings>";
    const QList<QPair<const char *, QByteArray>> orders = {
        {"records last", QByteArray(body).replace("\r", "").trimmed()}, {"records first", recordsfirst}};
    for (const auto &order : orders) {
        const QList<QByteArray> lines = order.second.split('\n');
        // The line at index with the value after it, or before its markup.
        const auto valued = [&](int index, bool after) {
            const QByteArray line = lines.at(index);
            return after ? line + value : line.left(line.indexOf('<')) + value + line.trimmed();
        };
        for (const QByteArray lineend : {"\r\n", "\n"}) {
            const auto row = [&](const QByteArray &name, const QList<QByteArray> &host) {
                QTest::addRow("%s, %s, %s", order.first, lineend == "\n" ? "LF" : "CR LF", name.constData())
                    << head + host.join(lineend) + lineend;
            };
            QList<QByteArray> ends = lines;
            QList<QByteArray> starts = lines;
            // Text stands only inside the root.
            for (int i = 0; i < lines.size(); ++i) {
                for (const bool after : {true, false}) {
                    if (i == (after ? lines.size() - 1 : 0))
                        continue;
                    QList<QByteArray> host = lines;
                    host[i] = valued(i, after);
                    row(QByteArray(after ? "value after " : "value before ") + lines.at(i).trimmed(), host);
                    (after ? ends : starts)[i] = host.at(i);
                }
            }
            row("a value at the end of every line", ends);
            row("a value at the start of every line", starts);
        }
    }
}

void TestProjectFile::applyWritesEachNodeOnce()
{
    QFETCH(QByteArray, host);
    ApplyFiles files;
    QVERIFY(files.write(host));
    QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
    const QByteArray once = files.host();
    for (int round = 2; round <= 3; ++round) {
        QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
        QCOMPARE(files.host(), once);
    }

    for (const QString &markup : commentsandinstructions(host))
        QVERIFY2(once.count(markup.toUtf8()) == host.count(markup.toUtf8()), qPrintable(markup));
    for (const char *character : {"\xc2\xa0", "\xc3\xa9", "\xf0\x9f\x98\x80"})
        QCOMPARE(once.count(character), host.count(character));
    QCOMPARE(blanklines(once), blanklines(host));
    // A value stays on its line, and the records Apply sets are the last
    // children of their elements, on lines indented as before.
    QCOMPARE(valueplaces(once, value), valueplaces(host, value));
    QVERIFY2(QRegularExpression("</QRNScriptGlobalVariables>\\s*</options>").match(once).hasMatch(), once);
    QVERIFY2(QRegularExpression("</window>\\s*</skinWindows>").match(once).hasMatch(), once);
    // A record goes where the last child element's line is indented; a
    // no-break space that starts the options puts that line elsewhere.
    const QStringList indents = recordindents(QByteArray(host).replace(value, ""));
    for (const QString &indent : host.contains("<options>\xc2\xa0") ? QStringList() : recordindents(once)) {
        const QString record = indent.section(" after ", 0, 0);
        if (!indents.filter(record).isEmpty())
            QVERIFY2(indents.contains(indent), qPrintable(indent));
    }
    // The text around what Apply sets is the host's, but for the layout
    // beside it, and for the record Apply makes where the host has none.
    QStringList tokens = streamtokens(once, /*joinlayout=*/true);
    if (!host.contains("<skinWindows"))
        tokens = tokens.filter(QRegularExpression("^(?!(Start|End)Element skinWindows )"));
    QCOMPARE(tokens, streamtokens(host, /*joinlayout=*/true));
    // What stands around the root, the document type among it, stands where
    // it stood, with the host's own line ends.
    QCOMPARE(once.left(once.indexOf("<settings")), host.left(host.indexOf("<settings")));
    QCOMPARE(once.mid(once.indexOf("</settings>")), host.mid(host.indexOf("</settings>")));
    QDomDocument back;
    QVERIFY(fileio::parsexml(&back, once, /*keepwhitespace=*/true));
    QCOMPARE(back.doctype().notations().count(), host.count("<!NOTATION"));
}

// Each run of the tool seeds Qt's hashes anew, and the DOM keeps an
// element's attributes in a hash: the host written in one run is the
// host written in another.
void TestProjectFile::applyGivesOneHostInEveryRun()
{
    ApplyFiles files;
    QVERIFY(files.write(whitespacehost, "<idx1 x=\"1\" y=\"2\" width=\"3\" height=\"4\" visible=\"yes\"/>"));
    // Qt takes no seed but the fixed one and a random one; the elements of
    // several attributes are many enough that random seeds order them
    // otherwise.
    qSetGlobalQHashSeed(0);
    QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
    const QByteArray first = files.host();
    for (int run = 0; run < 3; ++run) {
        qSetGlobalQHashSeed(-1);
        QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
        QCOMPARE(files.host(), first);
    }
}

// The host's file with a project in it is held to the bounds it is read
// with: a file that this tool would then refuse to read is not written, so
// that the host and every later Apply can still read it.
void TestProjectFile::applyHoldsHostToItsBounds_data()
{
    QTest::addColumn<QByteArray>("piece");   // what the host is filled with, one more each time
    QTest::addColumn<XmlProblem>("past");    // why a host of one piece more is refused
    QTest::newRow("bytes") << QByteArray("x") << XmlProblem::TooLarge;
    QTest::newRow("nodes") << QByteArray("<a/>") << XmlProblem::TooMany;
}

void TestProjectFile::applyHoldsHostToItsBounds()
{
    QFETCH(QByteArray, piece);
    QFETCH(XmlProblem, past);
    const bool bytes = past == XmlProblem::TooLarge;
    const int bound = bytes ? int(fileio::smallxmllimits.bytes) : fileio::smallxmllimits.nodes;
    const auto size = [&](const QByteArray &xml) {
        return bytes ? xml.size() : fileio::scanxml(QString::fromUtf8(xml), std::numeric_limits<int>::max()).nodes;
    };
    const auto host = [&](int pieces) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<settings>\r\n <options>\r\n  <note>"
               + piece.repeated(pieces)
               + "</note>\r\n  <QRNScriptGlobalVariables>$Host=1=0.5</QRNScriptGlobalVariables>\r\n </options>\r\n"
                 " <skins>\r\n  <skinWindows>\r\n   <window name=\"Tessary:skin\"/>\r\n  </skinWindows>\r\n"
                 " </skins>\r\n</settings>\r\n";
    };
    // The project's placements are what takes the host past its bounds.
    const QByteArray placements = QByteArray("<idx1 visible=\"yes\" x=\"4\"/>").repeated(1000);
    ApplyFiles files;
    QVERIFY(files.write(host(1), placements));
    QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
    const int growth = size(files.host()) - size(host(1));
    QVERIFY(growth > 3000);

    // A host that the project takes to its bound exactly is written, and
    // is read again for the next Apply.
    const int fitting = 1 + bound - growth - size(host(1));   // a piece is a byte or a node
    QVERIFY(files.write(host(fitting), placements));
    QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
    const QByteArray atbound = files.host();
    QCOMPARE(size(atbound), bound);
    QCOMPARE(int(files.apply().result), int(projectapply::Applied::Done));
    QCOMPARE(files.host(), atbound);

    // One piece more, and the host is left byte for byte.
    QVERIFY(files.write(host(fitting + 1), placements));
    const projectapply::Applied refused = files.apply();
    QCOMPARE(int(refused.result), int(projectapply::Applied::HostOutOfBounds));
    QCOMPARE(refused.read.problem, past);
    QCOMPARE(files.host(), host(fitting + 1));
}

// A host whose skins element nests as deep as a file may: the record Apply
// puts in it would nest deeper.
void TestProjectFile::applyRefusesHostNestedTooDeep()
{
    const int levels = fileio::maxxmldepth - 2;
    const QByteArray host = "<settings><options/>" + QByteArray("<a>").repeated(levels) + "<skins/>"
                            + QByteArray("</a>").repeated(levels) + "</settings>";
    ApplyFiles files;
    QVERIFY(files.write(host));
    QDomDocument read;
    QVERIFY(fileio::parsexml(&read, host));
    const projectapply::Applied refused = files.apply();
    QCOMPARE(int(refused.result), int(projectapply::Applied::HostOutOfBounds));
    QCOMPARE(refused.read.problem, XmlProblem::TooDeep);
    QCOMPARE(files.host(), host);
}

void TestProjectFile::applySplicesOnlyTheRecords_data()
{
    QTest::addColumn<QByteArray>("host");
    const QByteArray vars = tessaryvariables;
    const QByteArray win = tessarywindow;
    const QByteArray other = "<window name=\"Other:skin\"/>";
    const QByteArray alone = layouthost("\n  <note>x</note>\n  " + vars + "\n ", "\n   " + other + "\n   " + win + "\n  ");
    QTest::newRow("records alone on their lines, LF") << alone;
    QTest::newRow("records alone on their lines, CR LF") << QByteArray(alone).replace("\n", "\r\n");
    QTest::newRow("records alone on their lines, CR") << QByteArray(alone).replace("\n", "\r");
    const QList<QPair<const char *, QByteArray>> beside = {
        {"an element", "<note/>"}, {"a comment", "<!--c-->"}, {"a PI", "<?pi x?>"}, {"a CDATA section", "<![CDATA[ d ]]>"}};
    for (const auto &neighbour : beside) {
        for (const QByteArray blanks : {"  ", "\t"}) {
            QTest::addRow("sharing a line with %s, %s", neighbour.first, blanks == "\t" ? "tab" : "blanks")
                << layouthost("\n  " + neighbour.second + blanks + vars + "\n ",
                              "\n   " + other + "\n   " + neighbour.second + blanks + win + "\n  ");
        }
    }
    QTest::newRow("CDATA ending in a line end right before a record")
        << layouthost("\n  <![CDATA[raw\n]]>" + vars + "\n ", "\n   <![CDATA[raw\n]]>" + win + "\n  ");
    QTest::newRow("host on one line") << layouthost("<note>x</note>" + vars, other + win, "");
    QTest::newRow("a value between the record and the window after it")
        << layouthost("\n  " + vars + "value<note/>\n ", "\n   " + win + "value" + other + "\n  ");
    QTest::newRow("blanks after each record")
        << layouthost("\n  <note/>\n  " + vars + "   \n ", "\n   " + other + "\n   " + win + " \t\n  ");
    QTest::newRow("records first among their neighbours")
        << layouthost("\n  " + vars + "\n  <note>x</note>\n ", "\n   " + win + "\n   " + other + "\n  ");
    QTest::newRow("attributes not in the order of their names")
        << layouthost("\n  <note z=\"1\" a='2' m=\"3\"/>\n  " + vars + "\n ",
                      "\n   <window y=\"1\" name=\"Other:skin\" b='2'/>\n   " + win + "\n  ");
    const QByteArray valued = layouthost("\n  <note>Caf\xc3\xa9 \xe6\xbc\xa2\xe5\xad\x97</note>\n  " + vars + "\n ",
                                         "\n   " + other + "\n   " + win + "\n  ", "\r\n");
    for (const char *encoding : {"UTF-16LE", "UTF-16BE", "ISO-8859-1", "Shift_JIS", "GB18030"}) {
        QByteArray host = valued;
        if (QByteArray(encoding) != "ISO-8859-1")
            host.replace("Caf\xc3\xa9", "Cafe");
        else
            host.replace(" \xe6\xbc\xa2\xe5\xad\x97", "");
        QTest::addRow("in %s", encoding) << inencoding(host, encoding);
    }
    QTest::newRow("UTF-32 with an emoji")
        << inencoding(QByteArray(valued).replace("Caf", "\xf0\x9f\x98\x80"), "UTF-32LE");
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + alone;
    QTest::newRow("host without the Tessary window") << layouthost("\n  " + vars + "\n ", "\n   " + other + "\n  ");
    QTest::newRow("empty skinWindows and options")
        << QByteArray(layouthost("", "")).replace("<skinWindows></skinWindows>", "<skinWindows/>")
               .replace("<options></options>", "<options/>");
    QTest::newRow("two old Tessary windows")
        << layouthost("\n  " + vars + "\n ", "\n   " + win + "\n   " + other + "\n   " + win + "\n  ");
    QTest::newRow("variables not a direct child of options")
        << layouthost("\n  <group>" + vars + "</group>\n ", "\n   " + win + "\n  ");
    QTest::newRow("two variables elements right under options")
        << layouthost("\n  " + vars + "\n  <note/>\n  " + QByteArray(vars).replace("$Host", "$Other") + "\n ",
                      "\n   " + win + "\n  ");
    // Once the one right under options is replaced, the one further down
    // comes first in the document: the host's own rows stay those of the
    // one replaced.
    QTest::newRow("variables right under options, then one further down")
        << layouthost("\n  " + vars + "\n  <group>" + QByteArray(vars).replace("$Host", "$Other") + "</group>\n ",
                      "\n   " + win + "\n  ");
    QTest::newRow("empty variables right under options, then filled ones further down")
        << layouthost("\n  <QRNScriptGlobalVariables/>\n  <group>" + vars + "</group>\n ", "\n   " + win + "\n  ");
    QTest::newRow("an undeclared entity without a document type")
        << layouthost("\n  <note>a&nbsp;b</note>\n  " + vars + "\n ", "\n   " + win + "\n  ");
    QTest::newRow("markup in a literal of the subset")
        << layouthost("\n  " + vars + "\n ", "\n   " + win + "\n  ", "\n",
                      "<!DOCTYPE settings [<!NOTATION n SYSTEM \"<!--x--><a>\">]>\n");
    QTest::newRow("an undeclared prefix") << layouthost("\n  <q:x/>\n  " + vars + "\n ", "\n   <q:w/>" + win + "\n  ");
    // Only the records right under the first skinWindows and the first
    // options are Apply's: the host's others stay where they stand.
    QTest::newRow("Tessary windows and variables the host owns elsewhere")
        << layouthost("\n  " + vars + "\n ",
                      "\n   <window name=\"Other:skin\">" + win + "</window>\n   " + win + "\n  ")
               .replace("</settings>", " <backup>\n  <skinWindows>\n   " + QByteArray(win).replace("no", "yes")
                                           + "\n  </skinWindows>\n  <options>"
                                           + QByteArray(vars).replace("$Host", "$Kept") + "</options>\n </backup>\n"
                                           + "</settings>");
}

void TestProjectFile::applySplicesOnlyTheRecords()
{
    QFETCH(QByteArray, host);
    const QDomDocument project = parsed(projectfixture(
        "$TYX_A=0=1.00000", "<idx2 visible=\"yes\" x=\"5\" y=\"6\" width=\"7\" height=\"8\"/><idx3 visible=\"no\"/>"));
    const QByteArray once = appliedbytes(project, host);
    QVERIFY(!once.isEmpty());
    const QByteArray twice = appliedbytes(project, once);
    QCOMPARE(appliedbytes(project, twice), once);
    QCOMPARE(withoutrecords(once), withoutrecords(host));
    QVERIFY(once.startsWith(host.left(2)));

    QDomDocument back;
    QVERIFY(fileio::parsexml(&back, once));
    const QDomElement window = first(back, "skinWindows").lastChildElement();
    QCOMPARE(window.attribute("name"), QString("Tessary:skin"));
    QCOMPARE(placementlines(window), QStringList({"idx2 height=8 visible=yes width=7 x=5 y=6", "idx3 visible=no"}));
    QString text;
    QVERIFY(fileio::decodexml(host, &text));
    QDomDocument before;
    QVERIFY(fileio::parsexml(&before, host));
    const QVector<QPair<int, int>> set = setelements(text);
    const int cutwindows = int(std::count_if(set.cbegin(), set.cend(), [&](const QPair<int, int> &element) {
        return text.midRef(element.first).startsWith(QLatin1String("<window"));
    }));
    QCOMPARE(back.elementsByTagName("window").size(), before.elementsByTagName("window").size() - cutwindows + 1);
    QVERIFY(fileio::decodexml(once, &text));
    QVERIFY2(text.contains("<idx2 visible=\"yes\" x=\"5\" y=\"6\" width=\"7\" height=\"8\"/>"), qPrintable(text));
}

// Layouts made of random pieces around the records and the closing tags
// after them: each Apply after the first gives the host the first gave.
void TestProjectFile::applySplicesRandomLayouts()
{
    const QByteArray pieces[] = {"", " ", "\t", "\n", "\r\n", "\r", "  \n   ", "<!--c-->", "<?p?>",
                                 "<![CDATA[d]]>", "<![CDATA[e\n]]>", "\xc2\xa0", "text", "<n a='1'/>", "&nbsp;",
                                 "<g><QRNScriptGlobalVariables>$Mine=0=1</QRNScriptGlobalVariables></g>"};
    const int count = int(sizeof(pieces) / sizeof(pieces[0]));
    QRandomGenerator random(43);
    const auto filler = [&] {
        QByteArray text;
        for (int i = random.bounded(4); i > 0; --i)
            text += pieces[random.bounded(count)];
        return text;
    };
    const QDomDocument project = parsed(projectfixture("$TYX_A=0=1.00000", "<idx2 visible=\"yes\" x=\"5\"/><idx3/>"));
    int changed = 0;
    for (int round = 0; round < 1200; ++round) {
        const QByteArray host = layouthost(
            filler() + tessaryvariables + filler() + "<note/>" + filler(),
            filler() + "<window name=\"Other:skin\"/>" + filler() + tessarywindow + filler(), "\n");
        const QByteArray once = appliedbytes(project, host);
        const QByteArray third = appliedbytes(project, appliedbytes(project, once));
        const auto ownline = [](const QByteArray &xml, const char *tag) {
            return QString::fromUtf8(xml).contains(
                QRegularExpression(QStringLiteral("[\\r\\n][ \\t]*</") + QLatin1String(tag) + QLatin1Char('>')));
        };
        const auto blank = [](const QByteArray &xml) {
            static const QRegularExpression line(QStringLiteral("(?:\\r\\n|\\r(?!\\n)|\\n)[ \\t]*(?=[\\r\\n])"));
            int lines = 0;
            for (QRegularExpressionMatchIterator it = line.globalMatch(QString::fromUtf8(xml)); it.hasNext(); it.next())
                ++lines;
            return lines;
        };
        const bool layout = blank(once) <= blank(host)
                            && (!ownline(host, "options") || ownline(once, "options"))
                            && (!ownline(host, "skinWindows") || ownline(once, "skinWindows"));
        if (once.isEmpty() || third != once || withoutrecords(once, true) != withoutrecords(host, true) || !layout) {
            if (++changed <= 3)
                qWarning("changed (%d %d %d): %s", int(once.isEmpty()), int(third != once), int(!layout),
                         host.toPercentEncoding(" <>/=\"!?[]-").constData());
        }
    }
    QCOMPARE(changed, 0);
}

// The bound holds for the bytes written: in ISO-8859-1 a euro sign is a
// reference of eight bytes, where UTF-8 would take three.
void TestProjectFile::applyHoldsWrittenBytesToTheBound()
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<settings>\n <options>\n  <note>";
    const QByteArray tail = "</note>\n  <QRNScriptGlobalVariables/>\n </options>\n <skins>\n  <skinWindows>\n"
                            "  </skinWindows>\n </skins>\n</settings>\n";
    const int room = 5000;
    const QByteArray host = head + QByteArray(int(fileio::smallxmllimits.bytes) - room - head.size() - tail.size(), 'x')
                            + tail;
    const QByteArray euros = QString(1000, QChar(0x20AC)).toUtf8();
    const QDomDocument project = parsed(projectfixture("$TYX_A=0=" + euros, "<idx1 visible=\"yes\"/>"));
    QByteArray written;
    const projectapply::Applied refused = projectapply::applybytes(project, host, "Tessary", 1.0f, &written);
    QCOMPARE(int(refused.result), int(projectapply::Applied::HostOutOfBounds));
    QCOMPARE(refused.read.problem, XmlProblem::TooLarge);
    QVERIFY(written.isEmpty());

    // A tenth of them fits, written as references.
    const QDomDocument fewer = parsed(projectfixture("$TYX_A=0=" + euros.left(300), "<idx1 visible=\"yes\"/>"));
    QCOMPARE(int(projectapply::applybytes(fewer, host, "Tessary", 1.0f, &written).result),
             int(projectapply::Applied::Done));
    QVERIFY(written.size() <= fileio::smallxmllimits.bytes);
    QCOMPARE(written.count("&#x20AC;"), 100);

    // Shift_JIS writes this kanji in two bytes, UTF-8 in three: the host
    // fits its bound as written, though its text in UTF-8 would not.
    const QByteArray kanji = QByteArray("\x8a\xbf").repeated(3000000);
    const QByteArray sjis = QByteArray(head).replace("ISO-8859-1", "Shift_JIS") + kanji + tail;
    const QDomDocument plain = parsed(projectfixture("$TYX_A=0=1", "<idx1 visible=\"yes\"/>"));
    QCOMPARE(int(projectapply::applybytes(plain, sjis, "Tessary", 1.0f, &written).result),
             int(projectapply::Applied::Done));
    QVERIFY(written.startsWith(QByteArray(head).replace("ISO-8859-1", "Shift_JIS") + kanji));
}

// Records Apply cuts that hold what it writes into, or one another: the
// edits would overlap, or put a record where nothing is left. Refused,
// with the host byte for byte and the box told which stands inside which.
void TestProjectFile::applyRefusesNestedRecords_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("outer");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n";
    const QByteArray vars = tessaryvariables;
    const QByteArray win = "<window name=\"Tessary:skin\">\n    <idx1 visible=\"no\"/>\n    %1\n   </window>";
    const auto host = [&](const QByteArray &top, const QByteArray &inwindow, const QByteArray &bottom = QByteArray()) {
        return head + top + " <skins>\n  <skinWindows>\n   " + QByteArray(win).replace("%1", inwindow)
               + "\n  </skinWindows>\n </skins>\n" + bottom + "</settings>\n";
    };
    QTest::newRow("first options inside the old window")
        << host("", "<options>" + vars + "</options>") << "\"options\" (line 7)" << "\"window\" named \"Tessary:skin\" (line 5)";
    QTest::newRow("first options inside the old window, another options after it")
        << host("", "<options/>", " <options>\n  " + vars + "\n </options>\n") << "\"options\" (line 7)"
        << "\"window\" named \"Tessary:skin\" (line 5)";
    QTest::newRow("skinWindows inside the old variables")
        << head + " <options>\n  <QRNScriptGlobalVariables>$H=1=1\n   <skinWindows>" + tessarywindow
               + "</skinWindows>\n  </QRNScriptGlobalVariables>\n </options>\n <skins/>\n</settings>\n"
        << "\"skinWindows\" (line 5)" << "\"QRNScriptGlobalVariables\" (line 4)";
    QTest::newRow("the variables inside the old window")
        << host("", "<options>\n     " + vars + "\n    </options>") << "\"options\" (line 7)"
        << "\"window\" named \"Tessary:skin\" (line 5)";
    QTest::newRow("the old window inside the variables")
        << head + " <options>\n  <QRNScriptGlobalVariables><skins><skinWindows>\n   " + tessarywindow
               + "\n  </skinWindows></skins></QRNScriptGlobalVariables>\n </options>\n</settings>\n"
        << "\"skinWindows\" (line 4)" << "\"QRNScriptGlobalVariables\" (line 4)";
}

void TestProjectFile::applyRefusesNestedRecords()
{
    QFETCH(QByteArray, host);
    QFETCH(QString, inner);
    QFETCH(QString, outer);
    ApplyFiles files;
    QVERIFY(files.write(host));
    for (int round = 0; round < 3; ++round) {
        const projectapply::Applied refused = files.apply();
        QCOMPARE(int(refused.result), int(projectapply::Applied::Nested));
        QCOMPARE(refused.read.detail, inner + " stands inside " + outer);
        QCOMPARE(files.host(), host);
    }
}

namespace {

// A random element of those Apply looks for, holding random ones down to
// depth levels, beside blanks, line ends or nothing.
QByteArray randomelement(QRandomGenerator &random, int depth)
{
    static const QByteArray separators[] = {"", "\n", "\n  ", " "};
    QByteArray children;
    for (int i = depth > 0 ? random.bounded(4) : 0; i > 0; --i)
        children += separators[random.bounded(4)] + randomelement(random, depth - 1);
    children += separators[random.bounded(4)];
    switch (random.bounded(7)) {
    case 0:
        return "<options>" + children + "</options>";
    case 1:
        return "<skins>" + children + "</skins>";
    case 2:
        return "<skinWindows>" + children + "</skinWindows>";
    case 3:
        return "<QRNScriptGlobalVariables>$H" + QByteArray::number(random.bounded(9)) + "=1=1" + children
               + "</QRNScriptGlobalVariables>";
    case 4:
        return "<window name=\"Tessary:skin\"><idx1 visible=\"no\"/>" + children + "</window>";
    case 5:
        return "<window name=\"Other:skin\">" + children + "</window>";
    default:
        return "<note>" + children + "</note>";
    }
}

} // namespace

// Hosts where options, skins, skinWindows, variables and Tessary windows
// stand inside one another at random depths: each is refused and left
// byte for byte, or applied so that it reads back with the project's
// records last in the first skinWindows and the first options, the rest as
// it was, and Apply 3 gives what Apply 1 gave.
void TestProjectFile::applyRandomNesting()
{
    QRandomGenerator random(47);
    const QDomDocument project = parsed(projectfixture("$TYX_A=0=1.00000", "<idx2 visible=\"yes\" x=\"5\"/><idx3/>"));
    int applied = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray host = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>";
        for (int i = 1 + random.bounded(3); i > 0; --i)
            host += "\n " + randomelement(random, 4);
        host += "\n</settings>\n";
        QByteArray once;
        const projectapply::Applied applyone = projectapply::applybytes(project, host, "Tessary", 1.0f, &once);
        if (applyone.result != projectapply::Applied::Done) {
            QVERIFY2(applyone.result == projectapply::Applied::Nested, host.constData());
            QVERIFY(once.isEmpty());
            ++refused;
            continue;
        }
        ++applied;
        const QByteArray third = appliedbytes(project, appliedbytes(project, once));
        QVERIFY2(third == once, host.constData());
        // A host without a skinWindows gets one, last in its first skins.
        QString kept = withoutrecords(once, true);
        if (!host.contains("<skinWindows>"))
            kept.remove("<skinWindows></skinWindows>");
        QCOMPARE(kept, withoutrecords(host, true));
        QDomDocument before;
        QDomDocument back;
        QVERIFY(before.setContent(host));
        QVERIFY2(back.setContent(once), once.constData());
        if (!first(before, "skinWindows").isNull() || !first(before, "skins").isNull()) {
            const QDomElement window = first(back, "skinWindows").lastChildElement();
            QCOMPARE(window.attribute("name"), QString("Tessary:skin"));
            QCOMPARE(placementlines(window), QStringList({"idx2 visible=yes x=5", "idx3 visible="}));
        }
        if (!first(before, "options").isNull()) {
            const QDomElement variables = first(back, "options").lastChildElement();
            QCOMPARE(variables.tagName(), QString("QRNScriptGlobalVariables"));
            QVERIFY2(variables.text().startsWith("$TYX_A=0=1.00000"), qPrintable(variables.text()));
        }
    }
    // Both ways are taken often.
    QVERIFY2(applied > 1000 && refused > 100, qPrintable(QString("%1 %2").arg(applied).arg(refused)));
}

// A backup of the host's settings picked as a project: its first
// skinWindows holds another skin's window before the Tessary one, whose
// placements are applied. A project with only another skin's window holds
// no layout.
void TestProjectFile::applyTakesTheTessaryLayout()
{
    const QByteArray backup = "<settings><screenwidth>1920</screenwidth><options><QRNScriptGlobalVariables>$TYX_B=0=2"
                              "</QRNScriptGlobalVariables></options><skins><skinWindows>"
                              "<window name=\"Other:skin\"><idx1 visible=\"yes\" x=\"1\"/></window>"
                              "<window name=\"Tessary:skin\"><idx2 visible=\"yes\" x=\"2\"/><idx3 visible=\"no\"/></window>"
                              "</skinWindows></skins></settings>";
    const QByteArray host = hostfixture("$TYX_OLD=0=1", tessarywindow);
    const QDomDocument applied = appliedto(parsed(backup), host);
    const QDomElement record = first(applied, "skinWindows");
    QCOMPARE(placementlines(record), QStringList{"window name=Tessary:skin"});
    QCOMPARE(placementlines(record.lastChildElement()), QStringList({"idx2 visible=yes x=2", "idx3 visible=no"}));

    QByteArray written = "untouched";
    const QDomDocument other = parsed(QByteArray(backup).replace("Tessary:skin", "Another:skin"));
    QCOMPARE(int(projectapply::applybytes(other, host, "Tessary", 1.0f, &written).result),
             int(projectapply::Applied::NoLayout));
    QVERIFY(written.isEmpty());
}

// A reference to an entity that no document type declares reads as
// nothing: the variables that hold one would be written back without it.
void TestProjectFile::applyRefusesReferencesItWouldLose_data()
{
    QTest::addColumn<QByteArray>("hostvariables");
    QTest::addColumn<QByteArray>("projectvariables");
    QTest::addColumn<int>("result");
    QTest::newRow("in the host's own variables") << QByteArray("$QRN_mine=0=1&nbsp;5") << QByteArray("$TYX_A=0=1")
                                                 << int(projectapply::Applied::HostUnread);
    QTest::newRow("in the host's variables, beside a character reference")
        << QByteArray("$QRN_mine=0=&#49;&nbsp;") << QByteArray("$TYX_A=0=1") << int(projectapply::Applied::HostUnread);
    QTest::newRow("in the project's variables") << QByteArray("$QRN_mine=0=15") << QByteArray("$TYX_A=0=1&nbsp;2")
                                                << int(projectapply::Applied::ProjectUnread);
}

void TestProjectFile::applyRefusesReferencesItWouldLose()
{
    QFETCH(QByteArray, hostvariables);
    QFETCH(QByteArray, projectvariables);
    QFETCH(int, result);
    ApplyFiles files;
    const QByteArray host = hostfixture(hostvariables, tessarywindow);
    QVERIFY(testsupport::writeFile(files.hostpath, host));
    QVERIFY(testsupport::writeFile(files.projectpath,
                                   "<project>\n<QRNScriptGlobalVariables>" + projectvariables
                                       + "</QRNScriptGlobalVariables>\n<skinWindows>" + tessarywindow
                                       + "</skinWindows></project>"));
    const projectapply::Applied refused = files.apply();
    QCOMPARE(int(refused.result), result);
    QCOMPARE(refused.read.problem, XmlProblem::Malformed);
    const QString text = fileio::xmlproblemtext(refused.read, "F");
    QVERIFY2(text.startsWith("F is not well-formed XML: its variables refer to the entity \"nbsp\""), qPrintable(text));
    QCOMPARE(refused.read.line, result == int(projectapply::Applied::HostUnread) ? 5 : 2);
    QCOMPARE(files.host(), host);
}

// The project's width is told after Apply, applied or refused, and the
// check before writing comes to what Apply does without writing.
void TestProjectFile::applyKeepsProjectWidthAndChecksWithoutWriting()
{
    ApplyFiles files;
    const QByteArray host = hostfixture("$H=1=1", tessarywindow);
    const QByteArray narrow = "<screenwidth>1280</screenwidth><screenheight>720</screenheight>";
    QVERIFY(testsupport::writeFile(files.hostpath, host));
    QVERIFY(testsupport::writeFile(files.projectpath, projectfixture("$TYX_A=0=1", "<idx1 x=\"640\"/>", narrow)));
    const projectapply::Applied checked = projectapply::checkfile(files.projectpath, files.hostpath, "Tessary", 1920);
    QCOMPARE(int(checked.result), int(projectapply::Applied::Done));
    QCOMPARE(checked.projectwidth, 1280);
    QCOMPARE(files.host(), host);

    const projectapply::Applied applied = files.apply();
    QCOMPARE(int(applied.result), int(projectapply::Applied::Done));
    QCOMPARE(applied.projectwidth, 1280);
    QCOMPARE(first(parsed(files.host()), "idx1").attribute("x"), QString("960"));

    const QByteArray nested = hostfixture("$H=1=1", "<window name=\"Tessary:skin\"><options/></window>")
                                  .replace("<options>", "<prefs>").replace("</options>", "</prefs>");
    QVERIFY(testsupport::writeFile(files.hostpath, nested));
    for (const bool check : {true, false}) {
        const projectapply::Applied refused =
            check ? projectapply::checkfile(files.projectpath, files.hostpath, "Tessary", 1920) : files.apply();
        QCOMPARE(int(refused.result), int(projectapply::Applied::Nested));
        QCOMPARE(refused.projectwidth, 1280);
        QCOMPARE(files.host(), nested);
    }
}

// The project's width is told when the host cannot be read too: the main
// window takes it as the skin's width whatever Apply came to.
void TestProjectFile::projectWidthKeptWhenHostIsUnread_data()
{
    QTest::addColumn<QByteArray>("host");   // empty: a folder stands at the host's name
    QTest::addColumn<XmlProblem>("problem");
    QTest::newRow("a folder") << QByteArray() << XmlProblem::NotRegular;
    QTest::newRow("past its bound") << QByteArray(int(fileio::smallxmllimits.bytes) + 1, ' ') << XmlProblem::TooLarge;
    QTest::newRow("not well-formed") << QByteArray("<settings><options></settings>") << XmlProblem::Malformed;
}

void TestProjectFile::projectWidthKeptWhenHostIsUnread()
{
    QFETCH(QByteArray, host);
    QFETCH(XmlProblem, problem);
    ApplyFiles files;
    QVERIFY(host.isEmpty() ? QDir().mkpath(files.hostpath) : testsupport::writeFile(files.hostpath, host));
    const QByteArray narrow = "<screenwidth>1280</screenwidth><screenheight>720</screenheight>";
    QVERIFY(testsupport::writeFile(files.projectpath, projectfixture("$TYX_A=0=1", "<idx1 x=\"640\"/>", narrow)));
    for (const bool check : {true, false}) {
        const projectapply::Applied unread =
            check ? projectapply::checkfile(files.projectpath, files.hostpath, "Tessary", 1920) : files.apply();
        QCOMPARE(int(unread.result), int(projectapply::Applied::HostUnread));
        QCOMPARE(unread.read.problem, problem);
        QCOMPARE(unread.projectwidth, 1280);
    }
    if (!host.isEmpty())
        QCOMPARE(files.host(), host);
}

namespace {

// A host with another skin's window before the Tessary one, and a project
// for it: Apply writes readbackwindow and readbackvariables into it.
const QByteArray readbackhost = hostfixture("$TYX_OLD=0=1, $H=1=1", "<window name=\"Other:skin\"/>" + tessarywindow);
const QByteArray readbackwindow = "<window name=\"Tessary:skin\"><idx1 visible=\"yes\" x=\"4\"/></window>";
const QByteArray readbackvariables = "<QRNScriptGlobalVariables>$TYX_A=0=1,$H=1=1</QRNScriptGlobalVariables>";

QDomDocument readbackproject()
{
    return parsed(projectfixture("$TYX_A=0=1", "<idx1 visible=\"yes\" x=\"4\"/>"));
}

// What Apply writes into the host, and what it intends that to read back as.
bool readbackapplied(QByteArray *written, projectapply::Intended *intended)
{
    return projectapply::applybytes(readbackproject(), readbackhost, "Tessary", 1.0f, written, intended).result
           == projectapply::Applied::Done;
}

} // namespace

// What Apply wrote, changed before it is read back: refused unless it is
// the text Apply made, read as Apply reads a host, with the records in
// their places; for its bounds as the host would be.
void TestProjectFile::readBackRefusesBytesNotMeant_data()
{
    QTest::addColumn<QByteArray>("from");   // what of the bytes written is replaced
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("result");
    QTest::addColumn<XmlProblem>("problem");
    const int notreadback = int(projectapply::Applied::NotReadBack);
    const int outofbounds = int(projectapply::Applied::HostOutOfBounds);
    const QByteArray other = "<window name=\"Other:skin\"/>";
    QTest::newRow("as written") << QByteArray() << QByteArray() << int(projectapply::Applied::Done) << XmlProblem::None;
    QTest::newRow("a character changed outside the records") << QByteArray("dark") << QByteArray("dusk") << notreadback
                                                             << XmlProblem::None;
    QTest::newRow("a placement changed") << QByteArray("x=\"4\"") << QByteArray("x=\"5\"") << notreadback
                                         << XmlProblem::None;
    QTest::newRow("a placement quoted otherwise") << QByteArray("x=\"4\"") << QByteArray("x='4'") << notreadback
                                                  << XmlProblem::None;
    QTest::newRow("the window moved before another") << other + readbackwindow << readbackwindow + other
                                                     << notreadback << XmlProblem::None;
    QTest::newRow("the window doubled") << readbackwindow << readbackwindow + readbackwindow << notreadback
                                        << XmlProblem::None;
    QTest::newRow("the variables doubled") << readbackvariables << readbackvariables + readbackvariables
                                           << notreadback << XmlProblem::None;
    QTest::newRow("not well-formed") << QByteArray("</theme>") << QByteArray("</them>") << notreadback
                                     << XmlProblem::Malformed;
    QTest::newRow("a byte not in the encoding") << QByteArray("dark") << QByteArray("d\xffrk") << notreadback
                                                << XmlProblem::NotText;
    QTest::newRow("declared in another encoding") << QByteArray("encoding=\"UTF-8\"")
                                                  << QByteArray("encoding=\"ISO-8859-1\"") << notreadback
                                                  << XmlProblem::None;
    QTest::newRow("past the byte bound") << QByteArray("dark")
                                         << QByteArray(int(fileio::smallxmllimits.bytes), 'd') << outofbounds
                                         << XmlProblem::TooLarge;
    QTest::newRow("nested past the depth bound")
        << QByteArray("dark") << QByteArray("<a>").repeated(fileio::maxxmldepth) + QByteArray("</a>").repeated(fileio::maxxmldepth)
        << outofbounds << XmlProblem::TooDeep;
    QTest::newRow("past the node bound") << QByteArray("dark")
                                         << QByteArray("<a/>").repeated(fileio::smallxmllimits.nodes) << outofbounds
                                         << XmlProblem::TooMany;
}

void TestProjectFile::readBackRefusesBytesNotMeant()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, result);
    QFETCH(XmlProblem, problem);
    QByteArray written;
    projectapply::Intended intended;
    QVERIFY(readbackapplied(&written, &intended));
    QVERIFY2(written.contains(from) && written.contains(readbackwindow) && written.contains(readbackvariables),
             written.constData());
    if (!from.isEmpty())
        written.replace(from, to);
    const projectapply::Applied back = projectapply::readback(written, intended);
    QCOMPARE(int(back.result), result);
    QCOMPARE(back.read.problem, problem);
}

// What Apply meant, changed as a fault of its splicing would change it,
// and written so: refused, as it does not read back with the records in
// their places and, with them cut, the host's text.
void TestProjectFile::readBackRefusesSplicesNotMeant_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("none") << QString();
    QTest::newRow("the window appended to the skins") << "skins";
    QTest::newRow("the window in a comment") << "comment";
    QTest::newRow("the window holding other than meant") << "holding";
    QTest::newRow("an element more beside the records") << "beside";
}

void TestProjectFile::readBackRefusesSplicesNotMeant()
{
    QFETCH(QString, fault);
    QByteArray written;
    projectapply::Intended intended;
    QVERIFY(readbackapplied(&written, &intended));
    QCOMPARE(intended.inserts.size(), 2);
    xmlsplice::Edit &window = intended.inserts[intended.inserts.at(0).text.contains("Tessary:skin") ? 0 : 1];
    QVERIFY(window.text.contains("Tessary:skin"));
    const auto appended = [&](const char *parent, const xmlsplice::Element &element) {
        for (int i = 0; i < intended.spans.size(); ++i) {
            const xmlsplice::Span &span = intended.spans.at(i);
            xmlsplice::Edit insert;
            if (span.start >= 0 && intended.cuttext.midRef(span.start).startsWith("<" + QString(parent) + ">")
                && xmlsplice::appendchild(intended.cuttext, intended.spans, i, element, [](uint) { return true; },
                                          &insert))
                return insert;
        }
        qWarning("no %s", parent);
        return xmlsplice::Edit();
    };
    if (fault == "skins") {
        window = appended("skins", intended.window);
    } else if (fault == "comment") {
        window.text = "<!--" + window.text + "-->";
    } else if (fault == "holding") {
        intended.window.attributes[0].second = "Other:skin";
    } else if (fault == "beside") {
        xmlsplice::Element note;
        note.name = "note";
        intended.inserts << appended("skins", note);
    }
    QString text;
    QVERIFY(xmlsplice::edited(intended.cuttext, intended.inserts, &text));
    QVERIFY(fileio::encodetext(text, "UTF-8", &written));
    QCOMPARE(int(projectapply::readback(written, intended).result),
             int(fault.isEmpty() ? projectapply::Applied::Done : projectapply::Applied::NotReadBack));
}

// The menu checks before it asks whether the host is closed, and writes
// after: what was checked is written while both files hold what was
// checked and Apply is asked for the same; otherwise Apply runs anew on
// what they hold then.
void TestProjectFile::applyWritesWhatWasChecked_data()
{
    QTest::addColumn<QString>("change");   // what changes after the check
    QTest::addColumn<int>("screen");       // the screen width the project was laid out for
    QTest::newRow("nothing") << QString() << 1920;
    QTest::newRow("nothing, a project laid out for another screen") << QString() << 3840;
    QTest::newRow("the host's file, and back") << "host and back" << 1920;
    QTest::newRow("the host's file") << "host" << 1920;
    QTest::newRow("the host's file, to as many bytes") << "host same length" << 1920;
    QTest::newRow("the host's folder, made read-only") << "host folder read-only" << 1920;
    QTest::newRow("the host's file, to one Apply refuses") << "host refused" << 1920;
    QTest::newRow("the host's file, removed") << "host removed" << 1920;
    QTest::newRow("the project's file") << "project" << 1920;
    QTest::newRow("the project's file, removed") << "project removed" << 1920;
    QTest::newRow("the project asked for") << "project path" << 1920;
    QTest::newRow("the skin's name") << "name" << 1920;
    QTest::newRow("the desktop's width") << "width" << 1920;
}

void TestProjectFile::applyWritesWhatWasChecked()
{
    QFETCH(QString, change);
    QFETCH(int, screen);
    ApplyFiles files;
    QVERIFY(files.write(readbackhost));
    // Placed at x 4 on this desktop.
    QVERIFY(testsupport::writeFile(
        files.projectpath,
        projectfixture("$TYX_A=0=1.00000", "<idx1 visible=\"yes\" x=\"" + QByteArray::number(4 * screen / 1920) + "\"/>",
                       "<screenwidth>" + QByteArray::number(screen) + "</screenwidth>")));
    projectapply::Checked checked;
    const projectapply::Applied check =
        projectapply::checkfile(files.projectpath, files.hostpath, "Tessary", 1920, &checked);
    QCOMPARE(int(check.result), int(projectapply::Applied::Done));
    QCOMPARE(check.projectwidth, screen);
    QCOMPARE(files.host(), readbackhost);
    QVERIFY(checked.written.contains("x=\"4\""));
    // What was checked is written as it was kept, never made again.
    const QByteArray kept = QByteArray(checked.written).replace("x=\"4\"", "x=\"44\"");
    checked.written = kept;

    QString projectpath = files.projectpath;
    QString tyname = "Tessary";
    float width = 1920;
    const QByteArray changedhost = QByteArray(readbackhost).replace("dark", "light");
    const QFile::Permissions folderpermissions = QFile::permissions(files.dir.path());
    const auto restore = qScopeGuard([&] { QFile::setPermissions(files.dir.path(), folderpermissions); });
    std::unique_ptr<testsupport::HeedPermissionBits> asanyuser;
    if (change == "host same length") {
        QVERIFY(readbackhost.contains("dark"));
        QVERIFY(testsupport::writeFile(files.hostpath, QByteArray(readbackhost).replace("dark", "dusk")));
    } else if (change == "host folder read-only") {
        QVERIFY(QFile::setPermissions(files.dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        asanyuser = std::make_unique<testsupport::HeedPermissionBits>();
        QVERIFY(asanyuser->heeded);
    } else if (change == "host and back") {
        QVERIFY(testsupport::writeFile(files.hostpath, changedhost));
        QVERIFY(testsupport::writeFile(files.hostpath, readbackhost));
    } else if (change == "host") {
        QVERIFY(testsupport::writeFile(files.hostpath, changedhost));
    } else if (change == "host refused") {
        QVERIFY(testsupport::writeFile(files.hostpath, hostfixture("$H=1=1", "<window name=\"Tessary:skin\"><options/></window>")
                                                           .replace("<options>", "<prefs>").replace("</options>", "</prefs>")));
    } else if (change == "host removed") {
        QVERIFY(QFile::remove(files.hostpath));
    } else if (change == "project") {
        QVERIFY(testsupport::writeFile(files.projectpath, projectfixture("$TYX_A=0=1", "<idx1 visible=\"yes\" x=\"7\"/>")));
    } else if (change == "project removed") {
        QVERIFY(QFile::remove(files.projectpath));
    } else if (change == "project path") {
        projectpath = files.dir.filePath("other.xml");
        QVERIFY(testsupport::writeFile(projectpath, projectfixture("$TYX_A=0=1", "<idx1 visible=\"yes\" x=\"7\"/>")));
    } else if (change == "name") {
        tyname = "Other";
    } else if (change == "width") {
        width = 3840;
    }
    const QByteArray before = files.host();
    const projectapply::Applied applied =
        projectapply::applyfile(projectpath, files.hostpath, tyname, width, std::move(checked));
    const QByteArray after = files.host();
    asanyuser.reset();
    if (change == "host folder read-only") {
        // What was checked could not be written: told, never Done.
        QCOMPARE(int(applied.result), int(projectapply::Applied::HostUnwritten));
        QCOMPARE(applied.writeproblem, qt_error_string(EACCES));
        QCOMPARE(after, readbackhost);
        return;
    }
    if (change.isEmpty() || change == "host and back") {
        QCOMPARE(int(applied.result), int(projectapply::Applied::Done));
        QCOMPARE(after, kept);
        QCOMPARE(applied.projectwidth, screen);
        return;
    }
    if (change == "host same length")
        QVERIFY(after.contains("<theme>dusk</theme>"));
    // Otherwise Apply ran anew: it came to what Apply alone comes to on the
    // files as they were.
    QVERIFY(!after.contains("x=\"44\""));
    if (!before.isEmpty())
        QVERIFY(testsupport::writeFile(files.hostpath, before));
    const projectapply::Applied anew = projectapply::applyfile(projectpath, files.hostpath, tyname, width);
    QCOMPARE(int(applied.result), int(anew.result));
    QCOMPARE(applied.projectwidth, anew.projectwidth);
    QCOMPARE(after, files.host());
    if (applied.result != projectapply::Applied::Done)
        QCOMPARE(after, before);
}

// A host's file, or its folder, that the tool cannot write is told by the
// check before the user is asked to close the host, for every user: the
// file is left as it was.
void TestProjectFile::unwritableHostIsToldByTheCheck_data()
{
    QTest::addColumn<bool>("folder");   // the folder read-only, else the file
    QTest::newRow("a read-only file") << false;
    QTest::newRow("a read-only folder") << true;
}

void TestProjectFile::unwritableHostIsToldByTheCheck()
{
    QFETCH(bool, folder);
    ApplyFiles files;
    QVERIFY(files.write(readbackhost));
    const QString readonly = folder ? files.dir.path() : files.hostpath;
    const QFile::Permissions permissions = QFile::permissions(readonly);
    QVERIFY(QFile::setPermissions(readonly, permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                            | QFile::WriteOther)));
    const auto restore = qScopeGuard([&] { QFile::setPermissions(readonly, permissions); });
    const testsupport::HeedPermissionBits asanyuser;
    QVERIFY(asanyuser.heeded);
    for (const bool check : {true, false}) {
        const projectapply::Applied refused =
            check ? projectapply::checkfile(files.projectpath, files.hostpath, "Tessary", 1920) : files.apply();
        QCOMPARE(int(refused.result), int(projectapply::Applied::HostUnwritten));
        QCOMPARE(refused.writeproblem, qt_error_string(EACCES));
        QCOMPARE(files.host(), readbackhost);
    }
    QCOMPARE(QDir(files.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"project.xml", "settings.xml"}));
}

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
