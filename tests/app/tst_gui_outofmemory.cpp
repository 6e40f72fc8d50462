// Apply from the Project menu on a machine without the memory for the
// host's settings: the box says memory ran out, and the host's file stays
// as it was.
#include <QtTest>
#include <QAction>

#include "app/mainwindow.h"
#include "support/addressspacelimit.h"
#include "support/messageboxdriver.h"
#include "support/testsupport.h"

#include <malloc.h>

namespace {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
QString hostfile() { return documents() + "/Quorvelin/settings.xml"; }

} // namespace

class TestOutOfMemoryBoxes : public QObject
{
    Q_OBJECT
private slots:
    void applyWithoutMemory();
};

void TestOutOfMemoryBoxes::applyWithoutMemory()
{
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    // Large blocks always mapped afresh, so that the limit holds for them
    // whatever the heap keeps from before.
    QVERIFY(mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1);
    const QByteArray host = testsupport::attributeheavyhost();
    QVERIFY(testsupport::writeFile(hostfile(), host));
    MainWindow window;
    window.findChild<QAction *>("loaddemo1project")->trigger();
    QList<SeenBox> boxes;
    {
        MessageBoxDriver driver({QMessageBox::Yes});
        testsupport::AddressSpaceLimit limit(8 << 20);
        QVERIFY(limit.isapplied());
        window.findChild<QAction *>("actionDefault")->trigger();
        boxes = driver.boxes;
    }
    // Running out of memory is known before the host is written: the
    // user is not asked to close the host first.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, "Quorvelin Settings file was left as it was.\n"
                               "There is not enough memory to apply the project.\n"
                               "Project was not loaded to Settings");
    QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(testsupport::readFile(hostfile()), host);
    QCOMPARE(QDir(documents() + "/Quorvelin").entryList(QDir::Files | QDir::Hidden), QStringList("settings.xml"));
}

QTEST_MAIN(TestOutOfMemoryBoxes)
#include "tst_gui_outofmemory.moc"
