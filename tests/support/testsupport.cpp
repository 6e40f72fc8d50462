/*
 * Shared test helpers: whole-file reads and writes through QFile, and fixtures for awkward input:
 * a file below a path past PATH_MAX, the leftovers of a killed packing run, entity-expanding
 * document types, an attribute-heavy settings document and bytes from the system's iconv. Two
 * scope guards change process or thread state and undo it only in their destructors.
 * HeedPermissionBits lowers the calling thread's capabilities to pass permission bits through raw
 * capget and capset. OwnTempFolder swaps TMPDIR.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

#include <algorithm>
#include <climits>

namespace testsupport {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The mkpath result is ignored; a folder that cannot be made shows up as the open below
    // failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write returns false but leaves the partly written file in place.
    return file.write(bytes) == bytes.size();
}

unsigned int otherUser()
{
    // Picks between two fixed ids, so the result never equals the effective uid.
    return ::geteuid() == 65534 ? 65533 : 65534;
}

QString writeFileBeyondPathLimit(const QString &folder, const QByteArray &bytes)
{
    // The folder that holds the file stays just short of the limit, the
    // file's name takes its path beyond.
    const int folderlength = PATH_MAX - 200;
    if (!QDir().mkpath(folder))
        return QString();
    QByteArray path = QFile::encodeName(QDir(folder).absolutePath());
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Every step works relative to an open handle, so no call ever takes the whole long path.
    // Example with PATH_MAX 4096: the folders stop once the path reaches 3896 bytes, possibly a
    // byte past it because of the slash.
    while (fd >= 0 && path.size() < folderlength) {
        const QByteArray name(std::min(200, folderlength - path.size()), 'd');
        // Only one folder handle is open at a time. A failed mkdirat or openat sets fd to -1,
        // which ends the loop. A second call on the same folder fails here, because the chain
        // already exists.
        const int parent = fd;
        fd = ::mkdirat(parent, name.constData(), 0700) == 0
                 ? ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                 : -1;
        ::close(parent);
        path += '/' + name;
    }
    if (fd < 0)
        return QString();
    // The 250-byte name takes the file's full path past PATH_MAX.
    const int file = ::openat(fd, QByteArray(250, 'f').constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ::close(fd);
    const bool written = file >= 0 && ::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (file >= 0)
        ::close(file);
    // Returns the deepest folder, not the file.
    return written ? QFile::decodeName(path) : QString();
}

bool makeKilledScratch(const QString &folder)
{
    // The lock this program writes, with a process id that cannot exist.
    QTemporaryDir model;
    QLockFile lock(model.filePath("lock"));
    if (!model.isValid() || !lock.tryLock(0))
        return false;
    QList<QByteArray> lines = readFile(model.filePath("lock")).split('\n');
    // Only the first line is replaced; the other lines stay as QLockFile wrote them.
    lines[0] = "2147483000";
    return writeFile(folder + "/packed.zip", "PK half a zip") && writeFile(folder + "/lock", lines.join('\n'));
}

QList<QPair<QByteArray, QByteArray>> entitydoctypes(const QByteArray &root, int elements, int chain)
{
    const QByteArray wide = QByteArray("<a/>").repeated(elements);
    // With chain 3: e0 is "<a/>", e1 is "&e0;" and e is "&e1;". So "&e;" reaches the end of the
    // chain.
    const auto link = [chain](int n) { return n + 1 < chain ? "e" + QByteArray::number(n) : QByteArray("e"); };
    QByteArray chained;
    for (int n = 0; n < chain; ++n)
        chained += "<!ENTITY " + link(n) + " \"" + (n == 0 ? QByteArray("<a/>") : "&" + link(n - 1) + ";") + "\">";
    return {{"general entity", "<!DOCTYPE " + root + " [<!ENTITY e \"" + wide + "\">]>"},
            {"parameter entity", "<!DOCTYPE " + root + " [<!ENTITY % p \"<!ENTITY e '" + wide + "'>\">%p;]>"},
            {"entity beside an external id",
             "<!DOCTYPE " + root + " SYSTEM \"" + root + ".dtd\" [<!ENTITY e \"" + wide + "\">]>"},
            {"chain of entities", "<!DOCTYPE " + root + " [" + chained + "]>"}};
}

#ifdef Q_OS_LINUX

namespace {

// The calling thread's capability sets, as the kernel's own calls give
// them (glibc wraps neither).
bool capabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setcapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Both capabilities number below 32, so only the first data word holds them.
const quint32 passpermissionbits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

} // namespace

HeedPermissionBits::HeedPermissionBits()
{
    __user_cap_data_struct data[2];
    if (!capabilities(data))
        return;
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    // Nothing is dropped here, so the destructor restores nothing.
    if ((data[0].effective & passpermissionbits) == 0) {
        heeded = true;
        return;
    }
    // Lowering the effective set needs no privilege of its own.
    data[0].effective &= ~passpermissionbits;
    m_dropped = setcapabilities(data);
    // A failed capset leaves heeded false and nothing to restore.
    heeded = m_dropped;
}

HeedPermissionBits::~HeedPermissionBits()
{
    __user_cap_data_struct data[2];
    if (!m_dropped || !capabilities(data))
        return;
    // Only the effective sets change; the permitted ones were never lowered, which lets capset
    // raise them again.
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    setcapabilities(data);
}

#else

HeedPermissionBits::HeedPermissionBits() : heeded(true) {}
HeedPermissionBits::~HeedPermissionBits() = default;

#endif

OwnTempFolder::OwnTempFolder(const QString &folder) : saved(qgetenv("TMPDIR"))
{
    QDir().mkpath(folder);
    // This changes the process environment, which every thread sees while the guard lives.
    qputenv("TMPDIR", folder.toUtf8());
}

OwnTempFolder::~OwnTempFolder()
{
    qputenv("TMPDIR", saved);
}

QByteArray attributeheavyhost()
{
    QByteArray element = "<a";
    for (int i = 0; i < 50; ++i)
        element += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    element += "/>\r\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<settings>\r\n" + element.repeated(7000)
           + "<options><QRNScriptGlobalVariables>$A=0=1</QRNScriptGlobalVariables></options>\r\n"
             "<skins><skinWindows/></skins>\r\n</settings>\r\n";
}

QByteArray iconvencoded(const char *iconvname, const QString &text)
{
    iconv_t cd = iconv_open(iconvname, "UTF-8");
    if (cd == iconv_t(-1))
        return QByteArray();
    QByteArray utf8 = text.toUtf8();
    // This allows eight output bytes per input byte, plus 16. A text needing more fails, and the
    // result is empty.
    QByteArray out(utf8.size() * 8 + 16, '\0');
    char *in = utf8.data();
    size_t inleft = size_t(utf8.size());
    char *put = out.data();
    size_t outleft = size_t(out.size());
    // The second call, with no input, writes any closing shift sequence.
    const bool converted = iconv(cd, &in, &inleft, &put, &outleft) != size_t(-1)
                           && iconv(cd, nullptr, nullptr, &put, &outleft) != size_t(-1);
    iconv_close(cd);
    // put has moved past the written bytes, so the left cut drops the unused padding.
    return converted ? out.left(int(put - out.data())) : QByteArray();
}

} // namespace testsupport
