/*
 * Checks how SkinModel::getWins2 joins two documents into the windows table: the skin's window
 * list, read from extracts/skin.xml under the model's workdir, and a record file whose idxN
 * entries give those windows a placement. Each row holds a window's seven skin cells, then five
 * record cells (x, y, width, height and 1 or 0 for shown or hidden), with entry N paired to the
 * N-th window in document order. init gives every test a fresh temporary directory and model with
 * tyname Tessary and the five-window skin, so tests share no state. One set of records must return
 * false and leave the table alone; another fixes the rows a used record yields.
 */
#include <QtTest>

#include "skinmodel/skinmodel.h"
#include "support/testsupport.h"

namespace {

// Five windows; one sits inside a group, one lacks every layout attribute,
// and their own idx attributes are misleading: rows pair by position. The
// definition before them has an attribute glued to the previous one.
const char *tessarySkin = R"(<?xml version="1.0" encoding="UTF-8"?>
<skin name="Tessary">
 <define name="fader"><slider clickthrough="yes"orientation="vertical"/></define>
 <window idx="1" name="MENU" posx="600" posy="47" width="632" height="393" prop="0"/>
 <window idx="2" name="D1_DROPZONE" posx="180" posy="47" width="180" height="98" prop="1"/>
 <group><window idx="9" name="D2_DROPZONE" posx="1" posy="2" width="3" height="4" prop="1"/></group>
 <window idx="4" name="GR_ZONE1"/>
 <window idx="3" name="D1_JOGFull" posx="10" posy="20" width="30" height="40" prop="x"/>
</skin>
)";

// Wraps the entries in a project root with a 1920 by 1080 screen size and a single skinWindows
// window; the default window name is the tyname followed by :skin.
QByteArray record(const QByteArray &entries, const QByteArray &name = "Tessary:skin")
{
    return "<project name=\"p\"><screenwidth>1920</screenwidth><screenheight>1080</screenheight>"
           "<skinWindows><window name=\"" + name + "\">" + entries + "</window></skinWindows></project>";
}

// The same record with the root renamed to settings, the form of the host's own settings file,
// where the window name decides whether the entries count.
QByteArray hostrecord(const QByteArray &entries, const QByteArray &name)
{
    return record(entries, name).replace("<project name=\"p\">", "<settings>").replace("</project>", "</settings>");
}

QVector<QString> row(const QStringList &cells)
{
    return cells.toVector();
}

// The seven skin cells expected at the start of the menu's row: name, skin.png, then posx, posy,
// width, height and prop copied as text from skin.xml.
const QStringList menuSkin{"MENU", "skin.png", "600", "47", "632", "393", "0"};
const QStringList dropSkin{"D1_DROPZONE", "skin.png", "180", "47", "180", "98", "1"};
// D2_DROPZONE sits inside a group yet is the third window in these tables; its idx attribute of 9
// plays no part.
const QStringList drop2Skin{"D2_DROPZONE", "skin.png", "1", "2", "3", "4", "1"};
// GR_ZONE1 has no layout attributes, so its skin cells are empty strings rather than 0.
const QStringList zoneSkin{"GR_ZONE1", "skin.png", "", "", "", "", ""};
// A prop of x is kept as written: skin cells are not checked as numbers.
const QStringList jogSkin{"D1_JOGFull", "skin.png", "10", "20", "30", "40", "x"};
// The five record cells of a window no entry reached: zeros, visible flag included.
const QStringList unplaced{"0", "0", "0", "0", "0"};

} // namespace

// Lets TextTable serve as a column type of the data-driven tests.
Q_DECLARE_METATYPE(TextTable)

class TestWindowsTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unusedRecordLeavesTheTable_data();
    void unusedRecordLeavesTheTable();
    void pairsEntriesWithWindowsByPosition_data();
    void pairsEntriesWithWindowsByPosition();
    void missingTessaryDocumentGivesNoRows();
    void brokenTessaryDocumentGivesTheWindowsBeforeTheFault();
    void secondCallAppendsASecondBlock();

private:
    QString writeRecord(const QByteArray &content);
    QScopedPointer<QTemporaryDir> dir;
    SkinModel model;
};

void TestWindowsTable::init()
{
    // A new QTemporaryDir deletes the previous one, so no record or skin file outlives its test.
    dir.reset(new QTemporaryDir);
    // Reassigning the model clears rows left by an earlier test, which matters because getWins2
    // appends to the table.
    model = SkinModel();
    model.workdir = dir->path();
    model.tyname = "Tessary";
    QVERIFY(testsupport::writeFile(dir->filePath("extracts/skin.xml"), tessarySkin));
}

QString TestWindowsTable::writeRecord(const QByteArray &content)
{
    const QString path = dir->filePath("project.xml");
    // QVERIFY can only return from a void function, so a failed write here ends the run with
    // qFatal instead.
    if (!testsupport::writeFile(path, content))
        qFatal("cannot write the fixture");
    return path;
}

// The rows show a record counts as used only when an entry numbered 2 or more has visible exactly
// yes: idx1, idx0, a bare idx, the lowest int and other spellings of yes do not.
void TestWindowsTable::unusedRecordLeavesTheTable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing record file") << QByteArray();
    QTest::newRow("not xml") << QByteArray("skinWindows");
    QTest::newRow("no skinWindows") << QByteArray("<project><screenwidth>1920</screenwidth></project>");
    // Only the first skinWindows element is read; it is empty, so the shown idx2 in the second
    // never counts.
    QTest::newRow("empty skinWindows")
        << QByteArray("<project><skinWindows/><skinWindows><window name=\"Tessary:skin\">"
                      "<idx2 visible=\"yes\"/></window></skinWindows></project>");
    QTest::newRow("only the menu shown") << record("<idx1 visible=\"yes\" x=\"1\"/><idx2 visible=\"no\"/>");
    QTest::newRow("visible in other spellings") << record("<idx2 visible=\"Yes\"/><idx3 visible=\"1\"/>");
    QTest::newRow("number-less tag") << record("<idx visible=\"yes\"/><idx0 visible=\"yes\"/>");
    QTest::newRow("lowest int") << record("<idx-2147483648 visible=\"yes\"/>");
    // The host's settings hold other skins' windows too: only the Tessary
    // skin's count there.
    QTest::newRow("host: name in other case") << hostrecord("<idx2 visible=\"yes\"/>", "tessary:skin");
    QTest::newRow("host: name without colon") << hostrecord("<idx2 visible=\"yes\"/>", "Tessary");
    QTest::newRow("host: other skin") << hostrecord("<idx2 visible=\"yes\"/>", "Other:skin");
}

void TestWindowsTable::unusedRecordLeavesTheTable()
{
    QFETCH(QByteArray, content);
    // Empty content means no file is written and the path points at absent.xml.
    const QString path = content.isEmpty() ? dir->filePath("absent.xml") : writeRecord(content);
    // A sentinel row shows whether getWins2 touched the table before returning false.
    const TextTable before{row({"kept"})};
    model.windows = before;
    QVERIFY(!model.getWins2(path));
    QCOMPARE(model.windows, before);
}

void TestWindowsTable::pairsEntriesWithWindowsByPosition_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TextTable>("expected");

    // idx2 lands on the second window, D1_DROPZONE; every other window gets the unplaced cells.
    QTest::newRow("fewer entries than windows")
        << record("<idx2 visible=\"yes\" x=\"8\" y=\"184\" width=\"893\" height=\"229\"/>")
        << TextTable{row(menuSkin + unplaced), row(dropSkin + QStringList{"8", "184", "893", "229", "1"}),
                     row(drop2Skin + unplaced), row(zoneSkin + unplaced), row(jogSkin + unplaced)};
    // idx005 reads as 5 and fills the fifth window with x 0 for the missing attribute; the hidden
    // idx3 still copies its raw text, the empty width staying empty, with visible 0.
    QTest::newRow("missing coordinates, hidden entries, leading zeros")
        << record("<idx005 visible=\"yes\" y=\"7\" width=\"8\" height=\"9\"/>"
                  "<idx3 visible=\"no\" x=\"-5\" y=\"a\" width=\"\" height=\"1\"/>"
                  "<idx1 visible=\"yes\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>")
        << TextTable{row(menuSkin + QStringList{"1", "2", "3", "4", "1"}), row(dropSkin + unplaced),
                     row(drop2Skin + QStringList{"-5", "a", "", "1", "0"}), row(zoneSkin + unplaced),
                     row(jogSkin + QStringList{"0", "7", "8", "9", "1"})};
    // The first entry of a number wins, across record windows too; the
    // second window's shown entry still makes the record used.
    QTest::newRow("first entry of a number wins")
        << QByteArray("<project><skinWindows>"
                      "<window name=\"Tessary:skin\"><idx4 visible=\"no\" x=\"1\"/></window>"
                      "<window name=\"Other:skin\"><idx2 visible=\"yes\"/></window>"
                      "<window name=\"Tessary:browser\"><idx4 visible=\"yes\" x=\"2\"/></window>"
                      "</skinWindows></project>")
        << TextTable{row(menuSkin + unplaced), row(dropSkin + unplaced), row(drop2Skin + unplaced),
                     row(zoneSkin + QStringList{"1", "0", "0", "0", "0"}), row(jogSkin + unplaced)};
    // A project holds the Tessary layout alone: with none of its windows
    // under the Tessary name in use, every one of them is it.
    QTest::newRow("project under earlier Tessary names")
        << QByteArray("<project><skinWindows>"
                      "<window name=\"Tilework:skin\"><idx4 visible=\"no\" x=\"1\"/></window>"
                      "<skin name=\"Tessary:skin\"><idx3 visible=\"yes\"/></skin>"
                      "<window name=\"Old\"><idx2 visible=\"yes\"/><idx4 visible=\"yes\" x=\"2\"/></window>"
                      "</skinWindows></project>")
        << TextTable{row(menuSkin + unplaced), row(dropSkin + QStringList{"0", "0", "0", "0", "1"}),
                     row(drop2Skin + unplaced), row(zoneSkin + QStringList{"1", "0", "0", "0", "0"}),
                     row(jogSkin + unplaced)};
    // idx2 alone makes the record used; the lowest int entry and its x of 5 land on no row.
    QTest::newRow("lowest int pairs with nothing")
        << record("<idx-2147483648 visible=\"yes\" x=\"5\"/><idx2 visible=\"yes\"/>")
        << TextTable{row(menuSkin + unplaced), row(dropSkin + QStringList{"0", "0", "0", "0", "1"}),
                     row(drop2Skin + unplaced), row(zoneSkin + unplaced), row(jogSkin + unplaced)};
    // idx239 is shown, so the record is used, but with five windows it pairs with none.
    QTest::newRow("entry beyond the last window")
        << record("<idx239 visible=\"yes\" x=\"1\"/>")
        << TextTable{row(menuSkin + unplaced), row(dropSkin + unplaced), row(drop2Skin + unplaced),
                     row(zoneSkin + unplaced), row(jogSkin + unplaced)};
}

void TestWindowsTable::pairsEntriesWithWindowsByPosition()
{
    QFETCH(QByteArray, content);
    QFETCH(TextTable, expected);
    QVERIFY(model.getWins2(writeRecord(content)));
    QCOMPARE(model.windows, expected);
}

// With skin.xml gone there are no windows to pair, yet a used record still makes getWins2 return
// true, leaving an empty table.
void TestWindowsTable::missingTessaryDocumentGivesNoRows()
{
    QVERIFY(QFile::remove(dir->filePath("extracts/skin.xml")));
    QVERIFY(model.getWins2(writeRecord(record("<idx2 visible=\"yes\"/>"))));
    QVERIFY(model.windows.isEmpty());
}

void TestWindowsTable::brokenTessaryDocumentGivesTheWindowsBeforeTheFault()
{
    // The skin breaks after two windows; the windows read before the fault still give rows.
    QVERIFY(testsupport::writeFile(dir->filePath("extracts/skin.xml"),
                                   "<skin><window name=\"MENU\"/><window name=\"D1_A\"/><window <broken"));
    QVERIFY(model.getWins2(writeRecord(record("<idx2 visible=\"yes\" x=\"3\"/>"))));
    QCOMPARE(model.windows.size(), 2);
    // D1_A has no layout attributes, so its skin cells are empty; as the second window it takes
    // idx2: x 3, the absent y, width and height 0, visible 1.
    QCOMPARE(model.windows.at(1),
             row({"D1_A", "skin.png", "", "", "", "", "", "3", "0", "0", "0", "1"}));
}

void TestWindowsTable::secondCallAppendsASecondBlock()
{
    const QString path = writeRecord(record("<idx2 visible=\"yes\"/>"));
    QVERIFY(model.getWins2(path));
    QVERIFY(model.getWins2(path));
    // Each call appends five rows, so two calls give ten and row 6 repeats row 1, the D1_DROPZONE
    // row whose visible cell, index 11, is 1.
    QCOMPARE(model.windows.size(), 10);
    QCOMPARE(model.windows.at(6), model.windows.at(1));
    QCOMPARE(model.windows.at(6).value(11), QString("1"));
}

QTEST_GUILESS_MAIN(TestWindowsTable)
#include "tst_windowstable.moc"
