// ncdu's export format: our files read by Debian's ncdu and ncdu's read by
// us, names of any bytes both ways, and each kind of bad file refused with
// what is wrong.
#include "ScanFixture.h"

#include "scan/NcduReader.h"
#include "scan/NcduWriter.h"
#include "platform/Names.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

using namespace scan;

namespace {

// Every element as "path type size files folders", sorted: trees compared
// whatever order each writer kept.
QStringList listing(const TDiscElementList &List) {
    QStringList out;
    const std::function<void(const TDiscElementList &)> add = [&](const TDiscElementList &l) {
        for (const TDiscElement *e : l) {
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(e->FullPath().mid(3), e->SubElements() ? QStringLiteral("dir") : QStringLiteral("file"))
                       .arg(e->Size())
                       .arg(e->SubFileCount())
                       .arg(e->SubDirectoryCount());
            if (e->SubElements()) add(*e->SubElements());
        }
    };
    add(List);
    out.sort();
    return out;
}

QByteArray exportOf(const TDiscElementList &Top) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(TNcduWriter(buffer, "test", "1").Write("/scanned", Top));
    return buffer.data();
}

TNcduImport importOf(const QByteArray &Text) {
    QBuffer buffer;
    buffer.setData(Text);
    buffer.open(QIODevice::ReadOnly);
    return ReadNcduExport(buffer, u'T');
}

QByteArray readAll(const QByteArray &Path) {
    QFile f(QFile::decodeName(Path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names that need care in JSON or in the mapping to UTF-16.
const QList<QByteArray> oddNames = {
    "back\\slash", "bad\xff\xfe utf8",       "line\nfeed",          "\xd0\xba\xd0\xb2\xd1\x82 \"q\"", "ctl\x01\x1f\x7f",
    "tab\there",   "\xf0\x9f\x98\x80 emoji", "\xee\x80\x81 private"};

// A small tree with odd names, nesting, an empty folder and hard links.
struct NcduTest : ::testing::Test {
    FixtureDir dir;
    DriveTableScope drives{"T=" + dir.Path()};
    NcduTest() {
        for (int i = 0; i < oddNames.size(); ++i) dir.MakeFile("odd/" + oddNames[i], 100 + i);
        dir.MakeFile("deep/a/b/c/file.bin", 123456);
        dir.MakeFile("deep/a/top.txt", 7);
        dir.MakeFile("zero", 0);
        dir.MakeDir("empty");
        dir.MakeFile("linked", 4000);
        EXPECT_EQ(::link(dir.Path("linked").constData(), dir.Path("deep/hard").constData()), 0);
        dir.MakeLink("filelink", "linked");
    }
    QString ncdu = QStandardPaths::findExecutable(QStringLiteral("ncdu"));
    // Runs ncdu with Arguments; its exit status.
    int runNcdu(const QStringList &Arguments) {
        QProcess p;
        p.start(ncdu, Arguments);
        p.waitForFinished(60000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

} // namespace

TEST_F(NcduTest, OddNamesComeBackAsTheSameBytesAndTheTreeAsTheSameTree) {
    Walked scanned;
    const TDiscElementList &top = scanned.Here();
    const TNcduImport back = importOf(exportOf(top));
    ASSERT_TRUE(back.Tree) << back.Error.toStdString();
    EXPECT_EQ(listing(back.Tree->Top), listing(top));
    expectConsistent(back.Tree->Top, nullptr);
    for (const QByteArray &name : oddNames)
        EXPECT_TRUE(find(&back.Tree->Top, QStringLiteral("odd/") + platform::NativeNameToString(name)))
            << name.toHex().toStdString();
}

// Each way round, with ncdu reading or writing one side.
TEST_F(NcduTest, RoundTripsThroughNcdu) {
    if (ncdu.isEmpty()) GTEST_SKIP() << "ncdu is not installed";
    Walked scanned;
    const TDiscElementList &top = scanned.Here();
    const QByteArray ours = dir.Path() + ".ours.json", theirs = dir.Path() + ".theirs.json";
    struct Case {
        const char *Name;
        std::function<bool()> Make; // writes `theirs` through ncdu
    };
    const QList<Case> cases = {
        {"our export, read and written again by ncdu",
         [&] {
             QFile f(QFile::decodeName(ours));
             return f.open(QIODevice::WriteOnly) && f.write(exportOf(top)) > 0 && (f.close(), true) &&
                    runNcdu({"-f", QFile::decodeName(ours), "-o", QFile::decodeName(theirs)}) == 0;
         }},
        {"ncdu's own scan of the tree",
         [&] {
             return runNcdu({"-0", "-x", "-o", QFile::decodeName(theirs), QFile::decodeName(dir.Path())}) == 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Make());
        const TNcduImport back = importOf(readAll(theirs));
        ASSERT_TRUE(back.Tree) << back.Error.toStdString();
        EXPECT_EQ(listing(back.Tree->Top), listing(top));
        EXPECT_EQ(topTotal(back.Tree->Top), topTotal(top));
        QFile::remove(QFile::decodeName(ours));
        QFile::remove(QFile::decodeName(theirs));
    }
}

TEST(NcduReader, NcduFieldsFollowTheScansRules) {
    // Folders weigh nothing, special files and links nothing, a mount point
    // left out is an empty folder, unknown fields and metadata are passed over.
    const TNcduImport r = importOf(R"([1,2,{"progname":"x","extra":[1,{"a":[]}]},
        [{"name":"/r","asize":4096},
         [{"name":"d","asize":4096,"dsize":4096,"dev":7},
          {"name":"f","asize":10,"dsize":4096,"ino":5,"hlnkc":true,"nlink":2,"future":{"x":[null,true,1.5e3]}},
          {"name":"link","asize":3,"notreg":true},
          {"name":"fifo","notreg":true},
          {"name":"mnt","excluded":"otherfs"},
          {"name":"skipped","asize":9,"excluded":"pattern"}],
         {"name":"u\u00e9\ud83d\ude00\/","asize":5}]])");
    ASSERT_TRUE(r.Tree) << r.Error.toStdString();
    EXPECT_EQ(listing(r.Tree->Top), (QStringList{"d dir 19 4 1", "d\\f file 10 0 0", "d\\fifo file 0 0 0",
                                                 "d\\link file 0 0 0", "d\\mnt dir 0 0 0", "d\\skipped file 9 0 0",
                                                 QStringLiteral("u\u00e9\U0001F600/ file 5 0 0")}));
    EXPECT_EQ(r.Tree->Top[0]->FullPath(), "T:\\d");
}

TEST(NcduReader, BadFilesSayWhatIsWrong) {
    QByteArray deep = "[1,0,{},[{\"name\":\"/\"}";
    for (int i = 0; i <= NcduMaxDepth; ++i) deep += ",[{\"name\":\"d\"}";
    deep += QByteArray(NcduMaxDepth + 1, ']') + "]]";
    const struct {
        QByteArray Text;
        const char *Message;
    } cases[] = {
        {"", "not an ncdu export"},
        {"hello", "not an ncdu export"},
        {"{\"name\":1}", "not an ncdu export"},
        {"[\"x\"]", "not an ncdu export"},
        {"[2,0,{},[{\"name\":\"/\"}]]", "format version 2, and only version 1"},
        {"[1,2,{},[{\"name\":\"/\"},{\"name\":\"a\",\"asize\":1}", "truncated"},
        {"[1,2,{},[{\"name\":\"/\"},[{\"name\":\"a\"},{\"name\":\"b\",\"as", "truncated"},
        {"[1,2,{},[{\"name\":\"/\"},{\"asize\":5}]]", "an entry without a name"},
        {"[1,2,{},[{\"name\":\"/\"},{\"name\":\"a\"} x]]", "unexpected 'x' at byte"},
        {"[1,2,{},[{\"name\":\"/\"}]] trailing", "more text after the tree"},
        {"[1,2,{},[{\"name\":\"bad \\q\"}]]", "unknown escape \\q"},
        {deep, "nested more than 4096 deep"},
    };
    for (const auto &c : cases) {
        const TNcduImport r = importOf(c.Text);
        EXPECT_FALSE(r.Tree) << c.Text.left(60).toStdString();
        EXPECT_TRUE(r.Error.contains(QLatin1StringView(c.Message))) << r.Error.toStdString() << " / " << c.Message;
    }
    // A file's own message names it.
    const TNcduImport missing = ReadNcduFile("/nonexistent/scan.json", u'T');
    EXPECT_TRUE(missing.Error.startsWith("/nonexistent/scan.json: cannot be opened")) << missing.Error.toStdString();
}

TEST(NcduReader, EscapesSplitBetweenReadsDecodeAsWhole) {
    // The file is read a megabyte at a time: put the end of the first read
    // inside the name's surrogate pair, at each place in it.
    const QByteArray name = "\"\\ud83d\\ude00\"", head = "[1,2,{\"pad\":\"", tail = "\"},[{\"name\":\"/\"},{\"name\":";
    for (int cut = 0; cut <= int(name.size()); ++cut) {
        const qsizetype pad = (1 << 20) - head.size() - tail.size() - cut;
        const TNcduImport r = importOf(head + QByteArray(pad, 'x') + tail + name + ",\"asize\":1}]]");
        ASSERT_TRUE(r.Tree) << r.Error.toStdString();
        EXPECT_EQ(r.Tree->Top[0]->ElementName(), QStringLiteral("\U0001F600")) << cut;
    }
}
