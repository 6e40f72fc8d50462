// Create Skin when one allocation fails, wherever it falls: a picture copy,
// a conversion, the Tessary picture's decoding, the PNG and zip encoders.
// The run either says memory ran out and leaves the skins folder as it was,
// or makes the very skin it makes with all the memory it asks for; never a
// skin with a piece left blank, and never a file blamed for what memory did.
#include <QtTest>

#include "app/createskinjob.h"
#include "fileio/fileio.h"
#include "fileio/zipfolders.h"
#include "support/failingallocation.h"
#include "support/fixtureskin.h"
#include "support/headlessjob.h"
#include "support/picturecompare.h"
#include "support/skinzip.h"
#include "support/testsupport.h"

#include <QBuffer>

#include <new>

namespace {

using Failure = CreateSkinJob::Failure;
using Phase = CreateSkinJob::Phase;
using testsupport::FailingAllocation;

// Allocations from this size up are counted: every picture of a skin, the
// encoders' buffers and the documents' text, while the painter's own small
// buffers (which Qt's raster engine does not check) are left alone.
const std::size_t large = 64 * 1024;

const QString builtintessary = QStringLiteral("://Resources/Tessary.zip");
const QString builtindemo = QStringLiteral("://Resources/Demo 1.xml");
// The same built-in picture by two names: the writer decodes a built-in
// preview once per name, so the run below decodes it every time.
const QString previewbefore = QStringLiteral(":/Resources/skinpreview.png");
const QString previewinrun = QStringLiteral("://Resources/skinpreview.png");

QStringList entriesof(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// What a run left: its failure and message, the skins folder, and the new
// skin's files.
struct Outcome
{
    Failure failure = Failure::Unpack;
    QString text;
    QString sourcezip;       // the Tessary skin in the skins folder
    QStringList skins;
    QByteArray target;
    QByteArray document, sheet, preview;
    bool failed = false;     // the allocation that was to fail did
    long counted = 0;        // the large allocations the run asked for
};

// Where in a run allocations are counted, and the run's desktop: from the
// start of phase from until the start of phase until.
struct Stretch
{
    QSize desktop{1920, 1080};
    Phase from = Phase::Unpack;
    Phase until = Phase::CleanUp;
    std::size_t least = large;   // the smallest allocation counted
};

// Create Skin of the project on the Tessary skin zip, with the alternative
// icons, over an earlier skin of the same name. Within the stretch, the
// failat-th allocation of at least least bytes fails (none for 0).
Outcome createskin(const QString &tessaryzip, const QString &project, long failat, const Stretch &stretch = {})
{
    HeadlessJob rig(tessaryzip, QStringLiteral("Failing"), stretch.desktop.width(), stretch.desktop.height());
    rig.writer.icons = IconOption::Alternative;
    rig.paths.previewpicture = previewinrun;
    rig.writer.editpreview(previewbefore);
    QDomDocument record;
    record.setContent(testsupport::readFile(project));
    rig.model.skinwidth = record.documentElement().firstChildElement("screenwidth").text().toInt();
    rig.model.skinheight = record.documentElement().firstChildElement("screenheight").text().toInt();
    Outcome outcome;
    testsupport::writeFile(rig.paths.targetzip, "an earlier skin");
    const QString skins = QFileInfo(rig.paths.targetzip).path();

    CreateSkinJob job(rig.model, rig.paths, rig.steps());
    job.makefolders();
    std::unique_ptr<FailingAllocation> failing;
    const auto stop = [&] {
        if (!failing)
            return;
        outcome.failed = failing->failed();
        outcome.counted = failing->counted();
        failing.reset();
    };
    job.phasestarted = [&](Phase phase) {
        if (phase == stretch.from)
            failing.reset(new FailingAllocation(failat, stretch.least));
        if (phase == stretch.until)
            stop();
    };
    if (job.unpack())
        outcome.failure = job.readproject(project) ? job.build() : Failure::Prepare;
    stop();
    outcome.text = job.failuretext(outcome.failure);
    outcome.sourcezip = rig.paths.sourcezip;
    outcome.skins = entriesof(skins);
    outcome.target = testsupport::readFile(rig.paths.targetzip);
    if (outcome.failure == Failure::None) {
        outcome.document = skinzip::entry(rig.paths.targetzip, "skin.xml");
        outcome.sheet = skinzip::entry(rig.paths.targetzip, "skin.png");
        outcome.preview = skinzip::entry(rig.paths.targetzip, "mypreview.png");
    }
    job.cleanup();
    return outcome;
}

QByteArray pngof(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of noise, which the encoders cannot squeeze much.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = state | 0xff000000u;
        }
    }
    return image;
}

// What came of a step with one allocation failing: whether it was done, or
// threw std::bad_alloc, and whether the allocation did fail.
struct Attempt
{
    bool done = false;
    bool outofmemory = false;
    bool failed = false;
};

Attempt attemptwithfailure(long failat, std::size_t least, const std::function<bool()> &step)
{
    Attempt attempt;
    FailingAllocation failing(failat, least);
    try {
        attempt.done = step();
    } catch (const std::bad_alloc &) {
        attempt.outofmemory = true;
    }
    attempt.failed = failing.failed();
    return attempt;
}

} // namespace

class TestFailedAllocations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void createSkinWithAFailedAllocation_data();
    void createSkinWithAFailedAllocation();
    void tessaryPictureDecoding_data();
    void tessaryPictureDecoding();
    void newSkinFilesWithAFailedAllocation_data();
    void newSkinFilesWithAFailedAllocation();
    void unpackingWithAFailedAllocation_data();
    void unpackingWithAFailedAllocation();

private:
    // The skin made without a failure, for each desktop.
    QMap<int, Outcome> m_references;
};

void TestFailedAllocations::initTestCase()
{
    if (!FailingAllocation::isavailable())
        QSKIP("the address sanitizer has its own allocator, and aborts on a failed allocation");
    if (!QFile::exists(builtintessary) || !QFile::exists(builtindemo))
        QSKIP("the built-in Tessary skin or demo projects are not there");
    for (const int width : {1920, 7680}) {
        const Outcome reference =
            createskin(builtintessary, builtindemo, 0, {QSize(width, width * 9 / 16)});
        QCOMPARE(int(reference.failure), int(Failure::None));
        QVERIFY(reference.counted > 10);
        m_references.insert(width, reference);
    }
}

void TestFailedAllocations::createSkinWithAFailedAllocation_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("until");
    QTest::addColumn<int>("failat");
    QTest::addColumn<int>("least");
    if (!FailingAllocation::isavailable())
        return;
    // Every large allocation of a run in turn, and one past the last; on an
    // 8K desktop, where every run takes seconds, those of the sheet's start,
    // whose background then covers 33 million pixels; and the smaller ones
    // of emptying the work folders and unpacking, a folder's listing among
    // them.
    const QVector<Stretch> stretches = {{QSize(1920, 1080), Phase::Unpack, Phase::CleanUp},
                                        {QSize(7680, 4320), Phase::StartSheet, Phase::Prune},
                                        {QSize(1920, 1080), Phase::Unpack, Phase::ReadProject, 16 * 1024}};
    for (const Stretch &stretch : stretches) {
        const long count = createskin(builtintessary, builtindemo, 0, stretch).counted;
        for (long failat = 1; failat <= count + 1; ++failat) {
            QTest::addRow("%dx%d %s from %zu bytes, allocation %ld of %ld", stretch.desktop.width(),
                          stretch.desktop.height(), qPrintable(CreateSkinJob::phasename(stretch.from)),
                          stretch.least, failat, count)
                << stretch.desktop << int(stretch.from) << int(stretch.until) << int(failat) << int(stretch.least);
        }
    }
}

// Wherever the one allocation fails, the run says so and the skins folder
// stays as it was, or the skin is the one made with nothing failing.
void TestFailedAllocations::createSkinWithAFailedAllocation()
{
    QFETCH(QSize, desktop);
    QFETCH(int, from);
    QFETCH(int, until);
    QFETCH(int, failat);
    QFETCH(int, least);
    const Outcome outcome =
        createskin(builtintessary, builtindemo, failat, {desktop, Phase(from), Phase(until), std::size_t(least)});
    const Outcome &reference = m_references[desktop.width()];
    if (outcome.failure != Failure::None) {
        QVERIFY(outcome.failed);
        QVERIFY2(outcome.text.startsWith("Skin has not been created.\nThere is not enough memory to "),
                 qPrintable(outcome.text));
        QCOMPARE(outcome.skins, QStringList({"Failing.zip", "Tessary.zip"}));
        QCOMPARE(outcome.target, QByteArray("an earlier skin"));
        return;
    }
    QCOMPARE(outcome.document, reference.document);
    QVERIFY2(outcome.sheet == reference.sheet,
             qPrintable(testsupport::encodedpicturedifference(outcome.sheet, reference.sheet, 0)));
    QVERIFY(outcome.preview == reference.preview);
}

void TestFailedAllocations::tessaryPictureDecoding_data()
{
    QTest::addColumn<bool>("cutoff");     // the Tessary picture is cut off half way
    QTest::addColumn<int>("failat");      // among allocations of its pixels' size; 0 for none
    QTest::addColumn<QString>("reason");
    QTest::newRow("its pixels find no memory") << false << 1
                                               << "There is not enough memory to read skin.png in <zip> "
                                                  "(240 x 180 pixels).";
    QTest::newRow("cut off") << true << 0 << "The picture skin.png of the Tessary skin in <zip> cannot be read.";
    // Broken data stays broken data, whatever else ran short while it was read.
    QTest::newRow("cut off, and its pixels find no memory")
        << true << 1 << "The picture skin.png of the Tessary skin in <zip> cannot be read.";
}

// The Tessary picture that does not decode is told as memory when memory
// was wanting, and as a broken picture only when it is one.
void TestFailedAllocations::tessaryPictureDecoding()
{
    QFETCH(bool, cutoff);
    QFETCH(int, failat);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString zip = folder.filePath("Tessary.zip");
    const QString project = folder.filePath("project.xml");
    QByteArray picture = pngof(fixtureskin::skinimage());
    if (cutoff)
        picture.truncate(picture.size() / 2);
    QVERIFY(skinzip::write(zip, {{"skin.xml", fixtureskin::skinxml()}, {"skin.png", picture}}));
    QVERIFY(testsupport::writeFile(project, fixtureskin::project(fixtureskin::modules())));

    // The decoded picture is the first allocation of its size once the
    // document is written.
    const std::size_t pixels = 240 * 180 * 4;
    const Outcome outcome =
        createskin(zip, project, failat, {QSize(1920, 1080), Phase::WriteDocument, Phase::CleanUp, pixels});
    QCOMPARE(outcome.failed, failat > 0);
    QCOMPARE(outcome.text, "Skin has not been created.\n"
                               + QString(reason).replace("<zip>", outcome.sourcezip));
}

namespace {

// A new skin's files in a folder, and the one file of them that a row
// writes: the PNG of its picture, or the zip of the folder.
struct NewSkinFiles
{
    explicit NewSkinFiles(bool zip) : zip(zip)
    {
        ok = QDir().mkpath(files) && QDir().mkpath(folder.filePath("skins"))
             && testsupport::writeFile(files + "/skin.png", pngof(picture))
             && testsupport::writeFile(files + "/skin.xml", QByteArray(300000, 'x'));
    }

    bool write(const QString &path) const
    {
        return zip ? CopressDir(path, files) : fileio::writepng(path, picture);
    }

    bool zip;
    QTemporaryDir folder;
    const QString files = folder.filePath("toexport");
    const QImage picture = noise(600, 400);
    bool ok = false;
};

} // namespace

void TestFailedAllocations::newSkinFilesWithAFailedAllocation_data()
{
    QTest::addColumn<bool>("zip");    // the folder packed, or a picture encoded
    QTest::addColumn<int>("failat");
    for (const bool zip : {false, true}) {
        long count = 0;
        if (FailingAllocation::isavailable()) {
            NewSkinFiles counting(zip);
            FailingAllocation failing(0, large);
            counting.write(counting.folder.filePath("counted"));
            count = failing.counted();
        }
        for (long failat = 1; failat <= count + 1; ++failat)
            QTest::addRow("%s, allocation %ld of %ld", zip ? "zip" : "PNG", failat, count) << zip << int(failat);
    }
}

// The encoders of the new skin's files run short anywhere: they say so as
// running out of memory, with the file as it was and nothing beside it, or
// write what they write with all the memory.
void TestFailedAllocations::newSkinFilesWithAFailedAllocation()
{
    QFETCH(bool, zip);
    QFETCH(int, failat);
    if (!FailingAllocation::isavailable())
        QSKIP("the address sanitizer has its own allocator, and aborts on a failed allocation");
    const NewSkinFiles files(zip);
    QVERIFY(files.ok);
    const QTemporaryDir &folder = files.folder;
    const QString target = folder.filePath("skins/target");
    const QString reference = folder.filePath("reference");
    QVERIFY(files.write(reference));
    QVERIFY(testsupport::writeFile(target, "as it was"));

    const Attempt attempt = attemptwithfailure(failat, large, [&] { return files.write(target); });
    QVERIFY(attempt.done != attempt.outofmemory);
    if (attempt.outofmemory) {
        QVERIFY(attempt.failed);
        QCOMPARE(testsupport::readFile(target), QByteArray("as it was"));
    } else if (zip) {
        QCOMPARE(skinzip::entry(target, "skin.png"), skinzip::entry(reference, "skin.png"));
        QCOMPARE(skinzip::entry(target, "skin.xml"), skinzip::entry(reference, "skin.xml"));
    } else {
        QVERIFY(testsupport::readFile(target) == testsupport::readFile(reference));
    }
    QCOMPARE(entriesof(folder.filePath("skins")), QStringList("target"));
}

// The unzipper's buffers and window are smaller than the allocations
// counted elsewhere.
const std::size_t unzipbuffer = 16 * 1024;

void TestFailedAllocations::unpackingWithAFailedAllocation_data()
{
    QTest::addColumn<int>("failat");
    long count = 0;
    if (FailingAllocation::isavailable() && QFile::exists(builtintessary)) {
        QTemporaryDir folder;
        FailingAllocation failing(0, unzipbuffer);
        DecopressDir(builtintessary, folder.filePath("extracts"));
        count = failing.counted();
    }
    for (long failat = 1; failat <= count + 1; ++failat)
        QTest::addRow("allocation %ld of %ld", failat, count) << int(failat);
}

// Unpacking the Tessary skin runs short anywhere: it says so as running out
// of memory, having written nothing, or unpacks what it unpacks with all the
// memory; never a skin that "could not be unpacked".
void TestFailedAllocations::unpackingWithAFailedAllocation()
{
    QFETCH(int, failat);
    if (!FailingAllocation::isavailable())
        QSKIP("the address sanitizer has its own allocator, and aborts on a failed allocation");
    QTemporaryDir folder;
    const QString extracts = folder.filePath("extracts");
    const Attempt attempt =
        attemptwithfailure(failat, unzipbuffer, [&] { return DecopressDir(builtintessary, extracts); });
    QVERIFY(attempt.done != attempt.outofmemory);
    if (attempt.outofmemory) {
        QVERIFY(attempt.failed);
        QCOMPARE(entriesof(extracts), QStringList());
        return;
    }
    QCOMPARE(entriesof(extracts), QStringList({"skin.png", "skin.xml"}));
    for (const char *name : {"skin.png", "skin.xml"})
        QVERIFY(testsupport::readFile(extracts + "/" + name) == skinzip::entry(builtintessary, QString(name)));
}

QTEST_MAIN(TestFailedAllocations)
#include "tst_failedallocations.moc"
