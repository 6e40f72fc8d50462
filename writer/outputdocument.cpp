/*
 * Accumulates a text document in memory and saves it whole as UTF-8 through fileio::writefile;
 * clear() empties it for reuse.
 */
#include "outputdocument.h"

#include "skinmodel/textfunctions.h"


#include "fileio/fileio.h"
#include "fileio/utf8text.h"

void OutputDocument::clear()
{
    m_text.clear();
}

void OutputDocument::appendheadline(const QString &content)
{
    m_text += content;
    // Headlines end in CRLF while appendline and appendemptyline end in LF alone, so one document
    // mixes both endings.
    m_text += QLatin1String("\r\n");
}

void OutputDocument::appendline(int level, const QString &content)
{
    // The indent comes from tabs(level).
    m_text += tabs(level);
    m_text += content;
    m_text += QLatin1Char('\n');
}

void OutputDocument::appendemptyline()
{
    m_text += QLatin1Char('\n');
}

bool OutputDocument::save(const QString &path, QString *why) const
{
    return fileio::writefile(path, fileio::utf8(m_text), why);
}
