/*
 * Supplies the three built-in colour profiles, which live in Qt resources, and the texts the
 * interface shows about profiles. A path counts as built-in by its prefix alone. A profile's name
 * is its file's base name. Each message quotes the name through fileio::quoted.
 */
#include "profileactions.h"

#include "fileio/fileio.h"
#include "fileio/quoted.h"

#include <QDir>
#include <QFileInfo>

// A function-local static, built on the first call and shared by every later one.
const QVector<BuiltinProfile> &builtinprofiles()
{
    // The labels of White and Dark are capitalised, their names are not.
    static const QVector<BuiltinProfile> profiles = {
        {"default", "://Resources/default.tycp", "Color Profile : default"},
        {"white", "://Resources/white.tycp", "Color Profile : White"},
        {"dark", "://Resources/dark.tycp", "Color Profile : Dark"},
    };
    return profiles;
}

QString builtinprofilefolder()
{
    return QStringLiteral("://Resources");
}

bool isbuiltinprofile(const QString &path)
{
    return path.startsWith(builtinprofilefolder());
}

QString profilename(const QString &path)
{
    // baseName stops at the first dot, so "my.dark.tycp" gives "my".
    return QFileInfo(path).baseName();
}

QString profilefilter()
{
    return QStringLiteral("TY Color Profiles (*.tycp)");
}

QString profilelabeltext(const QString &name)
{
    return "Color Profile : " + fileio::quoted(name);
}

QString profilesavedtext(const QString &name)
{
    return "Color Profile " + fileio::quoted(name) + " has been saved succesfully.";
}

QString profileupdatedtext(const QString &name)
{
    return "Color Profile " + fileio::quoted(name) + " has been updated.";
}

QString profilenotsavedtext(const QString &name, const QString &path, const QString &why)
{
    // withreason ends the text with ": why." or, when why is empty, just ".".
    return fileio::withreason("Color Profile " + fileio::quoted(name) + " could not be saved to " + QDir::toNativeSeparators(path),
                              why);
}
