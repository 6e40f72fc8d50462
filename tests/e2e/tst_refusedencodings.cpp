// Files in encodings the tool does not read, as other programs write them:
// encodings whose converters read some codes as other characters than the
// encoding's table (so that text written back into the host or the new
// skin would change behind a success box), and a name no converter knows.
// Apply and Create Skin refuse each with a box that names the file and the
// encoding, and leave the host's file and the earlier skin byte for byte as
// they were.
#include <QtTest>

#include "app/createskinjob.h"
#include "app/projectapply.h"
#include "fileio/fileio.h"
#include "support/fixtureskin.h"
#include "support/headlessjob.h"
#include "support/testsupport.h"

namespace {

// xml (ASCII but for placeholder) declaring declared, with placeholder
// replaced by text in the encoding iconvname.
QByteArray declaredin(QByteArray xml, const QByteArray &declared, const char *iconvname, const QString &text)
{
    // Replacing this one string sets the declared name both in a declaration the input already
    // carries and in the one prepended below; an input that declares any other encoding keeps its
    // own declaration unchanged.
    const QByteArray utf8 = "encoding=\"UTF-8\"";
    if (!xml.startsWith("<?xml"))
        xml.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    xml.replace(utf8, "encoding=\"" + declared + "\"");
    // Stateful encodings go back to ASCII at the end of the text.
    return xml.replace("@text@", testsupport::iconvencoded(iconvname, text));
}

// These bytes are the target zip's whole content before the create-skin run, so a byte-for-byte
// compare afterwards shows that the refused build wrote nothing there.
const QByteArray earlier("an earlier skin of the same name");

} // namespace

// Each slot runs once for every row of one shared table: the name the XML declares, the iconv name
// that produces the bytes, and text in that encoding.
class TestRefusedEncodings : public QObject
{
    Q_OBJECT
private slots:
    void applyLeavesTheHostAsItWas_data();
    void applyLeavesTheHostAsItWas();
    void applyRefusesTheProject_data();
    void applyRefusesTheProject();
    void createSkinLeavesTheEarlierSkin_data();
    void createSkinLeavesTheEarlierSkin();

private:
    // Shared by every row; host, project and zip paths that a row must not share carry the data
    // tag as a folder, while a root-level project.xml is rewritten by each row that uses it.
    QTemporaryDir m_files;
};

// The encoding declared, iconv's name for it, and text its converter reads
// as other characters.
void TestRefusedEncodings::applyLeavesTheHostAsItWas_data()
{
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<QByteArray>("iconvname");
    QTest::addColumn<QString>("text");
    // Shared by both ISO-2022-CN rows, so the same characters go through each converter.
    const QString taiwan = QString::fromUtf8("\xe8\x87\xba\xe7\x81\xa3\xef\xbc\x8c\xe2\x91\xa3\xef\xbc\xa1\xef\xbc\xa2"
                                             "\xef\xbc\x91");   // 臺灣，④ＡＢ１
    QTest::newRow("ISO-2022-CN") << QByteArray("ISO-2022-CN") << QByteArray("ISO-2022-CN") << taiwan;
    QTest::newRow("ISO-2022-CN-EXT") << QByteArray("ISO-2022-CN-EXT") << QByteArray("ISO-2022-CN-EXT") << taiwan;
    QTest::newRow("TSCII") << QByteArray("TSCII") << QByteArray("TSCII")
                           << QString::fromUtf8("\xe0\xae\xa4\xe0\xae\xae\xe0\xae\xbf\xe0\xae\xb4\xe0\xaf\x8d");
    // The declared name and iconv's name differ only in case; the refusal message must echo the
    // declared spelling.
    QTest::newRow("Big5-HKSCS") << QByteArray("Big5-HKSCS") << QByteArray("BIG5-HKSCS") << QString(QChar(0x31C0));
    QTest::newRow("hp-roman8") << QByteArray("hp-roman8") << QByteArray("HP-ROMAN8")
                               << QString::fromUtf8("\xc2\xaf \xc2\xb0 \xc2\xb5");
    QTest::newRow("IBM864") << QByteArray("IBM864") << QByteArray("IBM864") << QString(QChar(0x066A));
    // iconv cannot write an encoding that has no converter, so the bytes are UTF-8 and the refusal
    // has to come from the declared name alone.
    QTest::newRow("a name no converter knows") << QByteArray("x-no-such-encoding") << QByteArray("UTF-8")
                                               << QString::fromUtf8("caf\xc3\xa9");
}

void TestRefusedEncodings::applyLeavesTheHostAsItWas()
{
    QFETCH(QByteArray, declared);
    QFETCH(QByteArray, iconvname);
    QFETCH(QString, text);
    const QByteArray host = declaredin("<settings>\r\n <options>\r\n  <language>@text@</language>\r\n"
                                       "  <QRNScriptGlobalVariables>$A=0=1</QRNScriptGlobalVariables>\r\n"
                                       " </options>\r\n <skins><skinWindows/></skins>\r\n</settings>\r\n",
                                       declared, iconvname.constData(), text);
    // Proves the text was spliced in: had the placeholder survived, the host would hold no encoded
    // bytes and the row would test only the declaration.
    QVERIFY(host.contains("<language>") && !host.contains("@text@"));
    const QString hostfile = m_files.filePath(QStringLiteral("%1/settings.xml").arg(QTest::currentDataTag()));
    const QString project = m_files.filePath("project.xml");
    QVERIFY(testsupport::writeFile(hostfile, host));
    // The project is the plain fixture, so the host file is the only thing that can fail to read.
    QVERIFY(testsupport::writeFile(project, fixtureskin::project(fixtureskin::modules())));

    const projectapply::Applied applied = projectapply::applyfile(project, hostfile, "Tessary", 1920);
    // Both sides are cast to int so that a mismatch prints as numbers.
    QCOMPARE(int(applied.result), int(projectapply::Applied::HostUnread));
    QCOMPARE(fileio::xmlproblemtext(applied.read, hostfile),
             hostfile + " is written in the encoding \"" + declared
                 + "\", which is not read. Save the file as UTF-8 and try again.");
    // The host must come back byte for byte: a refused read may not rewrite it, not even in the
    // same encoding.
    QCOMPARE(testsupport::readFile(hostfile), host);
}

void TestRefusedEncodings::applyRefusesTheProject_data()
{
    // Same rows as the host test, now with the project in the refused encoding.
    applyLeavesTheHostAsItWas_data();
}

void TestRefusedEncodings::applyRefusesTheProject()
{
    QFETCH(QByteArray, declared);
    QFETCH(QByteArray, iconvname);
    QFETCH(QString, text);
    QByteArray projecttext = fixtureskin::project(fixtureskin::modules());
    // The text sits in an XML comment ahead of the root element, so the project's content is
    // unchanged and only its encoding differs.
    projecttext.replace("<project", "<!-- @text@ -->\r\n<project");
    projecttext = declaredin(projecttext, declared, iconvname.constData(), text);
    // The host is ASCII with no declaration and reads without trouble, so the only expected
    // failure is the project.
    const QByteArray host = "<settings><options><QRNScriptGlobalVariables>$A=0=1</QRNScriptGlobalVariables>"
                            "</options><skins><skinWindows/></skins></settings>";
    const QString hostfile = m_files.filePath(QStringLiteral("%1/host.xml").arg(QTest::currentDataTag()));
    const QString project = m_files.filePath(QStringLiteral("%1/project.xml").arg(QTest::currentDataTag()));
    QVERIFY(testsupport::writeFile(hostfile, host) && testsupport::writeFile(project, projecttext));

    const projectapply::Applied applied = projectapply::applyfile(project, hostfile, "Tessary", 1920);
    QCOMPARE(int(applied.result), int(projectapply::Applied::ProjectUnread));
    QCOMPARE(fileio::xmlproblemtext(applied.read, project),
             project + " is written in the encoding \"" + declared
                 + "\", which is not read. Save the file as UTF-8 and try again.");
    // Even with the host readable, a refused project must leave the host untouched.
    QCOMPARE(testsupport::readFile(hostfile), host);
}

void TestRefusedEncodings::createSkinLeavesTheEarlierSkin_data()
{
    applyLeavesTheHostAsItWas_data();
}

// The text stands in a caption of a shown module.
void TestRefusedEncodings::createSkinLeavesTheEarlierSkin()
{
    QFETCH(QByteArray, declared);
    QFETCH(QByteArray, iconvname);
    QFETCH(QString, text);
    QByteArray skin = fixtureskin::skinxml();
    const QByteArray button = "action=\"play_pause\">";
    QVERIFY(skin.contains(button));
    // The encoded text becomes a caption attribute of the play button, inside a module the project
    // shows.
    skin.replace(button, "action=\"play_pause\" text=\"@text@\">");
    skin = declaredin(skin, declared, iconvname.constData(), text);
    const QString zip = m_files.filePath(QStringLiteral("%1/Tessary.zip").arg(QTest::currentDataTag()));
    const QString project = m_files.filePath("project.xml");
    QVERIFY(fixtureskin::writezip(zip, true, skin));
    QVERIFY(testsupport::writeFile(project, fixtureskin::project(fixtureskin::modules())));

    HeadlessJob rig(zip, QStringLiteral("Encoded"), 1920, 1080);
    // The earlier skin is written to the target path before the job exists, so any write by the
    // job would replace these bytes.
    QVERIFY(testsupport::writeFile(rig.paths.targetzip, earlier));
    CreateSkinJob job(rig.model, rig.paths, rig.steps());
    // Unpacking and reading the project both succeed; the refusal only comes from build(), when
    // skin.xml is read.
    job.makefolders();
    QVERIFY(job.unpack());
    QVERIFY(job.readproject(project));
    const CreateSkinJob::Failure failure = job.build();
    // Cleanup runs before the checks, because a failing QCOMPARE returns from the slot and would
    // skip it.
    job.cleanup();
    QCOMPARE(int(failure), int(CreateSkinJob::Failure::SkinDocument));
    // The message names skin.xml inside the source zip, not a path in the work folder.
    QCOMPARE(job.failuretext(failure), "Skin has not been created.\nskin.xml in " + rig.paths.sourcezip
                                           + " is written in the encoding \"" + declared
                                           + "\", which is not read. Save the file as UTF-8 and try again.");
    // The earlier skin of the same name is still there, byte for byte.
    QCOMPARE(testsupport::readFile(rig.paths.targetzip), earlier);
    QVERIFY(rig.pieces.isEmpty());
}

QTEST_MAIN(TestRefusedEncodings)
#include "tst_refusedencodings.moc"
