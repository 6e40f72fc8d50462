#pragma once
// Writing a project into the host's settings file, so that the host takes
// the project's modules, groups and window placements for the Tessary skin.
// Everything of the host's own (its other elements, its own script
// variables, the records of its other skins) is carried through.
#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include "fileio/fileio.h"
#include "fileio/xmlsplice.h"

namespace projectapply {

// The screen width the project's placements refer to: the integer text of its
// first screenwidth. A project without one, or with a width that is not a
// positive number, was laid out for this desktop.
int projectwidth(const QDomDocument &project, float screenwidth);

// The factor from the project's screen to this desktop, one for both axes;
// 1 when either width is unknown, so placements are then copied unchanged.
float scalefactor(float screenwidth, int projectwidth);

// A coordinate of the project scaled to this desktop: the integer text times
// factor, a half rounded up (-2.5 gives -2), within the int range.
QString scaled(const QString &value, float factor);

// The project's layout of the Tessary skin tyname, the one Create Skin and
// the previews read: the first window of its first skinWindows whose name
// begins with tyname + ":". Null when it has none, and applying it would
// empty the host's.
QDomElement projectlayout(const QDomDocument &project, const QString &tyname);

// What applying a project file to the host's settings file came to.
struct Applied
{
    // HostOutOfBounds: the host's file with the project in it would be
    // refused when read (larger, or holding more nodes, than its bounds).
    // NoLayout: the project holds no layout (projectlayout). NotEncodable:
    // a name of the project's has characters the host's encoding lacks.
    // OutOfMemory: there was not memory enough to read, apply or write.
    // Nested: an element Apply writes into, or cuts, stands inside one it
    // cuts (read's detail names both, its line the inner one's). NotReadBack:
    // the host's file with the project in it would not read back as what
    // Apply meant to write. A reference that the project's or the host's
    // variables could not be written back with is ProjectUnread or
    // HostUnread, not well-formed.
    enum Result { Done, NoHostFile, ProjectUnread, NoLayout, HostUnread, NotEncodable, HostOutOfBounds, HostUnwritten,
                  OutOfMemory, Nested, NotReadBack };
    Result result = Done;
    fileio::XmlRead read;   // why the file named by result was not read, or would not be;
                            // for NotEncodable its detail names the host's encoding
    QString writeproblem;   // why the host's file was not written
    int projectwidth = 0;   // the screen width the project was laid out for, once read
};

// What Apply means the host's file with a project in it to read back as:
// the host's text as read with its old records cut, where the new ones go
// into it, and what they hold.
struct Intended
{
    QString tyname;                     // the Tessary skin's name
    QByteArray encoding;                // the host's, in which the file is written
    QString cuttext;                    // the host's text as read, its old records cut
    QVector<xmlsplice::Span> spans;     // its elements, as movespans leaves them
    QVector<xmlsplice::Edit> inserts;   // what puts the new records into it
    // The window meant last in the first skinWindows, and the variables
    // meant last in the first options; one without a name is meant nowhere
    // (the host has no skins, or no options).
    xmlsplice::Element window;
    xmlsplice::Element variables;
    bool newrecord = false;   // the window's skinWindows is Apply's, last in the first skins
};

// Whether written, the host's file with the project in it, reads back as
// the next Apply and the next Create Skin read the host, as intended: its
// text is the host's text as cut with the records put in, read in the
// host's encoding, and read so it holds the records in their places, and
// with them cut the host's text as cut. Done when it does; HostOutOfBounds
// when it would be refused for its bytes, depth or nodes; NotReadBack
// otherwise, read saying why when it is not read at all.
Applied readback(const QByteArray &written, const Intended &intended);

// The host's file, hostbytes, with the project applied (scaled by factor):
// the old Tessary windows of the first skinWindows and the variables
// elements right under the first options are cut out of its text as read
// (the host's own variables taken from the first of those), the new
// window goes last in that skinWindows (in a new one last in skins when
// there is none) and the new variables last in options; every other
// character stays as it was, and the text is written in the encoding, and
// with the byte-order mark, it was read in. What is written must read back
// as intended (readback) first. written, and intended when given, are set
// only when the result is Done.
Applied applybytes(const QDomDocument &project, const QByteArray &hostbytes, const QString &tyname, float factor,
                   QByteArray *written, Intended *intended = nullptr);

// What checkfile came to, with the bytes it read and those it would write:
// applyfile writes those straight away while the files hold the bytes
// checked and it is asked for what was checked.
struct Checked
{
    QString projectpath;
    QString hostfile;
    QString tyname;
    float screenwidth = 0;
    Applied applied;          // what the check came to
    QByteArray projectbytes;  // the project's file as read
    QByteArray hostbytes;     // the host's file as read
    QByteArray written;       // the host's file with the project in it, when applied is Done
};

// What applyfile would come to, every step but writing the host's file
// taken, and whether the host's file could be written (fileio::canwrite):
// a refusal known before writing is told before the user is asked to close
// the host. checked, when given, keeps what the check read and made.
Applied checkfile(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth,
                  Checked *checked = nullptr);

// Writes the project at projectpath into the host's settings file at
// hostfile for the Tessary skin tyname on a desktop screenwidth wide. The
// host's file is written only when both files were read whole and what it
// becomes is within the bounds it is read with, and only through a
// temporary file that replaces it: running out of memory on the way
// leaves it as it was. Given what checkfile kept for the same files, name
// and width, both files are read again, and when they hold the bytes
// checked the host's file is written with what was checked; otherwise
// Apply runs anew on what they hold now.
Applied applyfile(const QString &projectpath, const QString &hostfile, const QString &tyname, float screenwidth,
                  Checked checked = Checked());

} // namespace projectapply
