// Create Skin and Apply on a machine that runs out of memory in the middle
// of them: each stops with a message that says so, leaves the skins folder
// and the host's settings as they were, and the next run on the same
// process works as if nothing had happened.
#include <QtTest>

#include "app/createskinjob.h"
#include "app/projectapply.h"
#include "support/addressspacelimit.h"
#include "support/fixtureskin.h"
#include "support/headlessjob.h"
#include "support/skinzip.h"
#include "support/testsupport.h"

#include <QBuffer>

#include <malloc.h>

#include <memory>
#include <optional>

namespace {

using Failure = CreateSkinJob::Failure;
using Phase = CreateSkinJob::Phase;
using testsupport::AddressSpaceLimit;

const QByteArray leftdeck = "<deck deck=\"left\">";

// The fixture skin with a button of a shown module whose action takes
// bytes: the documents, and the pruned skin's text, are as large.
QByteArray skinwithlongaction(int bytes)
{
    return fixtureskin::skinxml().replace(
        leftdeck, leftdeck + "<button x=\"1\" y=\"1\" width=\"1\" height=\"1\" action=\"" + QByteArray(bytes, 'a')
                      + "\"/>");
}

// The entries of a folder, hidden ones included.
QStringList entriesof(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A job on the fixture skin with a long action, a skin of the same name
// made before it in the skins folder. The address space is limited to room
// more than the process has while the step named limited runs.
struct MemoryRun
{
    MemoryRun()
    {
        ok = skinzip::write(zip, {{"skin.xml", skinwithlongaction(6 << 20)},
                                  {"skin.png", pictureof(fixtureskin::skinimage())},
                                  {"preview.png", "preview"}})
             && testsupport::writeFile(project, fixtureskin::project(fixtureskin::modules()));
        rig.reset(new HeadlessJob(zip, QStringLiteral("Memory"), 1920, 1080));
        ok = ok && testsupport::writeFile(rig->paths.targetzip, earlier);
    }

    static QByteArray pictureof(const QImage &image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Runs the job; applied tells whether the limit could be set.
    Failure run(std::optional<Phase> limited, qint64 room, bool *applied)
    {
        *applied = !limited;
        const auto within = [&](Phase phase, const auto &step) {
            std::unique_ptr<AddressSpaceLimit> limit;
            if (limited == phase) {
                limit.reset(new AddressSpaceLimit(room));
                *applied = limit->isapplied();
            }
            return step();
        };
        CreateSkinJob::Writer steps = rig->steps();
        const auto createxml = steps.createxml;
        steps.createxml = [&] { return within(Phase::WriteDocument, createxml); };
        CreateSkinJob job(rig->model, rig->paths, steps);
        job.makefolders();
        Failure failure = Failure::Unpack;
        if (within(Phase::Unpack, [&] { return job.unpack(); })) {
            failure = Failure::Prepare;
            if (within(Phase::ReadProject, [&] { return job.readproject(project); }))
                failure = within(Phase::MoveFiles, [&] { return job.build(); });
        }
        text = job.failuretext(failure);
        job.cleanup();
        return failure;
    }

    QTemporaryDir folder;
    const QString zip = folder.filePath("Tessary.zip");
    const QString project = folder.filePath("project.xml");
    const QByteArray earlier = "an earlier skin";
    std::unique_ptr<HeadlessJob> rig;
    bool ok = false;
    QString text;
};


} // namespace

class TestOutOfMemory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void createSkinWithoutMemory_data();
    void createSkinWithoutMemory();
    void applyWithoutMemory_data();
    void applyWithoutMemory();
};

// The allocator would otherwise raise its threshold for mapping a large
// block of its own as large blocks are freed, and hand out the room the
// rows before left in the heap: a row would then find a file's bytes or
// text room without mapping any, whatever the limit.
void TestOutOfMemory::initTestCase()
{
    // The address sanitizer has an allocator of its own, and no row to run.
    if (testsupport::hasaddresssanitizer)
        return;
    QVERIFY(mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1);
    QVERIFY(mallopt(M_TRIM_THRESHOLD, 128 * 1024) == 1);
}

void TestOutOfMemory::createSkinWithoutMemory_data()
{
    QTest::addColumn<int>("phase");   // the step that runs short
    QTest::addColumn<int>("room");    // in MiB
    // A run that could not unpack stops there, with the unpacking's failure.
    QTest::addColumn<int>("failure");
    QTest::newRow("unpacking") << int(Phase::Unpack) << 1 << int(Failure::Unpack);
    QTest::newRow("reading the documents") << int(Phase::ReadProject) << 4 << int(Failure::OutOfMemory);
    QTest::newRow("building the skin") << int(Phase::MoveFiles) << 4 << int(Failure::OutOfMemory);
    QTest::newRow("the skin document's text") << int(Phase::WriteDocument) << 2 << int(Failure::OutOfMemory);
}

// Whichever step runs out of memory, the run says so and writes nothing;
// the same job afterwards, with the memory back, makes the skin.
void TestOutOfMemory::createSkinWithoutMemory()
{
    QFETCH(int, phase);
    QFETCH(int, room);
    QFETCH(int, failure);
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    MemoryRun run;
    QVERIFY(run.ok);
    const QString skins = QFileInfo(run.rig->paths.targetzip).path();
    const QStringList before = entriesof(skins);
    bool applied = false;
    const Failure stopped = run.run(Phase(phase), qint64(room) << 20, &applied);
    QVERIFY(applied);
    QCOMPARE(int(stopped), failure);
    QCOMPARE(run.text, "Skin has not been created.\nThere is not enough memory to make the new skin.");
    QCOMPARE(entriesof(skins), before);
    QCOMPARE(testsupport::readFile(run.rig->paths.targetzip), run.earlier);
    for (const QString &scratch : {run.rig->paths.extracts, run.rig->paths.skin, run.rig->paths.toexport})
        QVERIFY2(entriesof(scratch).isEmpty(), qPrintable(scratch));

    QCOMPARE(int(run.run(std::nullopt, 0, &applied)), int(Failure::None));
    QVERIFY(skinzip::entry(run.rig->paths.targetzip, "skin.xml").contains(QByteArray(6 << 20, 'a')));
}

void TestOutOfMemory::applyWithoutMemory_data()
{
    // The room decides where Apply runs short: reading the project or the
    // host, applying, making the text or writing it. Each row either runs
    // short or applies; the first always runs short, the last never.
    QTest::addColumn<int>("room");   // in MiB
    for (const int room : {1, 4, 8, 16, 32, 48, 64, 96, 128, 192, 256, 512})
        QTest::addRow("%d MiB", room) << room;
}

// Short of memory anywhere, Apply says so and leaves the host's settings as
// they were, no temporary file beside them; with the memory back, the same
// files apply.
void TestOutOfMemory::applyWithoutMemory()
{
    QFETCH(int, room);
    if (testsupport::hasaddresssanitizer)
        QSKIP("the address sanitizer aborts the process on a failed allocation");
    QTemporaryDir folder;
    const QString host = folder.filePath("settings.xml");
    const QString project = folder.filePath("project.xml");
    const QString applied = folder.filePath("applied/settings.xml");
    const QByteArray hosttext = testsupport::attributeheavyhost();
    QVERIFY(testsupport::writeFile(host, hosttext) && testsupport::writeFile(applied, hosttext)
            && testsupport::writeFile(project, fixtureskin::project(fixtureskin::modules())));
    QCOMPARE(int(projectapply::applyfile(project, applied, "Tessary", 1920).result),
             int(projectapply::Applied::Done));
    const QStringList before = entriesof(folder.path());

    projectapply::Applied result;
    {
        AddressSpaceLimit limit(qint64(room) << 20);
        QVERIFY(limit.isapplied());
        result = projectapply::applyfile(project, host, "Tessary", 1920);
    }
    if (room == 1)
        QCOMPARE(int(result.result), int(projectapply::Applied::OutOfMemory));
    if (room == 512)
        QCOMPARE(int(result.result), int(projectapply::Applied::Done));
    QVERIFY(result.result == projectapply::Applied::OutOfMemory || result.result == projectapply::Applied::Done);
    const bool done = result.result == projectapply::Applied::Done;
    QCOMPARE(testsupport::readFile(host), done ? testsupport::readFile(applied) : hosttext);
    QCOMPARE(entriesof(folder.path()), before);

    QCOMPARE(int(projectapply::applyfile(project, host, "Tessary", 1920).result), int(projectapply::Applied::Done));
    QCOMPARE(testsupport::readFile(host), testsupport::readFile(applied));
}

QTEST_MAIN(TestOutOfMemory)
#include "tst_outofmemory.moc"
