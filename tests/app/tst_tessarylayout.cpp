// Which windows of a file are the Tessary skin's layout, as every reader of
// a layout takes them: the zones and the modules Create Skin makes a skin
// of, the windows Save As writes, and the record Apply writes into the host.
// A host's settings give only the windows named after the Tessary skin; a
// project file, which holds the Tessary layout alone, gives all its windows
// when none has the Tessary name in use.
#include <QtTest>
#include <QDomDocument>

#include "app/projectapply.h"
#include "app/projectfile.h"
#include "fileio/fileio.h"
#include "skinmodel/hostrecord.h"
#include "skinmodel/skinmodel.h"
#include "support/placementlines.h"
#include "support/testsupport.h"

namespace {

// Three layouts, told apart by what they show: A shows modules 2 and 4
// (zone 1 at x 11), B module 3 and zone 1 at x 22, C module 5 and zone 1 at
// x 33.
QByteArray window(const QByteArray &name, char layout)
{
    static const QMap<char, QByteArray> children{
        {'A', "<idx2 visible=\"yes\" x=\"1\"/><idx4 visible=\"yes\" x=\"11\" y=\"1\" width=\"5\" height=\"5\"/>"},
        {'B', "<idx3 visible=\"yes\" x=\"2\"/><idx4 visible=\"yes\" x=\"22\" y=\"2\" width=\"5\" height=\"5\"/>"},
        {'C', "<idx5 visible=\"yes\" x=\"3\"/><idx4 visible=\"yes\" x=\"33\" y=\"3\" width=\"5\" height=\"5\"/>"}};
    return "<window name=\"" + name + "\">" + children.value(layout) + "</window>";
}

QByteArray hostxml(const QByteArray &windows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n <screenwidth>1920</screenwidth>\n"
           " <options><QRNScriptGlobalVariables>$TYX_JOGFull=0=1.00000</QRNScriptGlobalVariables></options>\n"
           " <skins><skinWindows>" + windows + "</skinWindows></skins>\n</settings>\n";
}

QByteArray projectxml(const QByteArray &windows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project name=\"p\">\r\n"
           "\t<screenwidth>1920</screenwidth>\r\n\t<screenheight>1080</screenheight>\r\n"
           "\t<QRNScriptGlobalVariables>$TYX_JOGFull=0=1.00000</QRNScriptGlobalVariables>\r\n"
           "\t<skinWindows>" + windows + "</skinWindows>\r\n</project>";
}

// The Tessary skin's first five windows: module N stands at position N.
QDomDocument tessaryskin()
{
    QDomDocument skin;
    skin.setContent(QByteArray("<skin><window name=\"MENU\"/><window name=\"D1_A\"/><window name=\"D1_B\"/>"
                               "<window name=\"GR_ZONE1\"/><window name=\"D1_C\"/></skin>"));
    return skin;
}

QList<QStringList> windowplacements(const QDomDocument &document)
{
    QList<QStringList> windows;
    const QDomNodeList list = document.elementsByTagName("window");
    for (int i = 0; i < list.size(); ++i)
        windows << placementlines(list.item(i).toElement());
    return windows;
}

// The placements of the file's windows at the places given, among the
// children named "window" of its record.
QList<QStringList> windowsat(const QDomDocument &file, const QList<int> &places)
{
    const QList<QStringList> all = windowplacements(file);
    QList<QStringList> windows;
    for (int place : places)
        windows << all.value(place);
    return windows;
}

const QString demo1 = QStringLiteral("://Resources/Demo 1.xml");

} // namespace

class TestTessaryLayout : public QObject
{
    Q_OBJECT
private slots:
    void everyReaderTakesTheSameWindows_data();
    void everyReaderTakesTheSameWindows();
    void otherSkinsWindowsAreTold();
};

void TestTessaryLayout::everyReaderTakesTheSameWindows_data()
{
    QTest::addColumn<QByteArray>("file");      // empty: Demo 1
    QTest::addColumn<QString>("tyname");
    QTest::addColumn<QList<int>>("layout");    // the places of the Tessary windows among the file's windows
    QTest::addColumn<QString>("modules");      // the modules a skin is made of
    QTest::addColumn<int>("zone1x");           // -1: zone 1 not shown

    QTest::newRow("host: another skin's window first")
        << hostxml(window("Other:skin", 'C') + window("Tessary:skin", 'A')) << "Tessary" << QList<int>{1}
        << "2 4" << 11;
    QTest::newRow("host: only another skin's window")
        << hostxml(window("Other:skin", 'C')) << "Tessary" << QList<int>{} << "" << -1;
    QTest::newRow("host: the Tessary skin under its earlier name")
        << hostxml(window("Tessary:skin", 'A')) << "Tilework" << QList<int>{} << "" << -1;
    QTest::newRow("host: two Tessary windows among others")
        << hostxml(window("Tessary:skin", 'A') + window("Other:skin", 'C') + window("Tessary:browser", 'B'))
        << "Tessary" << QList<int>{0, 2} << "2 3 4" << 11;
    QTest::newRow("Demo 1 under the Tessary name Tilework")
        << QByteArray() << "Tilework" << QList<int>{0} << "1 2 4" << 778;
    QTest::newRow("project saved under the Tessary name of its day")
        << projectxml(window("Tessary:skin", 'B')) << "Tilework" << QList<int>{0} << "3 4" << 22;
    QTest::newRow("project with two windows")
        << projectxml(window("Tessary:skin", 'A') + window("Tessary:skin", 'B')) << "Tessary"
        << QList<int>{0, 1} << "2 3 4" << 11;
    QTest::newRow("project with two windows under earlier names")
        << projectxml(window("Old:skin", 'B') + window("Older", 'A')) << "Tessary" << QList<int>{0, 1}
        << "2 3 4" << 22;
    QTest::newRow("project with a window of the name in use beside others")
        << projectxml(window("Old:skin", 'B') + window("Tilework:skin", 'A')) << "Tilework" << QList<int>{1}
        << "2 4" << 11;
    QTest::newRow("project without windows")
        << projectxml(QByteArray()) << "Tessary" << QList<int>{} << "" << -1;
}

void TestTessaryLayout::everyReaderTakesTheSameWindows()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, tyname);
    QFETCH(QList<int>, layout);
    QFETCH(QString, modules);
    QFETCH(int, zone1x);
    QTemporaryDir dir;
    const QString path = file.isEmpty() ? demo1 : dir.filePath("project.xml");
    if (!file.isEmpty())
        QVERIFY(testsupport::writeFile(path, file));
    QDomDocument source;
    QVERIFY(fileio::readxml(path, &source));
    const QList<QStringList> expected = windowsat(source, layout);

    // The zones and the screen size.
    SkinModel model;
    model.tyname = tyname;
    model.initzones(path);
    QCOMPARE(model.zones.at(0).value(0), zone1x >= 0 ? 1 : 0);
    if (zone1x >= 0)
        QCOMPARE(model.zones.at(0).value(1), zone1x);

    // The modules of a skin made from it.
    QCOMPARE(model.getWins2(path, tessaryskin()), !modules.isEmpty());
    QStringList shown;
    for (int i = 0; i < model.windows.size(); ++i) {
        if (model.windows.at(i).value(11) == QLatin1String("1"))
            shown << QString::number(i + 1);
    }
    QCOMPARE(shown.join(' '), modules);

    // The windows Save As writes, each under the Tessary name in use.
    QDomDocument saved;
    QVERIFY(saved.setContent(projectfile::projecttext({"saved", 1920, 1080, tyname}, source)));
    QCOMPARE(windowplacements(saved), expected);
    const QDomNodeList savedwindows = saved.elementsByTagName("window");
    for (int i = 0; i < savedwindows.size(); ++i)
        QCOMPARE(savedwindows.item(i).toElement().attribute("name"), tyname + ":skin");

    // The record Apply writes into a host: the first of them.
    const QByteArray host = hostxml(window(tyname.toUtf8() + ":skin", 'C'));
    QByteArray written;
    const projectapply::Applied applied = projectapply::applybytes(source, host, tyname, 1.0f, &written);
    if (expected.isEmpty()) {
        QCOMPARE(int(applied.result), int(projectapply::Applied::NoLayout));
        QVERIFY(written.isEmpty());
        return;
    }
    QCOMPARE(int(applied.result), int(projectapply::Applied::Done));
    QDomDocument appliedhost;
    QVERIFY(appliedhost.setContent(written));
    QCOMPARE(windowplacements(appliedhost), QList<QStringList>{expected.first()});
}

// A file whose windows are all another skin's is told apart from one
// without windows, so that the box can say which name was looked for.
void TestTessaryLayout::otherSkinsWindowsAreTold()
{
    QDomDocument document;
    QVERIFY(document.setContent(hostxml(window("Tessary:skin", 'A'))));
    QVERIFY(HostRecord(document).haswindowsofother("Tilework"));
    QVERIFY(!HostRecord(document).haswindowsofother("Tessary"));
    QVERIFY(document.setContent(hostxml(QByteArray())));
    QVERIFY(!HostRecord(document).haswindowsofother("Tilework"));
    // A project's windows are the Tessary layout whatever their names.
    QVERIFY(document.setContent(projectxml(window("Tessary:skin", 'A'))));
    QVERIFY(!HostRecord(document).haswindowsofother("Tilework"));

    QVERIFY(document.setContent(hostxml(window("Other:skin", 'C'))));
    const QString text = projectfile::nolayouttext("Backup", "/home/u/backup.xml", HostRecord(document), "Tilework",
                                                   "nothing is done.");
    QCOMPARE(text, QString("Project Backup holds no layout.\n/home/u/backup.xml holds no layout of the Tessary skin "
                           "\"Tilework\" (the name set in Settings), only windows of other skins: nothing is done."));
    QVERIFY(document.setContent(projectxml(QByteArray())));
    QCOMPARE(projectfile::nolayouttext("Demo 9", "://Resources/Demo 9.xml", HostRecord(document), "Tilework",
                                       "nothing is done."),
             QString("Project Demo 9 holds no layout.\nDemo 9 holds no layout of the Tessary skin: nothing is done."));
}

QTEST_GUILESS_MAIN(TestTessaryLayout)
#include "tst_tessarylayout.moc"
