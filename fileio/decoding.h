#pragma once
// Decoding an XML document's bytes into text before any of its characters
// are looked at.
//
// UTF-8, UTF-16 and UTF-32 are read by converters whose faults are known
// and checked here. Any other encoding is read only when it is one of
// takenencodings(): an encoding whose converter (Qt's) reads every code of
// the encoding's table as the system's iconv does, but for the codes it
// refuses and a few forms that vendors write differently by design
// (tst_decoding holds each converter against iconv's table). Every other
// encoding, and a name no converter knows, is refused.
#include <QByteArray>
#include <QString>

#include <vector>

#include "xmlbounds.h"

class QTextCodec;

namespace fileio {

// Characters first to last (code points).
struct CharacterRange
{
    uint first;
    uint last;
};

// An encoding read besides UTF-8, UTF-16 and UTF-32.
struct TakenEncoding
{
    const char *name;   // Qt's name for its converter
    // Characters its converter reads from codes that iconv reads as others,
    // or as none: text holding one is refused.
    std::vector<CharacterRange> refused;
    // Whether every code in bytes is one the encoding's table has, where the
    // converter reads some that it does not and its characters cannot tell
    // them (a row of a vendor's, a character also written elsewhere); null
    // where the characters tell.
    bool (*codesknown)(const QByteArray &bytes);
    // Whether it writes some characters in two ways by design: there bytes
    // that its encoder writes otherwise are still the same text.
    bool twoways;
};

// Every encoding read besides UTF-8, UTF-16 and UTF-32.
const std::vector<TakenEncoding> &takenencodings();

// The converter that reads bytes named encoding (Qt's name, as decodexml
// gives it), or null when no encoding of that name is read: the one to
// write such a document back with.
QTextCodec *takencodec(const QByteArray &encoding);

// Decodes bytes, all of them in encoding (Qt's name, of a taken encoding or
// of UTF-8, UTF-16 or UTF-32), into text. False, with text empty, when the
// encoding is not read or the bytes are not text in it: a sequence the
// encoding does not have (in UTF-8 also an overlong one or an encoded
// surrogate), a character cut off at the end, a surrogate without its pair,
// a UTF-32 value that is no code point, a code the converter reads
// otherwise than the encoding's table, or, in the other encodings, bytes
// that the converter turns into a U+FFFD or keeps back at the end (those
// converters say nothing of either). There the text is taken when it
// encodes back to the same bytes, a U+FFFD that the bytes do encode
// included; other bytes for the same text only where the encoding writes a
// character in two ways by design, when the text holds no U+FFFD and
// nothing was kept back.
bool decodein(const QByteArray &encoding, const QByteArray &bytes, QString *text);

// Decodes an XML document into text, without its byte-order mark. The
// encoding is the one its byte-order mark gives (UTF-8, UTF-16 or UTF-32,
// either byte order), or the layout of a first "<" followed by NULs (UTF-16
// or UTF-32 without a mark); failing those, the one that an XML declaration
// at the very start names after its version (in either quotes); UTF-8
// when it names none. A file laid out in ASCII that declares UTF-16 or
// UTF-32 is read as UTF-8, where Qt's readers take it for UTF-16 and fail.
// EncodingRefused when the declaration names an encoding that is not read
// (or that no converter knows), NotText when the bytes are not text in
// their encoding (decodein), None otherwise. text is empty unless the bytes
// were read; encoding, when given, is set to the name of the encoding taken
// (Qt's), or to the declared name that was refused.
XmlProblem decodexmltext(const QByteArray &bytes, QString *text, QByteArray *encoding = nullptr);

// Whether decodexmltext reads bytes as text.
bool decodexml(const QByteArray &bytes, QString *text, QByteArray *encoding = nullptr);

// The encoding an XML declaration names (the text of "<?xml ...?>", or the
// value of its node), empty when it names none. Only the declaration's own
// encoding counts, after its version: not an "encoding=" in another
// processing instruction or in a value.
QString xmlencodingname(const QString &declaration);

} // namespace fileio
