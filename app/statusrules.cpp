/*
 * Turns the project name, the found skin zip and host settings, and the skin name into the window
 * title, the status line's text and the create button's text colour.
 */
#include "statusrules.h"

#include "fileio/quoted.h"

namespace statusrules {

const char *const tessarypage = "https://addons.example.com/skins/tessary";

QString windowtitle(const QString &apptitle, const QString &projectname)
{
    // Only the exact name "Default" gets this fixed suffix; any other name is shown quoted.
    if (projectname == QLatin1String("Default"))
        return apptitle + " - Default (from Quorvelin settings)";
    return apptitle + " - " + fileio::quoted(projectname);
}

QString statustext(bool tessaryzipfound, bool hostsettingsfound, const QString &tyname)
{
    // A missing skin zip is reported first, hiding missing host settings until the zip is found.
    if (!tessaryzipfound) {
        // The name comes from the settings file; escaped so it cannot break the markup.
        return QStringLiteral("!!! <a href=\"%1\">%2</a> skin not detected !!!")
            .arg(QLatin1String(tessarypage), fileio::quoted(tyname).toHtmlEscaped());
    }
    if (!hostsettingsfound)
        return QStringLiteral("Quorvelin settings not detected. Make sure Quorvelin is installed "
                              "or change its folder from Settings");
    return QString();
}

QString createbuttonstyle(const QString &skinname)
{
    // Grey while no skin name is set, black otherwise.
    return skinname.isEmpty() ? QStringLiteral("color: rgb(150, 150,150)")
                              : QStringLiteral("color: rgb(0, 0,0)");
}

} // namespace statusrules
