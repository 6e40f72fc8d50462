// The encodings the tool reads besides UTF-8, UTF-16 and UTF-32, held
// against a second, independent table: the system's iconv (glibc's gconv
// modules). Bytes that come back the same only show that a converter agrees
// with itself; here every code of each encoding's table is decoded by both,
// and the tool either reads it as iconv does or refuses it.
#include <QtTest>

#include <QDomDocument>
#include <QTextCodec>

#include <iconv.h>

#include <cerrno>

#include "fileio/decoding.h"
#include "fileio/fileio.h"
#include "fileio/textencoder.h"
#include "fileio/xmlsplice.h"
#include "support/testsupport.h"

namespace {

// How the codes of an encoding are laid out, to walk its whole table.
enum class Layout { SingleByte, DoubleByte, EucJp, Gb18030, Iso2022Jp, Utf7 };

struct Table
{
    const char *encoding;   // Qt's name, as takenencodings() holds it
    const char *iconvname;
    Layout layout;
};

// Each taken encoding and the iconv table its converter follows: Qt's
// Shift_JIS reads Windows' extensions as iconv's CP932 does, its TIS-620 is
// Windows' code page 874, its windows-949 is Unified Hangul Code.
const QList<Table> &tables()
{
    static const QList<Table> all = {
        {"US-ASCII", "ANSI_X3.4-1968", Layout::SingleByte}, {"ISO-8859-1", "ISO-8859-1", Layout::SingleByte},
        {"ISO-8859-2", "ISO-8859-2", Layout::SingleByte},   {"ISO-8859-3", "ISO-8859-3", Layout::SingleByte},
        {"ISO-8859-4", "ISO-8859-4", Layout::SingleByte},   {"ISO-8859-5", "ISO-8859-5", Layout::SingleByte},
        {"ISO-8859-6", "ISO-8859-6", Layout::SingleByte},   {"ISO-8859-7", "ISO-8859-7", Layout::SingleByte},
        {"ISO-8859-8", "ISO-8859-8", Layout::SingleByte},   {"ISO-8859-9", "ISO-8859-9", Layout::SingleByte},
        {"ISO-8859-10", "ISO-8859-10", Layout::SingleByte}, {"ISO-8859-13", "ISO-8859-13", Layout::SingleByte},
        {"ISO-8859-14", "ISO-8859-14", Layout::SingleByte}, {"ISO-8859-15", "ISO-8859-15", Layout::SingleByte},
        {"ISO-8859-16", "ISO-8859-16", Layout::SingleByte}, {"KOI8-R", "KOI8-R", Layout::SingleByte},
        {"KOI8-U", "KOI8-U", Layout::SingleByte},           {"IBM775", "CP775", Layout::SingleByte},
        {"IBM850", "IBM850", Layout::SingleByte},           {"IBM852", "IBM852", Layout::SingleByte},
        {"IBM855", "IBM855", Layout::SingleByte},           {"IBM857", "IBM857", Layout::SingleByte},
        {"IBM00858", "IBM858", Layout::SingleByte},         {"IBM866", "IBM866", Layout::SingleByte},
        {"windows-1250", "CP1250", Layout::SingleByte},     {"windows-1251", "CP1251", Layout::SingleByte},
        {"windows-1252", "CP1252", Layout::SingleByte},     {"windows-1253", "CP1253", Layout::SingleByte},
        {"windows-1254", "CP1254", Layout::SingleByte},     {"windows-1255", "CP1255", Layout::SingleByte},
        {"windows-1256", "CP1256", Layout::SingleByte},     {"windows-1257", "CP1257", Layout::SingleByte},
        {"windows-1258", "CP1258", Layout::SingleByte},     {"TIS-620", "CP874", Layout::SingleByte},
        {"Shift_JIS", "CP932", Layout::DoubleByte},         {"EUC-JP", "EUC-JP", Layout::EucJp},
        {"ISO-2022-JP", "ISO-2022-JP", Layout::Iso2022Jp},  {"GBK", "GBK", Layout::DoubleByte},
        {"Big5", "BIG5", Layout::DoubleByte},               {"windows-949", "CP949", Layout::DoubleByte},
        {"GB18030", "GB18030", Layout::Gb18030},            {"UTF-7", "UTF-7", Layout::Utf7}};
    return all;
}

// The forms that JIS tables and Windows give some characters of JIS X 0208
// in (iconv's, Qt's): 〜 ‖ − ¢ £ ¬. Windows writes them as Qt reads them.
const QHash<uint, uint> &jisvendorforms()
{
    static const QHash<uint, uint> forms = {{0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D},
                                            {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}};
    return forms;
}

// An iconv conversion to UTF-32LE, reset before each code.
class Iconv
{
public:
    explicit Iconv(const char *from) : m_cd(iconv_open("UTF-32LE", from)) {}
    ~Iconv()
    {
        if (isopen())
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool isopen() const { return m_cd != iconv_t(-1); }

    // The text of bytes, or a null string when iconv refuses them (a
    // sequence the table does not have, or one cut off at the end).
    QString read(const QByteArray &bytes)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char out[1024];
        char *in = const_cast<char *>(bytes.constData());
        size_t inleft = size_t(bytes.size());
        char *put = out;
        size_t outleft = sizeof out;
        if (iconv(m_cd, &in, &inleft, &put, &outleft) == size_t(-1)
            || iconv(m_cd, nullptr, nullptr, &put, &outleft) == size_t(-1))
            return QString();
        QVector<uint> characters;
        for (const char *at = out; at < put; at += 4)
            characters << qFromLittleEndian<quint32>(at);
        return characters.isEmpty() ? QString("") : QString::fromUcs4(characters.constData(), characters.size());
    }

private:
    iconv_t m_cd;
};

// Every code of an encoding's table laid out so, and bytes around them.
QList<QByteArray> codes(Layout layout, Iconv &table)
{
    QList<QByteArray> all;
    const auto bytes = [](std::initializer_list<int> values) {
        QByteArray made;
        for (const int value : values)
            made += char(value);
        return made;
    };
    if (layout != Layout::Iso2022Jp) {
        for (int byte = 0; byte < 256; ++byte)
            all << bytes({byte});
    }
    if (layout == Layout::DoubleByte || layout == Layout::EucJp || layout == Layout::Gb18030) {
        // Every byte after each byte that iconv does not read alone.
        for (int lead = 0x80; lead < 256; ++lead) {
            if (!table.read(bytes({lead})).isNull())
                continue;
            for (int trail = 0; trail < 256; ++trail)
                all << bytes({lead, trail});
        }
    }
    if (layout == Layout::EucJp) {
        for (int row = 0xA1; row < 0xFF; ++row) {
            for (int cell = 0xA1; cell < 0xFF; ++cell)
                all << bytes({0x8F, row, cell});
        }
    }
    if (layout == Layout::Gb18030) {
        for (int first = 0x81; first < 0xFF; ++first) {
            for (int second = 0x30; second < 0x3A; ++second) {
                for (int third = 0x81; third < 0xFF; ++third) {
                    for (int fourth = 0x30; fourth < 0x3A; ++fourth)
                        all << bytes({first, second, third, fourth});
                }
            }
        }
    }
    if (layout == Layout::Iso2022Jp) {
        // Each designation, iconv's and others, before every byte and every
        // pair of graphic bytes, and back to ASCII.
        for (const char *designation : {"\x1b(B", "\x1b(J", "\x1b$@", "\x1b$B", "\x1b(I", "\x1b$A", "\x1b$(C",
                                        "\x1b$(D", "\x1b.A", "\x1b$)C", "\x1b$)A"}) {
            for (int byte = 0; byte < 256; ++byte)
                all << designation + bytes({byte}) + "\x1b(B";
            for (int row = 0x21; row < 0x7F; ++row) {
                for (int cell = 0x21; cell < 0x7F; ++cell)
                    all << designation + bytes({row, cell}) + "\x1b(B";
            }
        }
    }
    if (layout == Layout::Utf7) {
        // Each UTF-16 unit in base64; the bytes above are its direct
        // characters.
        static const char base64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (uint unit = 0; unit < 0x10000; ++unit) {
            const uint bits = unit << 2;
            all << QByteArray("+") + base64[(bits >> 12) & 63] + base64[(bits >> 6) & 63] + base64[bits & 63] + "-";
        }
    }
    return all;
}

// Whether XML takes character in a document, as the scan does.
bool xmlallows(uint character)
{
    return character == 0x9 || character == 0xA || character == 0xD || (character >= 0x20 && character <= 0xD7FF)
           || (character >= 0xE000 && character <= 0xFFFD) || (character >= 0x10000 && character <= 0x10FFFF);
}

// Characters that no skin or settings file holds as text: refusing the
// codes iconv reads as them loses nothing a user wrote.
bool isnotext(uint character)
{
    return !xmlallows(character) || character == 0x7F || (character >= 0x80 && character <= 0x9F)
           || (character >= 0xE000 && character <= 0xF8FF) || character >= 0xF0000 || character == 0xFFFD;
}

QString codepoints(const QString &text)
{
    QStringList points;
    for (const uint character : text.toUcs4())
        points << QString::asprintf("U+%04X", character);
    return points.join(' ');
}

// What the comparison of one encoding found, a line for each code.
struct Findings
{
    QStringList otherwise;   // read as other characters than iconv reads
    QStringList nocode;      // read, where iconv has no such code
    QStringList lost;        // refused, where iconv reads characters of text
};

// Each code of table decoded by the tool and by iconv, after a "<" (iconv
// drops a U+FEFF at the start, and composes a letter before it with an
// accent after it), compared. forms maps iconv's characters to
// those the tool reads for them by design.
Findings compare(const Table &table, Iconv &iconvtable, const QHash<uint, uint> &forms = {})
{
    Findings found;
    for (const QByteArray &code : codes(table.layout, iconvtable)) {
        const QByteArray bytes = "<" + code;
        const QString expected = iconvtable.read(bytes).mid(1);
        QString read;
        const bool decoded = fileio::decodein(table.encoding, bytes, &read);
        read.remove(0, 1);
        const QString row = QString::fromLatin1(code.toHex(' '));
        if (decoded && expected.isNull()) {
            found.nocode << row + ": " + codepoints(read);
            continue;
        }
        if (!decoded) {
            // An escape iconv does not know comes through as ESC, which XML
            // does not take either.
            bool notext = expected.isNull();
            for (const uint character : expected.toUcs4())
                notext = notext || isnotext(character);
            if (!notext)
                found.lost << row + ": " + codepoints(expected);
            continue;
        }
        QVector<uint> formed = expected.toUcs4();
        for (uint &character : formed)
            character = forms.value(character, character);
        if (read.toUcs4() != formed)
            found.otherwise << row + ": " + codepoints(read) + " where iconv reads " + codepoints(expected);
    }
    return found;
}

QString firstfew(const QStringList &lines)
{
    return lines.mid(0, 12).join('\n') + (lines.size() > 12 ? "\n..." : "");
}

} // namespace

class TestDecoding : public QObject
{
    Q_OBJECT
private slots:
    void everyTakenEncodingIsHeld();
    void readsEveryCodeAsIconv_data();
    void readsEveryCodeAsIconv();
    void declaredNamesOfNarrowerTables_data();
    void declaredNamesOfNarrowerTables();
    void otherEncodingsAreRefused_data();
    void otherEncodingsAreRefused();
    void readGivesItsEncoding_data();
    void readGivesItsEncoding();
    void writesBackOrRefuses_data();
    void writesBackOrRefuses();
    void writesCharactersPastTheBmpWhole_data();
    void writesCharactersPastTheBmpWhole();
};

void TestDecoding::everyTakenEncodingIsHeld()
{
    QStringList taken, held;
    for (const fileio::TakenEncoding &encoding : fileio::takenencodings()) {
        taken << encoding.name;
        QTextCodec *codec = fileio::takencodec(encoding.name);
        QVERIFY2(codec && codec->name() == encoding.name, encoding.name);
    }
    for (const Table &table : tables())
        held << table.encoding;
    taken.sort();
    held.sort();
    QCOMPARE(taken, held);
}

// Refusing a code is safe (the box says to save the file as UTF-8); reading
// it as another character, or reading a code the table does not have, is
// not. Where the tool refuses a code iconv reads as a character of text,
// the test lists it.
void TestDecoding::readsEveryCodeAsIconv_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QStringList>("lost");   // the codes refused that iconv reads as text, after "<"
    for (int i = 0; i < tables().size(); ++i) {
        const QByteArray encoding = tables().at(i).encoding;
        QStringList lost;
        // IBM's table has ¬ there, Qt's converter nothing.
        if (encoding == "IBM852")
            lost << "aa: U+00AC";
        // A tab or a space where two-byte codes stand.
        if (encoding == "ISO-2022-JP") {
            lost << "1b 24 40 09 1b 28 42: U+0009" << "1b 24 40 20 1b 28 42: U+0020"
                 << "1b 24 42 09 1b 28 42: U+0009" << "1b 24 42 20 1b 28 42: U+0020";
        }
        // The codes that GB18030's 2000 edition reads as private-use
        // characters and its 2005 edition (iconv's) as vertical forms and
        // ideographs.
        if (encoding == "GB18030") {
            lost << "a6 d9: U+FE10" << "a6 da: U+FE12" << "a6 db: U+FE11" << "a6 dc: U+FE13" << "a6 dd: U+FE14"
                 << "a6 de: U+FE15" << "a6 df: U+FE16" << "a6 ec: U+FE17" << "a6 ed: U+FE18" << "a6 f3: U+FE19"
                 << "fe 51: U+20087" << "fe 52: U+20089" << "fe 53: U+200CC" << "fe 59: U+9FB4" << "fe 61: U+9FB5"
                 << "fe 66: U+9FB6" << "fe 67: U+9FB7" << "fe 6c: U+215D7" << "fe 6d: U+9FB8" << "fe 76: U+2298F"
                 << "fe 7e: U+9FB9" << "fe 90: U+9FBA" << "fe 91: U+241FE" << "fe a0: U+9FBB";
        }
        QTest::newRow(encoding.constData()) << i << lost;
    }
}

void TestDecoding::readsEveryCodeAsIconv()
{
    QFETCH(int, table);
    QFETCH(QStringList, lost);
    const Table &held = tables().at(table);
    Iconv iconvtable(held.iconvname);
    QVERIFY2(iconvtable.isopen(), qPrintable(QString("iconv has no %1 (glibc's gconv modules)").arg(held.iconvname)));
    const bool jis = held.layout == Layout::EucJp || held.layout == Layout::Iso2022Jp;
    const Findings found = compare(held, iconvtable, jis ? jisvendorforms() : QHash<uint, uint>());
    QVERIFY2(found.otherwise.isEmpty(), qPrintable(firstfew(found.otherwise)));
    QVERIFY2(found.nocode.isEmpty(), qPrintable(firstfew(found.nocode)));
    QVERIFY2(found.lost == lost, qPrintable(found.lost.join('\n')));
}

// A file may declare a narrower encoding that Qt reads with the converter of
// a wider one (GB2312 with GBK's, EUC-KR with Unified Hangul Code's): each
// code of the narrower table is read as iconv's table of it reads it, but
// for the forms the wider one gives by design, or refused.
void TestDecoding::declaredNamesOfNarrowerTables_data()
{
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<QByteArray>("iconvname");
    QTest::newRow("GB2312") << QByteArray("GB2312") << QByteArray("EUC-CN");
    QTest::newRow("EUC-KR") << QByteArray("EUC-KR") << QByteArray("EUC-KR");
}

void TestDecoding::declaredNamesOfNarrowerTables()
{
    QFETCH(QByteArray, declared);
    QFETCH(QByteArray, iconvname);
    QTextCodec *codec = fileio::takencodec(declared);
    QVERIFY(codec);
    Iconv iconvtable(iconvname.constData());
    QVERIFY(iconvtable.isopen());
    const QByteArray name = codec->name();
    const Table table{name.constData(), iconvname.constData(), Layout::DoubleByte};
    // GBK's middle dot and em dash, where GB2312's tables have the katakana
    // middle dot and the horizontal bar.
    const QHash<uint, uint> gbkforms = {{0x30FB, 0x00B7}, {0x2015, 0x2014}};
    const Findings found = compare(table, iconvtable, declared == "GB2312" ? gbkforms : QHash<uint, uint>());
    QVERIFY2(found.otherwise.isEmpty(), qPrintable(firstfew(found.otherwise)));
}

// Encodings whose converters read some codes as other characters than
// iconv does (TSCII's pulli as an anusvara, ISO-2022-CN's full-width forms
// as ASCII, Big5-HKSCS's newer characters as private-use ones, hp-roman8's
// and IBM864's symbols as others), those whose converters were never held
// against a table, and names that no converter knows, are refused by name:
// the box names the file and the encoding.
void TestDecoding::otherEncodingsAreRefused_data()
{
    QTest::addColumn<QByteArray>("declared");
    for (const char *name : {"ISO-2022-CN", "ISO-2022-CN-EXT", "TSCII", "Big5-HKSCS", "big5hkscs", "hp-roman8",
                             "IBM864", "ISO-2022-JP-2", "ISO-2022-JP-1", "ISO-2022-KR", "IBM437", "IBM860", "IBM861",
                             "IBM862", "IBM863", "IBM865", "IBM868", "IBM869", "cp851", "macintosh", "x-mac-cyrillic",
                             "SCSU", "CESU-8", "BOCU-1", "HZ-GB-2312", "IBM037", "IBM1047", "x-no-such-encoding"})
        QTest::newRow(name) << QByteArray(name);
}

void TestDecoding::otherEncodingsAreRefused()
{
    QFETCH(QByteArray, declared);
    QVERIFY(!fileio::takencodec(declared));
    QString text("stale");
    QVERIFY(!fileio::decodein(declared, "<r/>", &text));
    QVERIFY(text.isEmpty());
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"" + declared + "\"?><r>x</r>";
    QByteArray encoding;
    QCOMPARE(fileio::decodexmltext(bytes, &text, &encoding), fileio::XmlProblem::EncodingRefused);
    QCOMPARE(encoding, declared);
    QVERIFY(text.isEmpty());
    const fileio::XmlRead read = fileio::checkxml(bytes, fileio::smallxmllimits);
    QCOMPARE(read.problem, fileio::XmlProblem::EncodingRefused);
    QCOMPARE(fileio::xmlproblemtext(read, "/home/user/settings.xml"),
             "/home/user/settings.xml is written in the encoding \"" + QString::fromLatin1(declared)
                 + "\", which is not read. Save the file as UTF-8 and try again.");
}

// A document that is read gives the encoding it was read in, whatever name
// it declares it by, and the converter to write it back with.
void TestDecoding::readGivesItsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");   // the root element's
    QTest::newRow("undeclared") << QByteArray("<r>caf\xc3\xa9</r>") << QByteArray("UTF-8")
                                << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xff\xfe<\0r\0>\0\xe9\0<\0/\0r\0>\0", 18)
                                          << QByteArray("UTF-16LE") << QString::fromUtf8("\xc3\xa9");
    QTest::newRow("latin1") << QByteArray("<?xml version=\"1.0\" encoding=\"latin1\"?><r>caf\xe9</r>")
                            << QByteArray("ISO-8859-1") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("windows-31j") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-31j\"?><r>\x8a\xbf</r>")
                                 << QByteArray("Shift_JIS") << QString::fromUtf8("\xe6\xbc\xa2");
    QTest::newRow("GB2312") << QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><r>\xc4\xe3</r>")
                            << QByteArray("GBK") << QString::fromUtf8("\xe4\xbd\xa0");
}

void TestDecoding::readGivesItsEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QDomDocument document;
    const fileio::XmlRead read = fileio::parsexml(&document, bytes);
    QVERIFY(read);
    QCOMPARE(read.encoding, encoding);
    QCOMPARE(document.documentElement().text(), text);
    QTextCodec *codec = fileio::takencodec(read.encoding);
    QVERIFY(codec);
    QScopedPointer<QTextEncoder> encoder(codec->makeEncoder(QTextCodec::IgnoreHeader));
    QVERIFY(bytes.endsWith(encoder->fromUnicode("<r>" + text + "</r>")));
}

// Text is written in an encoding only as bytes that read back as it: a
// character the encoding lacks, or bytes a converter leaves unfinished, are
// refused rather than written as something else.
void TestDecoding::writesBackOrRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("bytes");
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    // Qt's UTF-32 encoder puts NULs after each pair of surrogates.
    QTest::newRow("UTF-32LE, a character past U+FFFF")
        << emoji + "a" << QByteArray("UTF-32LE") << true << QByteArray("\x00\xf6\x01\x00" "a\x00\x00\x00", 8);
    QTest::newRow("UTF-32BE") << emoji << QByteArray("UTF-32BE") << true << QByteArray("\x00\x01\xf6\x00", 4);
    QTest::newRow("Shift_JIS") << QString::fromUtf8("\xe6\xbc\xa2") << QByteArray("Shift_JIS") << true
                               << QByteArray("\x8a\xbf");
    QTest::newRow("a character ISO-8859-1 lacks") << QString(QChar(0x20AC)) << QByteArray("ISO-8859-1") << false
                                                  << QByteArray();
    // Qt's UTF-7 encoder keeps the last bits of a base64 run back when the
    // text ends inside one: written, they would read as another text.
    QTest::newRow("UTF-7 ending in a base64 run") << QString::fromUtf8("caf\xc3\xa9") << QByteArray("UTF-7") << false
                                                  << QByteArray();
    QTest::newRow("UTF-7 ending in ASCII") << QString::fromUtf8("caf\xc3\xa9\n") << QByteArray("UTF-7") << true
                                           << QByteArray("caf+AOk\n");
}

void TestDecoding::writesBackOrRefuses()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, written);
    QFETCH(QByteArray, bytes);
    QByteArray out = "stale";
    QCOMPARE(fileio::encodetext(text, encoding, &out), written);
    QCOMPARE(out, bytes);
}

// A character past U+FFFF in a value goes into a file as itself where the
// file's encoding has it, and as one reference to the whole character
// where it does not; never as half a pair. What is written is held against
// iconv's bytes for the same markup.
void TestDecoding::writesCharactersPastTheBmpWhole_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("iconvname");
    QTest::addColumn<bool>("itself");
    for (const char *unicode : {"UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"})
        QTest::newRow(unicode) << QByteArray(unicode) << QByteArray(unicode) << true;
    // UTF-7 writes every character but ASCII as a reference: what a base64
    // run of its own would be is not asked.
    for (const Table &table : tables()) {
        const QByteArray encoding = table.encoding;
        QTest::newRow(table.encoding) << encoding << QByteArray(table.iconvname) << (encoding == "GB18030");
    }
}

void TestDecoding::writesCharactersPastTheBmpWhole()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, iconvname);
    QFETCH(bool, itself);
    const std::function<bool(uint)> encodable = fileio::encodablein(encoding);
    // Half of one alone is no character: no encoding writes it.
    for (const uint half : {0xD83Du, 0xDE00u})
        QVERIFY(!encodable(half) && !fileio::canencode(encoding, half));
    for (const uint character : {0x10000u, 0x1D11Eu, 0x1F600u, 0x20000u, 0x2A6D6u, 0x2F800u}) {
        const QString whole = QString::fromUcs4(&character, 1);
        xmlsplice::Element element;
        element.name = QStringLiteral("r");
        element.attributes << qMakePair(QStringLiteral("v"), "a" + whole + whole);
        element.text = whole + "\n";
        QString markup;
        QVERIFY(xmlsplice::elementtext(element, encodable, QString(), QString(), QString(), &markup));
        QByteArray written;
        QVERIFY2(fileio::encodetext(markup, encoding, &written), qPrintable(markup));
        const QString form = itself ? whole : QString("&#x%1;").arg(character, 0, 16).toUpper().replace("&#X", "&#x");
        const QString expected = "<r v=\"a" + form + form + "\">" + form + "\n</r>";
        QCOMPARE(markup, expected);
        Iconv reader(iconvname.constData());
        QCOMPARE(reader.read(written), expected);
        // UTF-7 may spell the same text in other bytes.
        if (encoding != "UTF-7")
            QCOMPARE(written.toHex(' '), testsupport::iconvencoded(iconvname.constData(), expected).toHex(' '));
    }
}

QTEST_GUILESS_MAIN(TestDecoding)
#include "tst_decoding.moc"
