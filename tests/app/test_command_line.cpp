// The command line, in the process and through the real program: which
// drives a window gets, which is selected and scanning, and what is refused
// without a window. Then the drive view of a folder opened by name.
#include "MainFormFixture.h"

#include "app/CommandLine.h"
#include "platform/Drives.h"
#include "platform/FolderDrives.h"

#include <QDir>
#include <QProcess>

using namespace app;
using namespace controls;

namespace {

class CommandLineTest : public MainFormTest {
protected:
    QString previousFolder = QDir::currentPath();

    void SetUp() override {
        dir.MakeFile("one/a.bin", 3000);
        dir.MakeFile("one/sub/b.bin", 1000);
        dir.MakeDir("two");
        dir.MakeDir("empty");
        dir.MakeFile("file.txt", 10);
        QDir::setCurrent(QString::fromLocal8Bit(dir.Path())); // arguments are relative to it
    }
    void TearDown() override {
        MainFormTest::TearDown();
        platform::SetFolderDrives({});
        QDir::setCurrent(previousFolder);
    }

    QString Abs(const char *Name) { return QString::fromLocal8Bit(dir.Path(Name)); }

    // The captions of the drive buttons, in slot order: "C: E: F:".
    QString Buttons() {
        QStringList captions;
        for (TImagePanelDisc *b : form->DiscControls->DiscPanels)
            if (b && b->isVisible()) captions << b->Caption();
        return captions.join(u' ');
    }

    static TCommandLine Read(const QList<QByteArray> &Arguments) {
        return ReadCommandLine(QList<QByteArray>{"pelmora"} + Arguments);
    }
};

// The real program, without any display to open a window on.
struct ProgramRun {
    int ExitCode;
    QString Out, Err;
};
ProgramRun RunProgram(const QStringList &Arguments, const QByteArray &Drives) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(display);
    env.insert("PELMORA_DRIVES", QString::fromLocal8Bit(Drives));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELMORA_BINARY), Arguments);
    if (!p.waitForFinished(30000)) return {-1, {}, {}};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

TEST_F(CommandLineTest, EachCommandLineGivesItsDrivesOrItsExit) {
    // The system has C and an optical drive E: seven of the nine buttons are free.
    const QByteArray system = "C=" + dir.Path("two") + ";E=" + dir.Path("nodisc") + ",5";
    const QList<QByteArray> eight(8, "one");
    const struct {
        const char *What;
        QList<QByteArray> Arguments;
        TCommandLine::TAction Action;
        int ExitCode;
        QString Message; // the start of what is printed
        QString Drives = {};
        int Selected = -1; // the slot selected and scanning
    } cases[] = {
        {"no argument", {}, TCommandLine::Open, 0, "", "C: E:", -1},
        {"one folder", {"one"}, TCommandLine::Open, 0, "", "C: E: F:", 2},
        {"two folders", {"./one/", "--", "two"}, TCommandLine::Open, 0, "", "C: E: F: G:", 2},
        {"a missing folder",
         {"one", "none"},
         TCommandLine::Refuse,
         2,
         "pelmora: " + Abs("none") + ": no such folder\n"},
        {"a file that is no export",
         {"file.txt"},
         TCommandLine::Refuse,
         2,
         "pelmora: " + Abs("file.txt") + ": not an ncdu export (it does not start with '[')\n"},
        {"too many folders", eight, TCommandLine::Refuse, 2,
         "pelmora: 8 folders given, room for 7: the drive selector holds 9 drives and the system has 2\n"},
        {"an unknown option", {"-x", "one"}, TCommandLine::Refuse, 2, "pelmora: unknown option -x"},
        {"--help", {"one", "--help"}, TCommandLine::ShowHelp, 0, "Usage: pelmora [FOLDER|FILE...]\n"},
        {"--version", {"--version"}, TCommandLine::ShowVersion, 0, "Pelmora " PELMORA_VERSION "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        UseDrives(system);
        const TCommandLine line = Read(c.Arguments);
        EXPECT_EQ(line.Action, c.Action);
        EXPECT_EQ(line.Message.left(c.Message.size()), c.Message);
        if (c.Action != TCommandLine::Open) {
            QStringList arguments;
            for (const QByteArray &a : c.Arguments) arguments << QString::fromLocal8Bit(a);
            const ProgramRun run = RunProgram(arguments, system);
            EXPECT_EQ(run.ExitCode, c.ExitCode);
            EXPECT_EQ(c.Action == TCommandLine::Refuse ? run.Err : run.Out, line.Message);
            EXPECT_EQ(c.Action == TCommandLine::Refuse ? run.Out : run.Err, QString());
            EXPECT_EQ(platform::DriveTable().size(), 2u); // nothing was added
            continue;
        }
        ShowForm();
        if (!line.FolderDrives.isEmpty()) form->OpenDrive(line.FolderDrives.first());
        EXPECT_EQ(Buttons(), c.Drives);
        EXPECT_EQ(form->DiscControls->SelectedIndex(), c.Selected);
        for (int slot = 2; slot < 4; ++slot) {
            if (form->DiscControls->Discs[slot]) {
                EXPECT_EQ(form->DiscControls->DiscPanels[slot]->toolTip(), Abs(slot == 2 ? "one" : "two"));
            }
        }
        if (c.Selected >= 0) {
            EXPECT_TRUE(Disc()->DoScan());
            EXPECT_TRUE(form->ProgressPanel->isVisible());
            ASSERT_TRUE(ScanEnds());
            EXPECT_EQ(Disc()->DiscFullSize(), 4000);
        }
        MainFormTest::TearDown();
        platform::SetFolderDrives({});
    }
}

TEST_F(CommandLineTest, AFolderIsMeasuredAgainstWhatItHoldsAndADriveAgainstItsDisk) {
    UseDrives("T=" + dir.Path("one"));
    const TCommandLine line = Read({"one", "empty"});
    ASSERT_EQ(line.FolderDrives, (QList<QChar>{u'U', u'V'}));
    ShowForm();
    const auto ringTurn = [&] {
        float turn = 0;
        for (const auto &pie : form->GDIChart->PieList(1)) turn += pie->SweepAngle;
        return turn;
    };

    // No free-space pie: the centre is one disc in the used colour.
    const auto wholeCentre = [&] {
        EXPECT_FLOAT_EQ(form->GDIChart->PieFull().SweepAngle, 360.0f);
        EXPECT_FLOAT_EQ(form->GDIChart->PieEmpty().SweepAngle, 360.0f);
        EXPECT_EQ(form->GDIChart->PieEmpty().Color, form->GDIChart->PieFull().Color);
    };

    form->OpenDrive(u'U');
    ASSERT_TRUE(ScanEnds());
    wholeCentre();
    EXPECT_EQ(form->GDIChart->CenterInfo().TotalSize, 4000);
    EXPECT_NEAR(ringTurn(), 360.0f, 0.01f);
    ASSERT_EQ(form->GDIChart->PieList(1).size(), 2u);
    EXPECT_NEAR(form->GDIChart->PieList(1)[0]->SweepAngle, 270.0f, 0.01f); // a.bin, 3000 of 4000

    // The same folder as a drive of PELMORA_DRIVES keeps its disk's capacity.
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    EXPECT_EQ(form->GDIChart->CenterInfo().TotalSize, dir.VolumeBytes());
    EXPECT_GT(form->GDIChart->PieEmpty().SweepAngle, 0.0f);
    EXPECT_NE(form->GDIChart->PieEmpty().Color, form->GDIChart->PieFull().Color);
    EXPECT_LT(ringTurn(), 360.0f);

    // An empty folder is a whole disc with nothing around it, not free space.
    ClickDrive(u'V');
    ASSERT_TRUE(ScanEnds());
    wholeCentre();
    EXPECT_EQ(form->GDIChart->CenterInfo().TotalSize, 0);
    EXPECT_TRUE(form->GDIChart->PieList(1).empty());
}
