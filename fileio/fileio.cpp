#include "fileio.h"
#include "quoted.h"

#include "quoted.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

#include <memory>
#include <new>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fileio {

namespace {

// Opens path for reading without ever blocking, and only when it is a
// regular file: a FIFO would block the open, a device would read forever.
ReadResult openregular(const QString &path, QFile *file)
{
    if (path.startsWith(QLatin1Char(':'))) {
        // A built-in resource: never a special file.
        file->setFileName(path);
        if (file->open(QIODevice::ReadOnly))
            return ReadResult::Read;
        return file->exists() ? ReadResult::Unreadable : ReadResult::Missing;
    }
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return ReadResult::Missing;
    if (!info.isFile())
        return ReadResult::NotRegular;
    file->setFileName(path);
    return file->open(QIODevice::ReadOnly) ? ReadResult::Read : ReadResult::Unreadable;
#endif
}

// Sets why, when asked for, to the reason of a failure; always false.
bool failed(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

// Whether the effective ids may reach the existing path with mode (as
// access() takes it), as the system asks when the file is opened: root
// passes permission bits only with its capabilities. errno says why not.
bool permits(const QString &path, int mode)
{
#ifdef Q_OS_UNIX
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
#else
    Q_UNUSED(mode)
    errno = EACCES;
    return QFileInfo(path).isWritable();
#endif
}

// Unbuffered, so a write that does not reach the disk fails here and not
// silently inside a buffer that commit() would rename over the target.
bool openforwrite(QSaveFile *file, QString *why)
{
    // The save file asks whether the target may be written with the real
    // ids, for which root writes any file; a read-only file is refused for
    // every user as the effective ids are asked.
    const QFileInfo existing(file->fileName());
    if (existing.isFile() && !permits(existing.absoluteFilePath(), W_OK))
        return failed(why, qt_error_string(errno));
    if (file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    // The save file refuses a folder and a read-only file in words of its
    // own that name the file again; the system's read like every other
    // reason.
    const QFileInfo target(file->fileName());
    if (target.isDir())
        return failed(why, qt_error_string(EISDIR));
    if (target.exists() && !target.isWritable())
        return failed(why, qt_error_string(EACCES));
    return failed(why, file->errorString());
}

bool writeall(QSaveFile *file, const char *data, qint64 size, QString *why)
{
    while (size > 0) {
        const qint64 written = file->write(data, size);
        if (written <= 0)
            return failed(why, file->errorString());
        data += written;
        size -= written;
    }
    return true;
}

// complete is false when the content could not be written whole; why then
// holds the reason already.
bool finish(QSaveFile *file, bool complete, QString *why)
{
    if (!complete || !file->flush()) {
        if (complete)
            failed(why, file->errorString());
        file->cancelWriting();
        return false;
    }
    errno = 0;
    if (file->commit())
        return true;
    // Where the temporary file cannot be given a name beside the target
    // (the name would pass the file system's limit), the save file reports
    // an unknown error and the system's reason is left in errno.
    const int error = errno;
    if (file->error() == QFileDevice::UnspecifiedError && error != 0)
        return failed(why, qt_error_string(error));
    return failed(why, file->errorString());
}

// Hands each write whole to a save file: a write the system cuts short is
// carried on, and one it refuses leaves the system's reason in why. An
// encoder that writes through it gives up at the first short write, before
// the system has said why.
class WholeWrites : public QIODevice
{
public:
    explicit WholeWrites(QSaveFile &file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override { return m_file.seek(pos) && QIODevice::seek(pos); }

    QString why;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        return why.isEmpty() && writeall(&m_file, data, size, &why) ? size : -1;
    }

private:
    QSaveFile &m_file;
};

} // namespace

ReadResult readfile(const QString &path, QByteArray *bytes, qint64 limit)
{
    bytes->clear();
    QFile file;
    const ReadResult opened = openregular(path, &file);
    if (opened != ReadResult::Read)
        return opened;
    if (file.size() > limit)
        return ReadResult::TooLarge;
    // Read one byte past the bound: the file may have grown since fstat.
    QByteArray read = file.read(limit + 1);
    if (read.size() > limit)
        return ReadResult::TooLarge;
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Unreadable;
    *bytes = std::move(read);
    return ReadResult::Read;
}

bool isreadablefile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

bool writefile(const QString &path, const QByteArray &bytes, QString *why)
{
    return writestreamed(path, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); }, QString(), why);
}

bool canwrite(const QString &path, QString *why)
{
    const QFileInfo target(path);
    if (target.isDir())
        return failed(why, qt_error_string(EISDIR));
    // The save file writes beside the file a symbolic link names.
    const QString file = target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    if (target.exists() && !permits(file, W_OK))
        return failed(why, qt_error_string(errno));
    // Asked as a folder, a file where the folder should be is not one.
    return permits(QFileInfo(file).path() + QStringLiteral("/."), W_OK | X_OK) || failed(why, qt_error_string(errno));
}

namespace {

// The file writefile(path) replaces or makes, as an absolute path: symbolic
// links followed to the end of their chain, as the save file follows them.
QString writtenfile(const QString &path)
{
    QFileInfo file(path);
    // The save file gives up on a chain longer than this, and writes the
    // link itself.
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    if (file.isSymLink())
        file.setFile(path);
    return file.absoluteFilePath();
}

enum class Same { Yes, No, Unknown };

// Whether two paths name the same file or folder, by device and inode;
// Unknown when either cannot be looked at.
Same sameentry(const QString &one, const QString &another)
{
#ifdef Q_OS_UNIX
    struct stat first, second;
    if (::stat(QFile::encodeName(one).constData(), &first) != 0
        || ::stat(QFile::encodeName(another).constData(), &second) != 0)
        return Same::Unknown;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino ? Same::Yes : Same::No;
#else
    Q_UNUSED(one)
    Q_UNUSED(another)
    return Same::Unknown;
#endif
}

} // namespace

bool writesover(const QString &path, const QString &other)
{
    const QFileInfo written(writtenfile(path));
    const QFileInfo existing(writtenfile(other));
    // One file goes by many names where the file system ignores case; one
    // folder by many paths: through symbolic links, "..", a bind mount.
    if (sameentry(written.absoluteFilePath(), existing.absoluteFilePath()) == Same::Yes)
        return true;
    if (written.fileName() != existing.fileName())
        return false;
    const Same folders = sameentry(written.absolutePath(), existing.absolutePath());
    if (folders != Same::Unknown)
        return folders == Same::Yes;
    return written.absoluteFilePath() == existing.absoluteFilePath();
}

bool writestreamed(const QString &path, const std::function<bool(QIODevice &)> &fill,
                   const QString &unwritable, QString *why)
{
    QSaveFile file(path);
    if (!openforwrite(&file, why))
        return false;
    WholeWrites whole(file);
    const bool complete = fill(whole) && whole.why.isEmpty();
    if (!complete)
        failed(why, whole.why.isEmpty() ? unwritable : whole.why);
    return finish(&file, complete, why);
}

QString withreason(const QString &failure, const QString &why)
{
    if (why.isEmpty())
        return failure + QLatin1Char('.');
    return failure + QStringLiteral(": ") + why + QLatin1Char('.');
}

long namelimit(const QString &folder)
{
#ifdef Q_OS_UNIX
    return qMax(0L, ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX));
#else
    Q_UNUSED(folder)
    return 0;
#endif
}

int longestwritablename(const QString &folder, long (*statedlimit)(const QString &folder))
{
    const long stated = statedlimit(folder);
    // The most common limit, POSIX's NAME_MAX.
    const long longest = stated > 0 ? stated : 255;
    // QSaveFile writes into a file with no name where the file system lets
    // it, but names it after the target plus "." and six random characters
    // where it cannot, and to replace an existing target.
    const int temporarysuffix = 7;
    return int(qMin<long>(longest, 1 << 16)) - temporarysuffix;
}

bool writepng(const QString &path, const QImage &image, int quality, QString *why)
{
    const QString unencodable = QStringLiteral("the picture could not be encoded as PNG");
    if (image.isNull())
        return failed(why, unencodable);
    // The sheet's PNG is about as large as its pixels where they are noise:
    // encoded into memory first, it would be held twice.
    QString reason;
    const bool written = writestreamed(
        path, [&](QIODevice &file) { return image.save(&file, "PNG", quality); }, unencodable, &reason);
    // With every write taken, the encoder fails on a picture of PNG's sizes
    // only when its buffers find no memory.
    if (!written && reason == unencodable)
        throw std::bad_alloc();
    if (why && !written)
        *why = reason;
    return written;
}

bool copyfile(const QString &from, const QString &to, QString *why)
{
    QFile source;
    if (openregular(from, &source) != ReadResult::Read)
        return failed(why, QDir::toNativeSeparators(from) + QStringLiteral(" is not a readable regular file"));
    QSaveFile target(to);
    if (!openforwrite(&target, why))
        return false;
    QByteArray chunk;
    bool complete = true;
    while (complete && !source.atEnd()) {
        chunk = source.read(1 << 20);
        if (chunk.isEmpty() || source.error() != QFileDevice::NoError)
            complete = failed(why, source.errorString());
        else
            complete = writeall(&target, chunk.constData(), chunk.size(), why);
    }
    return finish(&target, complete, why);
}

namespace {

// Turns CR LF and lone CR into LF in place, in one pass over text.
void tolinefeeds(QString *text)
{
    const int first = text->indexOf(QLatin1Char('\r'));
    if (first < 0)
        return;
    const int size = text->size();
    QChar *data = text->data();
    int kept = first;
    for (int i = first; i < size; ++i) {
        if (data[i] != QLatin1Char('\r')) {
            data[kept++] = data[i];
            continue;
        }
        data[kept++] = QLatin1Char('\n');
        if (i + 1 < size && data[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    text->truncate(kept);
}

} // namespace

namespace {

// The line and column (from 1) of position in text, whose lines end in LF.
void locate(XmlRead *read, const QString &text, int position)
{
    const QStringRef before = text.leftRef(position);
    read->line = int(before.count(QLatin1Char('\n'))) + 1;
    read->column = position - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
}

// Puts each character that a reference past U+FFFF names in its place.
void putwidecharacters(QString *text, const QVector<WideReference> &references)
{
    if (references.isEmpty())
        return;
    QString put;
    put.reserve(text->size());
    int from = 0;
    for (const WideReference &reference : references) {
        put += text->midRef(from, reference.position - from);
        put += QChar(QChar::highSurrogate(reference.character));
        put += QChar(QChar::lowSurrogate(reference.character));
        from = reference.position + reference.length;
    }
    put += text->midRef(from);
    *text = std::move(put);
}

bool setcontent(QDomDocument *document, const QString &text, bool keepwhitespace, XmlRead *read)
{
    QString *const message = &read->detail;
    int *const line = &read->line;
    int *const column = &read->column;
    if (!keepwhitespace)
        return document->setContent(text, message, line, column);
    // Only a reader of our own reports text that is nothing but white space.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    auto source = std::make_unique<QXmlInputSource>();
    source->setData(text);
    auto reader = std::make_unique<QXmlSimpleReader>();
    // Names are taken as written, as the reader above takes them: with
    // namespaces on, an xml:space attribute would come back with an
    // xmlns:xml declaration of its own.
    reader->setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader->setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    try {
        return document->setContent(source.get(), reader.get(), message, line, column);
    } catch (const std::bad_alloc &) {
        // Qt's reader is built without exceptions: running out of memory
        // inside it leaves it in pieces, and destroying it would free what
        // it no longer holds. It is left to leak, as the reader above
        // leaks its own.
        source.release();
        reader.release();
        throw;
    }
QT_WARNING_POP
}

XmlProblem problemof(ReadResult result)
{
    switch (result) {
    case ReadResult::Read: return XmlProblem::None;
    case ReadResult::Missing: return XmlProblem::Missing;
    case ReadResult::NotRegular: return XmlProblem::NotRegular;
    case ReadResult::TooLarge: return XmlProblem::TooLarge;
    case ReadResult::Unreadable: break;
    }
    return XmlProblem::Unreadable;
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MB");
}

} // namespace

namespace {

// Decodes bytes into text with LF line ends and scans it; the read is
// refused when either finds the bytes are not what they should be.
XmlRead prepare(const QByteArray &bytes, const XmlLimits &limits, QString *text, XmlScan *scan,
                QString *decoded = nullptr)
{
    XmlRead read;
    read.limits = limits;
    // Decoded before anything looks at the characters: in UTF-16 a byte
    // 0x0D or 0x3C may be half of any character.
    read.problem = decodexmltext(bytes, text, &read.encoding);
    if (read.problem != XmlProblem::None) {
        read.detail = QString::fromLatin1(read.encoding);
        read.encoding.clear();
        return read;
    }
    if (decoded)
        *decoded = *text;
    // Qt's DOM reader keeps the CRs of CR LF, and writing such a document
    // back would add a "&#xd;" on every rewrite.
    tolinefeeds(text);
    *scan = scanxml(*text, limits.nodes);
    if (scan->problem != XmlProblem::None) {
        read.problem = scan->problem;
        read.detail = scan->detail;
        locate(&read, *text, scan->position);
    }
    return read;
}

} // namespace

XmlRead checkxml(const QByteArray &bytes, const XmlLimits &limits)
{
    QString text;
    XmlScan scan;
    return prepare(bytes, limits, &text, &scan);
}

XmlRead parsexml(QDomDocument *document, const QByteArray &bytes, bool keepwhitespace, const XmlLimits &limits,
                 QString *decoded)
{
    *document = QDomDocument();
    QString text;
    XmlScan scan;
    XmlRead read = prepare(bytes, limits, &text, &scan, decoded);
    if (!read)
        return read;
    if (scan.doctypestart >= 0) {
        read.doctype = text.mid(scan.doctypestart, scan.doctypeend - scan.doctypestart);
        read.subsetchildren = scan.subsetchildren;
        read.afterdoctype = scan.afterdoctype;
    }
    putwidecharacters(&text, scan.widereferences);
    if (!setcontent(document, text, keepwhitespace, &read))
        read.problem = XmlProblem::Malformed;
    else
        read.detail.clear();
    return read;
}

XmlRead readxml(const QString &path, QDomDocument *document, const XmlLimits &limits, bool keepwhitespace,
                QByteArray *bytes)
{
    *document = QDomDocument();
    QByteArray read;
    XmlRead result;
    result.limits = limits;
    result.problem = problemof(readfile(path, &read, limits.bytes));
    if (result)
        result = parsexml(document, read, keepwhitespace, limits);
    if (bytes)
        *bytes = std::move(read);
    return result;
}

XmlRead readxmlbytes(const QString &path, QByteArray *bytes, const XmlLimits &limits)
{
    XmlRead read;
    read.limits = limits;
    read.problem = problemof(readfile(path, bytes, limits.bytes));
    return read ? checkxml(*bytes, limits) : read;
}

QString xmlproblemtext(const XmlRead &read, const QString &file)
{
    const QString where =
        read.line > 0 ? QStringLiteral(" (line %1, column %2)").arg(read.line).arg(read.column) : QString();
    switch (read.problem) {
    case XmlProblem::None:
        break;
    case XmlProblem::Missing:
        return file + QStringLiteral(" does not exist.");
    case XmlProblem::NotRegular:
        return file + QStringLiteral(" is not a regular file.");
    case XmlProblem::Unreadable:
        return file + QStringLiteral(" could not be opened for reading.");
    case XmlProblem::TooLarge:
        return file + QStringLiteral(" is larger than any real one (more than ") + megabytes(read.limits.bytes)
               + QStringLiteral(").");
    case XmlProblem::NotText:
        return file + QStringLiteral(" is not text: it holds bytes that are not characters in its encoding, ")
               + read.detail + QLatin1Char('.');
    case XmlProblem::EncodingRefused:
        return file + QStringLiteral(" is written in the encoding \"") + quoted(read.detail)
               + QStringLiteral("\", which is not read. Save the file as UTF-8 and try again.");
    case XmlProblem::Entities:
        return file + QLatin1Char(' ') + read.detail + QStringLiteral(", which no real one does") + where
               + QLatin1Char('.');
    case XmlProblem::TooDeep:
        return file + QStringLiteral(" nests deeper than any real one: more than %1 levels at line %2, column %3.")
                          .arg(maxxmldepth)
                          .arg(read.line)
                          .arg(read.column);
    case XmlProblem::TooMany:
        return file + QStringLiteral(" holds more than any real one (more than %1 elements, attributes, "
                                     "texts, comments and other markup).").arg(grouped(read.limits.nodes));
    case XmlProblem::Malformed:
        return file + QStringLiteral(" is not well-formed XML: ") + read.detail + where + QLatin1Char('.');
    }
    return QString();
}

} // namespace fileio
