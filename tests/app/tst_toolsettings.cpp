/*
 * Unit tests for the toolsettings functions that read and write the tool's settings file. `parse`
 * turns comma-separated key and value lines into a SettingsMap, and `format` writes ordered
 * Entries back as UTF-8 lines ending in CR LF. `defaults`, `saveorder`, `initorder` and `ordered`
 * decide which keys are written and in what order, and `write` and `read` carry the bytes to and
 * from disk. `fillmissing` and `followhostfolder` mend a map after it is read. Each `_data` slot
 * adds rows that its paired slot takes through QFETCH.
 */
#include <QtTest>

#include "app/toolsettings.h"
#include "support/testsupport.h"

using toolsettings::SettingsMap;

class TestToolSettings : public QObject
{
    Q_OBJECT
private slots:
    void parseReadsLines_data();
    void parseReadsLines();
    void valueStaysOnItsLine_data();
    void valueStaysOnItsLine();
    void defaultsAreTheFirstRunFile();
    void saveOrderWritesEveryKeyOnce();
    void writeAndReadRoundTrip();
    void writeFailureKeepsOldFile();
    void readMissingFileGivesNothing();
    void fillMissingOnlyAbsentKeys();
    void fillMissingKeepsEmptyValues();
    void unusableTessaryNameFallsBack_data();
    void unusableTessaryNameFallsBack();
    void defaultProjectFollowsHostFolder_data();
    void defaultProjectFollowsHostFolder();
};

void TestToolSettings::parseReadsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SettingsMap>("expected");

    // The map that every row holding these two settings must give, whatever its line ends, so each
    // row tests only how lines are split.
    const SettingsMap two{{"tyname", "Tessary"}, {"maintab", "3"}};
    QTest::newRow("CR LF") << QByteArray("tyname,Tessary\r\nmaintab,3\r\n") << two;
    QTest::newRow("LF") << QByteArray("tyname,Tessary\nmaintab,3\n") << two;
    QTest::newRow("mixed, no final line end") << QByteArray("tyname,Tessary\r\nmaintab,3") << two;
    // A lone CR ends a line as well, so "Tessary\rmaintab" splits into two settings and does not
    // become one value.
    QTest::newRow("CR alone") << QByteArray("tyname,Tessary\rmaintab,3\r") << two;
    QTest::newRow("CR alone, no final line end") << QByteArray("tyname,Tessary\rmaintab,3") << two;
    // A repeated key does not raise an error: the value on the later line replaces the earlier
    // one.
    QTest::newRow("later duplicate wins")
        << QByteArray("tyname,First\r\ntyname,Second\r\n") << SettingsMap{{"tyname", "Second"}};
    // The blank line and "junk" both lack a comma, so each is dropped and adds no key.
    QTest::newRow("line without comma skipped")
        << QByteArray("tyname,Tessary\r\n\r\njunk\r\nmaintab,3\r\n") << two;
    // Only the first comma splits key from value, so "qrnfolder,C:/Host,Folder/x" gives the key
    // qrnfolder and the value "C:/Host,Folder/x".
    QTest::newRow("value keeps its commas")
        << QByteArray("qrnfolder,C:/Host,Folder/x\r\nskinname,Kit, Deluxe\r\n")
        << SettingsMap{{"qrnfolder", "C:/Host,Folder/x"}, {"skinname", "Kit, Deluxe"}};
    // An empty value still puts the key in the map, mapped to an empty string; fillmissing then
    // treats the key as present.
    QTest::newRow("empty value is present")
        << QByteArray("colorprofile,\r\n") << SettingsMap{{"colorprofile", ""}};
    QTest::newRow("UTF-8 value")
        << QByteArray("skinname,M\xc3\xbc" "ller Skin\r\n") << SettingsMap{{"skinname", QString::fromUtf8("M\xc3\xbcller Skin")}};
    // The UTF-8 byte-order mark in front is stripped, so the first key is plain "tyname" and not
    // prefixed with those bytes.
    QTest::newRow("byte-order mark dropped")
        << QByteArray("\xef\xbb\xbftyname,Tessary\r\n") << SettingsMap{{"tyname", "Tessary"}};
    QTest::newRow("empty file") << QByteArray() << SettingsMap();
}

void TestToolSettings::parseReadsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SettingsMap, expected);
    QCOMPARE(toolsettings::parse(bytes), expected);
}

void TestToolSettings::valueStaysOnItsLine_data()
{
    QTest::addColumn<QString>("skinname");
    QTest::addColumn<QString>("written");

    // A pasted name must not smuggle in a setting of its own.
    QTest::newRow("LF") << "Kit\nqrnfolder,/elsewhere" << "Kit qrnfolder,/elsewhere";
    // Each CR and each LF becomes one space, so CR LF leaves two spaces; commas pass through
    // unchanged, as the next row shows.
    QTest::newRow("CR LF") << "Kit\r\nqrnfolder,/elsewhere" << "Kit  qrnfolder,/elsewhere";
    QTest::newRow("CR") << "Kit\rqrnfolder,/elsewhere" << "Kit qrnfolder,/elsewhere";
    QTest::newRow("commas") << "Kit, Deluxe,,x" << "Kit, Deluxe,,x";
}

void TestToolSettings::valueStaysOnItsLine()
{
    QFETCH(QString, skinname);
    QFETCH(QString, written);
    const toolsettings::Entries entries{{"qrnfolder", "/host"}, {"skinname", skinname}, {"tyname", "Tessary"}};

    const QByteArray bytes = toolsettings::format(entries);
    // format writes the entries in the order given, one "key,value" line each, with the value as
    // UTF-8.
    QCOMPARE(bytes, "qrnfolder,/host\r\nskinname," + written.toUtf8() + "\r\ntyname,Tessary\r\n");
    // Parsing the written bytes back yields only the three keys, which shows that the injected
    // qrnfolder line never became a setting.
    QCOMPARE(toolsettings::parse(bytes),
             (SettingsMap{{"qrnfolder", "/host"}, {"skinname", written}, {"tyname", "Tessary"}}));
}

void TestToolSettings::defaultsAreTheFirstRunFile()
{
    // The 19 first-run lines: the host folder is the documents folder plus "/Quorvelin", the
    // colour profile path is built from the second argument, and every tab and option is 0.
    const QByteArray expected =
        "qrnfolder,/home/u/Documents/Quorvelin\r\n"
        "tyname,Tessary\r\n"
        "colorprofile,last_used\r\n"
        "gradience,0\r\n"
        "colorprofilepath,/home/u/Documents/TYX/profiles/last_used.tycp\r\n"
        "projectname,Default (from Quorvelin settings)\r\n"
        "projectpath,/home/u/Documents/Quorvelin/settings.xml\r\n"
        "skinname,My Skin\r\n"
        "maintab,0\r\nbuttonstab,0\r\ndropstab,0\r\nfaderstab,0\r\njogstab,0\r\n"
        "vustab,0\r\nwavestab,0\r\ntextstab,0\r\nknobstab,0\r\n"
        "browseroption,0\r\niconoption,0\r\n";
    // The lower-case "settings" in this projectname differs from the one fillmissing writes;
    // followhostfolder accepts both spellings.
    QCOMPARE(toolsettings::format(toolsettings::defaults("/home/u/Documents", "/home/u/Documents/TYX/profiles")),
             expected);
}

void TestToolSettings::saveOrderWritesEveryKeyOnce()
{
    const QStringList &save = toolsettings::saveorder();
    QCOMPARE(save.size(), 19);
    // The save order begins with these eight keys, in an order unlike the first-run order.
    QCOMPARE(save.mid(0, 8), (QStringList{"qrnfolder", "colorprofile", "colorprofilepath", "projectname",
                                          "projectpath", "gradience", "skinname", "tyname"}));
    // Once both lists are sorted, equality shows that saving and first-run writing use the same
    // keys, each the same number of times.
    QStringList sortedSave = save, sortedInit = toolsettings::initorder();
    sortedSave.sort();
    sortedInit.sort();
    QCOMPARE(sortedSave, sortedInit);

    // Keys the map lacks are written empty; keys beyond the 19 are dropped.
    const SettingsMap values{{"tyname", "Mine"}, {"stray", "x"}};
    const QByteArray bytes = toolsettings::format(toolsettings::ordered(save, values));
    QVERIFY(bytes.startsWith("qrnfolder,\r\ncolorprofile,\r\n"));
    QVERIFY(bytes.contains("\r\ntyname,Mine\r\n"));
    QVERIFY(!bytes.contains("stray"));
    // 19 line ends means exactly one line per save-order key, so the stray key added no line.
    QCOMPARE(bytes.count("\r\n"), 19);
}

void TestToolSettings::writeAndReadRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.tyx");
    // The old contents are longer than the new ones, so a write that left their tail in place
    // would fail the byte comparison.
    QVERIFY(testsupport::writeFile(path, "old contents that are longer than the new ones\r\n"));

    // A non-ASCII home folder checks that paths survive the UTF-8 round trip through the file.
    const toolsettings::Entries entries = toolsettings::defaults(QString::fromUtf8("/home/J\xc3\xb6rg/Documents"), "/p");
    QVERIFY(toolsettings::write(path, entries));
    QCOMPARE(testsupport::readFile(path), toolsettings::format(entries));

    SettingsMap expected;
    for (const auto &entry : entries)
        expected.insert(entry.first, entry.second);
    QCOMPARE(toolsettings::read(path), expected);
}

void TestToolSettings::writeFailureKeepsOldFile()
{
    QTemporaryDir dir;
    // The parent folder does not exist, so write returns false; the next check shows it does not
    // create that folder.
    QVERIFY(!toolsettings::write(dir.filePath("missing/settings.tyx"), toolsettings::defaults("/d", "/p")));
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
}

void TestToolSettings::readMissingFileGivesNothing()
{
    QTemporaryDir dir;
    // A missing file reads as an empty map, not as an error.
    QVERIFY(toolsettings::read(dir.filePath("none.tyx")).isEmpty());
}

void TestToolSettings::fillMissingOnlyAbsentKeys()
{
    SettingsMap settings{{"qrnfolder", "/host"}};
    // The documents folder is used only when qrnfolder is absent; the present "/host" yields
    // projectpath "/host/settings.xml", and colorprofile and skinname are never filled in.
    toolsettings::fillmissing(settings, "/docs");
    const SettingsMap expected{{"qrnfolder", "/host"},
                               {"projectname", "Default (from Quorvelin Settings)"},
                               {"projectpath", "/host/settings.xml"},
                               {"tyname", "Tessary"},
                               {"gradience", "0"}};
    QCOMPARE(settings, expected);

    SettingsMap none;
    toolsettings::fillmissing(none, "/docs");
    // With no qrnfolder, fillmissing adds "/docs" plus "/Quorvelin" and builds projectpath from
    // that value.
    QCOMPARE(none.value("qrnfolder"), QString("/docs/Quorvelin"));
    QCOMPARE(none.value("projectpath"), QString("/docs/Quorvelin/settings.xml"));
    QVERIFY(!none.contains("colorprofile"));
    QVERIFY(!none.contains("skinname"));
}

void TestToolSettings::fillMissingKeepsEmptyValues()
{
    // The empty qrnfolder counts as present and stays empty, so projectpath becomes "" +
    // "/settings.xml", that is "/settings.xml".
    SettingsMap settings{{"qrnfolder", ""}, {"gradience", "1"}};
    toolsettings::fillmissing(settings, "/docs");
    QCOMPARE(settings.value("qrnfolder"), QString());
    QCOMPARE(settings.value("gradience"), QString("1"));
    QCOMPARE(settings.value("projectpath"), QString("/settings.xml"));
}

void TestToolSettings::unusableTessaryNameFallsBack_data()
{
    QTest::addColumn<QString>("tyname");
    QTest::addColumn<QString>("expected");

    const QString fallback = QStringLiteral("Tessary");
    // Names that are usable stay as they are, dots inside included; the rows below fall back to
    // "Tessary".
    QTest::newRow("renamed") << "My Modular" << "My Modular";
    QTest::newRow("dots inside") << "Tessary.v2" << "Tessary.v2";
    // Each of these would install or look for the zip somewhere else than
    // "<name>.zip" in the skins folder, or under a name Windows refuses.
    QTest::newRow("path out of the skins folder") << "../../../x" << fallback;
    QTest::newRow("absolute path") << "/tmp/x" << fallback;
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("blanks") << "   " << fallback;
    QTest::newRow("control character") << QString("Tess") + QChar(0x07) + "ary" << fallback;
    QTest::newRow("right-to-left override") << QString("Tess") + QChar(0x202E) + "ary" << fallback;
    // Reserved device names are refused even with an extension added, as "lpt1.skin" shows.
    QTest::newRow("device name") << "CON" << fallback;
    QTest::newRow("device name with extension") << "lpt1.skin" << fallback;
    QTest::newRow("trailing dot") << "Tessary." << fallback;
}

void TestToolSettings::unusableTessaryNameFallsBack()
{
    QFETCH(QString, tyname);
    QFETCH(QString, expected);
    SettingsMap settings{{"tyname", tyname}};
    toolsettings::fillmissing(settings, "/docs");
    QCOMPARE(settings.value("tyname"), expected);
}

void TestToolSettings::defaultProjectFollowsHostFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QString old = QStringLiteral("/old host/settings.xml");
    // All three Default spellings with another host folder's path are moved to the current
    // qrnfolder plus "/settings.xml".
    QTest::newRow("Default of another host folder") << "Default" << old << "/host/settings.xml";
    QTest::newRow("the first run's Default") << "Default (from Quorvelin settings)" << old << "/host/settings.xml";
    QTest::newRow("the filled-in Default") << "Default (from Quorvelin Settings)" << old << "/host/settings.xml";
    QTest::newRow("Default of this host folder") << "Default" << "/host/settings.xml" << "/host/settings.xml";
    // A host's settings file loaded as a project is named after its file.
    QTest::newRow("a host's settings file loaded") << "settings" << old << old;
    // The Default name alone does not move a path: this one is not a host settings file and is
    // kept.
    QTest::newRow("a project file named Default") << "Default" << "/projects/Default.xml" << "/projects/Default.xml";
    QTest::newRow("a demo") << "Demo 1" << "://Resources/Demo 1.xml" << "://Resources/Demo 1.xml";
}

// The Default project is the host's settings file of the host folder set
// now, whatever host folder was set when it was saved.
void TestToolSettings::defaultProjectFollowsHostFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    SettingsMap settings{{"qrnfolder", "/host"}, {"projectname", name}, {"projectpath", path}};
    toolsettings::followhostfolder(settings);
    QCOMPARE(settings.value("projectpath"), expected);
    // Only projectpath may change: every row keeps its projectname.
    QCOMPARE(settings.value("projectname"), name);
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestToolSettings)
#include "tst_toolsettings.moc"
