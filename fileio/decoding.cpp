#include "decoding.h"

#include <QRegularExpression>
#include <QScopedPointer>
#include <QTextCodec>
#include <QtEndian>

namespace fileio {

namespace {

// The JIS X 0208 rows that only vendors fill: NEC's row 13 and rows 85 to
// 94 (row & 0x7F, so the same test serves EUC-JP and ISO-2022-JP). Qt's
// converters read NEC's and IBM's characters there, which the standard
// table and iconv's do not have; row 13 repeats symbols of row 2, so the
// characters cannot tell them.
bool isvendorrow(uchar lead)
{
    const uchar row = lead & 0x7F;
    return row == 0x2D || row > 0x74;
}

// Whether every code in EUC-JP bytes is one of the encoding's: a
// half-width kana (0x8E and 0xA1 to 0xDF; Qt's converter also reads 0x8E
// 0xE0 to 0xE2 as U+00A2, U+00A3 and U+00AC), JIS X 0212 up to its last row
// (0x8F, 0xA1 to 0xED, a byte), or JIS X 0208 outside the vendors' rows.
// Every code is walked: a fault may follow any number of good ones.
bool eucjpcodesknown(const QByteArray &bytes)
{
    const int size = bytes.size();
    for (int at = 0; at < size;) {
        const uchar lead = uchar(bytes.at(at));
        const uchar next = at + 1 < size ? uchar(bytes.at(at + 1)) : 0;
        if (lead < 0x80) {
            ++at;
        } else if (lead == 0x8E) {
            if (next < 0xA1 || next > 0xDF)
                return false;
            at += 2;
        } else if (lead == 0x8F) {
            if (next < 0xA1 || next > 0xED)
                return false;
            at += 3;
        } else {
            if (lead < 0xA1 || lead == 0xFF || isvendorrow(lead))
                return false;
            at += 2;
        }
    }
    return true;
}

// Whether ISO-2022-JP bytes designate only ASCII, JIS-Roman and JIS X 0208
// (1978 or 1983), and hold no code of the vendors' rows in JIS X 0208.
// Qt's converter also takes half-width kana (ESC ( I), which the encoding
// does not have.
bool iso2022jpcodesknown(const QByteArray &bytes)
{
    const int size = bytes.size();
    bool twobytes = false;
    for (int at = 0; at < size;) {
        const uchar byte = uchar(bytes.at(at));
        if (byte == 0x1B) {
            const QByteArray designation = bytes.mid(at + 1, 2);
            if (designation == "(B" || designation == "(J")
                twobytes = false;
            else if (designation == "$@" || designation == "$B")
                twobytes = true;
            else
                return false;
            at += 3;
        } else if (twobytes && byte > 0x20 && byte < 0x7F) {
            if (isvendorrow(byte))
                return false;
            at += 2;
        } else {
            ++at;
        }
    }
    return true;
}

// Whether every base64 run in UTF-7 bytes stands for whole UTF-16 units:
// its bits fill one at least and leave fewer than six over, all zero. Qt's
// converter drops a run that fills none ("+A-") and a digit left over.
// Every run is looked at: a broken one may follow any number of good ones.
bool utf7runswhole(const QByteArray &bytes)
{
    static const QByteArray base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    int at = 0;
    while ((at = bytes.indexOf('+', at)) >= 0) {
        const int start = ++at;
        while (at < bytes.size() && base64.contains(bytes.at(at)))
            ++at;
        // "+-" stands for "+"; the converter puts a U+FFFD for a "+" before
        // anything else.
        const int bits = (at - start) * 6;
        if (bits == 0)
            continue;
        const int leftover = bits % 16;
        if (bits < 16 || leftover >= 6 || (base64.indexOf(bytes.at(at - 1)) & ((1 << leftover) - 1)) != 0)
            return false;
    }
    return true;
}

// The DOS code pages' converters (and the Shift_JIS one) swap the controls
// 0x1A, 0x1C and 0x7F, as IBM's tables do; 0x1C comes out as U+007F, which
// XML allows.
const std::vector<CharacterRange> doscontrols = {{0x1A, 0x1A}, {0x1C, 0x1C}, {0x7F, 0x7F}};
// Windows' converters read the bytes their tables leave empty as C1
// controls.
const std::vector<CharacterRange> c1controls = {{0x80, 0x9F}};
// Windows' Greek code page leaves 0xAA empty, where Qt's converter reads
// an ordinal indicator.
const std::vector<CharacterRange> greekc1controls = {{0x80, 0x9F}, {0xAA, 0xAA}};
// Converters that read a vendor's user-defined area, or codes that iconv
// reads as other characters, as private-use characters.
const std::vector<CharacterRange> privateuse = {{0xE000, 0xF8FF}, {0xF0000, 0x10FFFF}};
const std::vector<CharacterRange> c1andprivateuse = {{0x80, 0x9F}, {0xE000, 0xF8FF}, {0xF0000, 0x10FFFF}};
// GB18030's 2000 edition reads as private-use characters what its 2005
// edition reads as vertical forms and CJK ideographs, and reads those as
// four-byte codes that the 2005 edition does not have.
const std::vector<CharacterRange> gb18030editions = {
    {0x9FB4, 0x9FBB}, {0xE000, 0xF8FF}, {0xFE10, 0xFE19}, {0xF0000, 0x10FFFF}};

bool isunicode(const QTextCodec *codec)
{
    const QByteArray name = codec->name();
    return name == "UTF-8" || name.startsWith("UTF-16") || name.startsWith("UTF-32");
}

bool isutf32(const QTextCodec *codec)
{
    return codec->name() == "UTF-32LE" || codec->name() == "UTF-32BE";
}

const TakenEncoding *taken(const QByteArray &name)
{
    for (const TakenEncoding &encoding : takenencodings()) {
        if (name == encoding.name)
            return &encoding;
    }
    return nullptr;
}

// The encoding that a byte-order mark or the layout of the first
// characters gives, as Qt's XML readers detect it; null when the bytes
// start in an encoding compatible with ASCII.
QTextCodec *unicodeencoding(const QByteArray &bytes)
{
    struct Signature
    {
        const char *bytes;
        int size;
        const char *codec;
    };
    // Longer signatures first: a UTF-32 mark starts like a UTF-16 one.
    static const Signature signatures[] = {
        {"\x00\x00\xFE\xFF", 4, "UTF-32BE"}, {"\xFF\xFE\x00\x00", 4, "UTF-32LE"},
        {"\x3C\x00\x00\x00", 4, "UTF-32LE"}, {"\x00\x00\x00\x3C", 4, "UTF-32BE"},
        {"\xEF\xBB\xBF", 3, "UTF-8"},         {"\xFE\xFF", 2, "UTF-16BE"},
        {"\xFF\xFE", 2, "UTF-16LE"},           {"\x3C\x00", 2, "UTF-16LE"},
        {"\x00\x3C", 2, "UTF-16BE"}};
    for (const Signature &signature : signatures) {
        if (bytes.startsWith(QByteArray::fromRawData(signature.bytes, signature.size)))
            return QTextCodec::codecForName(signature.codec);
    }
    return nullptr;
}

// The name that the XML declaration at the very start gives, empty when
// there is none or it names no encoding.
QByteArray declaredname(const QByteArray &bytes)
{
    // "<?xml-stylesheet ...?>" is another processing instruction.
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !QByteArray(" \t\r\n").contains(bytes.at(5)))
        return QByteArray();
    const int end = bytes.indexOf("?>");
    return xmlencodingname(QString::fromLatin1(bytes.left(end < 0 ? 0 : end))).toLatin1();
}

// Whether bytes, in UTF-32 as codec reads it, hold only code points: Qt's
// converter turns any 32-bit value into one or two UTF-16 units, and a
// value past U+10FFFF, or two encoded surrogates, may come out as a valid
// pair for another character.
bool holdscodepoints(const QByteArray &bytes, const QTextCodec *codec)
{
    if (bytes.size() % 4 != 0)
        return false;
    const bool bigendian = codec->name() == "UTF-32BE";
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int i = 0; i < bytes.size(); i += 4) {
        const quint32 value = bigendian ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
        if (value > 0x10FFFF || QChar::isSurrogate(value))
            return false;
    }
    return true;
}

// Qt's UTF-16 converter passes a surrogate without its pair through, and
// Qt's UTF-32 one makes such halves of values that are no code points.
bool hasunpairedsurrogate(const QString &text)
{
    const int size = text.size();
    const QChar *data = text.constData();
    for (int i = 0; i < size; ++i) {
        if (data[i].isHighSurrogate() && i + 1 < size && data[i + 1].isLowSurrogate())
            ++i;
        else if (data[i].isSurrogate())
            return true;
    }
    return false;
}

bool holdsrefused(const QString &text, const std::vector<CharacterRange> &refused)
{
    if (refused.empty())
        return false;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        uint character = text.at(i).unicode();
        if (QChar::isHighSurrogate(character) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        for (const CharacterRange &range : refused) {
            if (character >= range.first && character <= range.last)
                return true;
        }
    }
    return false;
}

// Whether decoded, what codec made of bytes with state, stands for every
// one of them. The converters of the taken encodings say nothing of what
// they cannot decode (their state counts nothing): they put a U+FFFD for
// it, keep back the bytes of a character cut off at the end, or read some
// bytes as none.
bool decodedwhole(QTextCodec *codec, const TakenEncoding &encoding, const QByteArray &bytes,
                  const QString &decoded, QTextCodec::ConverterState *state)
{
    // Text that encodes back to the bytes it came from was read whole, a
    // U+FFFD included: these bytes are the encoding's own for it (GB18030
    // and UTF-7 have one), as an encoding that has none writes "?".
    QScopedPointer<QTextEncoder> encoder(codec->makeEncoder(QTextCodec::IgnoreHeader));
    if (encoder->fromUnicode(decoded) == bytes)
        return true;
    // Other bytes for the same text are taken only where the encoding
    // writes a character in two ways by design: elsewhere they are a
    // converter's fallback, which the bytes it writes back cannot tell from
    // a second way. There a U+FFFD cannot be told from one put for bytes
    // that do not decode, so it is refused.
    if (!encoding.twoways || decoded.contains(QChar(QChar::ReplacementCharacter)))
        return false;
    // A line feed after the bytes, in the converter's state after them,
    // comes out as one only when it kept nothing back: these encodings
    // write it as the byte 0x0A in any state, and it ends ISO-2022-JP's
    // two-byte mode and UTF-7's base64.
    return codec->toUnicode("\n", 1, state) == QLatin1String("\n");
}

} // namespace

const std::vector<TakenEncoding> &takenencodings()
{
    static const std::vector<TakenEncoding> encodings = [] {
        std::vector<TakenEncoding> all;
        for (const char *name : {"US-ASCII", "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5",
                                 "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "ISO-8859-13",
                                 "ISO-8859-14", "ISO-8859-15", "ISO-8859-16", "KOI8-R", "KOI8-U"})
            all.push_back({name, {}, nullptr, false});
        for (const char *name : {"IBM775", "IBM850", "IBM852", "IBM855", "IBM857", "IBM00858", "IBM866"})
            all.push_back({name, doscontrols, nullptr, false});
        for (const char *name : {"windows-1250", "windows-1251", "windows-1252", "windows-1254", "windows-1255",
                                 "windows-1256", "windows-1257", "windows-1258"})
            all.push_back({name, c1controls, nullptr, false});
        all.push_back({"windows-1253", greekc1controls, nullptr, false});
        // Qt's TIS-620 is Windows' code page 874.
        all.push_back({"TIS-620", c1andprivateuse, nullptr, false});
        all.push_back({"Shift_JIS", doscontrols, nullptr, true});
        all.push_back({"EUC-JP", {}, eucjpcodesknown, true});
        all.push_back({"ISO-2022-JP", {}, iso2022jpcodesknown, true});
        all.push_back({"GBK", c1andprivateuse, nullptr, false});
        all.push_back({"Big5", c1andprivateuse, nullptr, true});
        all.push_back({"windows-949", c1andprivateuse, nullptr, false});
        all.push_back({"GB18030", gb18030editions, nullptr, false});
        all.push_back({"UTF-7", {}, utf7runswhole, true});
        return all;
    }();
    return encodings;
}

QTextCodec *takencodec(const QByteArray &encoding)
{
    QTextCodec *codec = QTextCodec::codecForName(encoding);
    if (!codec || (!isunicode(codec) && !taken(codec->name())))
        return nullptr;
    return codec;
}

bool decodein(const QByteArray &encoding, const QByteArray &bytes, QString *text)
{
    text->clear();
    QTextCodec *codec = takencodec(encoding);
    if (!codec)
        return false;
    if (isutf32(codec) && !holdscodepoints(bytes, codec))
        return false;
    const TakenEncoding *other = isunicode(codec) ? nullptr : taken(codec->name());
    if (other && other->codesknown && !other->codesknown(bytes))
        return false;
    // The converter drops a byte-order mark and turns what the encoding
    // cannot decode into U+FFFD. Its state counts UTF-8's faults and a
    // character cut off at the end, but not a surrogate without its pair in
    // UTF-16, nor the faults of the other encodings.
    QTextCodec::ConverterState state;
    QString decoded = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0 || hasunpairedsurrogate(decoded))
        return false;
    if (other && (holdsrefused(decoded, other->refused) || !decodedwhole(codec, *other, bytes, decoded, &state)))
        return false;
    *text = std::move(decoded);
    return true;
}

QString xmlencodingname(const QString &declaration)
{
    // The declaration's pseudo-attributes stand in this order: version,
    // then encoding.
    static const QRegularExpression encoding(QStringLiteral(
        "^(?:<\\?xml\\s+|\\s*)version\\s*=\\s*(?:\"[^\"]*\"|'[^']*')\\s+"
        "encoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    return encoding.match(declaration).captured(2);
}

XmlProblem decodexmltext(const QByteArray &bytes, QString *text, QByteArray *encoding)
{
    text->clear();
    QTextCodec *codec = unicodeencoding(bytes);
    if (!codec) {
        const QByteArray declared = declaredname(bytes);
        QTextCodec *named = declared.isEmpty() ? nullptr : QTextCodec::codecForName(declared);
        // A document laid out in ASCII is read as UTF-8 when it names UTF-16
        // or UTF-32, which its layout would have shown.
        if (declared.isEmpty() || (named && isunicode(named))) {
            codec = QTextCodec::codecForName("UTF-8");
        } else {
            codec = named ? takencodec(named->name()) : nullptr;
            if (!codec) {
                if (encoding)
                    *encoding = declared;
                return XmlProblem::EncodingRefused;
            }
        }
    }
    if (encoding)
        *encoding = codec->name();
    return decodein(codec->name(), bytes, text) ? XmlProblem::None : XmlProblem::NotText;
}

bool decodexml(const QByteArray &bytes, QString *text, QByteArray *encoding)
{
    return decodexmltext(bytes, text, encoding) == XmlProblem::None;
}

} // namespace fileio
