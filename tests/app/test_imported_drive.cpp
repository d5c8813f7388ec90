// ncdu export files opened as drives: shown without touching a disk, named
// by their file, read again by a rescan, refused whole when broken, and
// holding what our own scan of the same tree holds.
#include "MainFormFixture.h"

#include "app/CommandLine.h"
#include "platform/Drives.h"
#include "platform/FolderDrives.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace app;

namespace {

// Each test gets drive T mapped to dir/t, which holds keep.bin (10 bytes), so the drive table
// starts with one entry.
class ImportedDriveTest : public MainFormTest {
protected:
    QByteArray exportFile = dir.Path("scan.json");

    void SetUp() override {
        dir.MakeFile("t/keep.bin", 10);
        UseDrives("T=" + dir.Path("t"));
    }
    void TearDown() override {
        MainFormTest::TearDown();
        // Runs after the base teardown, so the next test starts with no folder drives.
        platform::SetFolderDrives({});
    }
    void WriteExport(const QByteArray &Text) {
        QFile f(QFile::decodeName(exportFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text);
    }
    // A tree as ncdu writes it: docs/a.bin 3000 and b.bin 1000.
    QByteArray Export(const QByteArray &More = {}) {
        // More is inserted before the closing "]]", so it adds an entry beside docs and b.bin.
        return "[1,2,{\"progname\":\"ncdu\"},\n[{\"name\":\"/srv\",\"asize\":4096},\n"
               "[{\"name\":\"docs\",\"asize\":4096},{\"name\":\"a.bin\",\"asize\":3000,\"dsize\":4096}],\n"
               "{\"name\":\"b.bin\",\"asize\":1000}" +
               More + "]]\n";
    }
    TCommandLine Read(const QList<QByteArray> &Arguments) {
        return ReadCommandLine(QList<QByteArray>{"pelmora"} + Arguments);
    }
};

} // namespace

TEST_F(ImportedDriveTest, AnImportedScanIsShownNamedByItsFileAndTouchesNoDisk) {
    WriteExport(Export());
    const TCommandLine line = Read({exportFile});
    ASSERT_EQ(line.Action, TCommandLine::Open) << line.Message.toStdString();
    // One export file gives exactly one folder drive, U.
    ASSERT_EQ(line.FolderDrives, QList<QChar>{u'U'});
    ShowForm();
    form->OpenDrive(u'U');
    ASSERT_TRUE(ScanEnds());
    EXPECT_TRUE(Disc()->Imported());
    EXPECT_EQ(form->GDIChart->CenterInfo().Text, "scan.json");
    // 3000 + 1000 = 4000. The asize of 4096 on each folder and the dsize of a.bin are not in this
    // total.
    EXPECT_EQ(form->GDIChart->CenterInfo().TotalSize, 4000); // what the file counted, no free space
    EXPECT_FLOAT_EQ(form->GDIChart->PieEmpty().SweepAngle, 360.0f);
    // The top level holds docs and b.bin.
    ASSERT_EQ(form->GDIChart->PieList(1).size(), 2u);

    // Open, Remove and a folder's Rescan say that this is an imported scan.
    MessageBoxes boxes;
    ClickButton(form->ImagePanelOpen);
    ClickOn(Top("docs"));
    ASSERT_EQ(Disc()->History.Current(), Top("docs"));
    ClickButton(form->ImagePanelRescan);
    // A folder rescan is refused on an imported drive.
    EXPECT_FALSE(Disc()->DoScan());
    // Puts a.bin under the pointer, so the context menu has an element to act on.
    Disc()->LastOverPie = Top("docs")->SubElements()->Items(0);
    form->GDIChartContextPopup(QPoint(10, 10));
    EXPECT_FALSE(form->RemoveAction->isEnabled());
    form->ContextMenu->hide();
    form->RemoveClick(); // the handler explains, however it is reached
    // One box each for Open, Rescan and Remove, in the order the checks below expect.
    WaitUntil([&] { return boxes.Texts.size() == 3; }, 5000);
    ASSERT_EQ(boxes.Texts.size(), 3) << boxes.Texts.join("|").toStdString();
    for (const QString &text : boxes.Texts) {
        EXPECT_TRUE(text.startsWith("Drive U: is an imported scan, read from\n" + QFile::decodeName(exportFile)))
            << text.toStdString();
    }
    EXPECT_TRUE(boxes.Texts[0].contains("nothing to open"));
    EXPECT_TRUE(boxes.Texts[1].contains("nothing to rescan in one folder"));
    EXPECT_TRUE(boxes.Texts[2].contains("nothing to remove"));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(shellLog))); // nothing went to the desktop
    // The refused actions left the imported tree as it was.
    EXPECT_EQ(Top("docs")->Size(), 3000);
}

TEST_F(ImportedDriveTest, RescanOfTheDriveReadsTheFileAgainAndABrokenFileShowsNothing) {
    WriteExport(Export());
    ASSERT_EQ(Read({exportFile}).Action, TCommandLine::Open);
    ShowForm();
    form->OpenDrive(u'U');
    ASSERT_TRUE(ScanEnds());

    // Adds c.bin of 500 at the top level: 4000 + 500 = 4500, with three entries.
    WriteExport(Export(",\n{\"name\":\"c.bin\",\"asize\":500}"));
    ClickButton(form->ImagePanelRescan);
    ASSERT_TRUE(ScanEnds());
    EXPECT_EQ(Disc()->DiscFullSize(), 4500);
    EXPECT_EQ(form->GDIChart->PieList(1).size(), 3u);

    MessageBoxes boxes;
    // Cutting the text to 90 bytes breaks it mid-structure. The rescan then shows an empty drive
    // instead of the old tree.
    WriteExport(Export().left(90));
    ClickButton(form->ImagePanelRescan);
    ASSERT_TRUE(ScanEnds());
    WaitUntil([&] { return !boxes.Texts.isEmpty(); }, 5000);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(
        boxes.Texts[0].startsWith("The scan cannot be shown:\n" + QFile::decodeName(exportFile) + ": truncated"))
        << boxes.Texts[0].toStdString();
    EXPECT_EQ(Disc()->DiscElements()->Count(), 0);
    EXPECT_TRUE(form->GDIChart->PieList(1).empty());
}

TEST_F(ImportedDriveTest, BadFilesAreRefusedByName) {
    // Three cases: text that is not JSON, major version 3, and an export cut after 120 bytes.
    const struct {
        QByteArray Text, Message;
    } cases[] = {
        {"plain text", "not an ncdu export"},
        {"[3,0,{},[{\"name\":\"/\"}]]", "format version 3"},
        {Export().left(120), "truncated"},
    };
    for (const auto &c : cases) {
        WriteExport(c.Text);
        const TCommandLine line = Read({exportFile});
        EXPECT_EQ(line.Action, TCommandLine::Refuse);
        EXPECT_TRUE(line.Message.startsWith("pelmora: " + QFile::decodeName(exportFile) + ": " + c.Message))
            << line.Message.toStdString();
        // A refused file adds no folder drive; only T remains.
        EXPECT_EQ(platform::DriveTable().size(), 1u); // nothing was added
    }
}

TEST_F(ImportedDriveTest, NcdusExportOfATreeHoldsWhatOurScanOfItHolds) {
    const QString ncdu = QStandardPaths::findExecutable(QStringLiteral("ncdu"));
    if (ncdu.isEmpty()) GTEST_SKIP() << "ncdu is not installed";
    dir.MakeFile("t/docs/a.bin", 3000);
    dir.MakeFile("t/docs/deeper/b.bin", 12345);
    // The name holds a backslash and the byte 0xff, which is not valid UTF-8, so both readers must
    // handle names that need escaping.
    dir.MakeFile("t/docs/odd\\name\xff", 77);
    dir.MakeDir("t/empty");
    dir.MakeLink("t/link", "keep.bin");
    ASSERT_EQ(
        QProcess::execute(ncdu, {"-0", "-x", "-o", QFile::decodeName(exportFile), QFile::decodeName(dir.Path("t"))}),
        0);
    const TCommandLine line = Read({exportFile, dir.Path("t")});
    // The two arguments become drives U and V in order: the export, then the live folder.
    ASSERT_EQ(line.FolderDrives, (QList<QChar>{u'U', u'V'}));
    ShowForm();
    int64_t totals[2];
    int counts[2];
    for (int i : {0, 1}) {
        form->OpenDrive(line.FolderDrives[i]);
        ASSERT_TRUE(ScanEnds());
        totals[i] = Disc()->DiscFullSize();
        counts[i] = Disc()->DiscElements()->Count();
    }
    // 10 + 3000 + 12345 + 77 = 15432 bytes. The empty folder and the link add nothing to this sum.
    EXPECT_EQ(totals[0], 10 + 3000 + 12345 + 77);
    EXPECT_EQ(totals[1], totals[0]);
    EXPECT_EQ(counts[1], counts[0]);
}
