// Every name a POSIX folder can hold is listed under a UTF-16 name that
// leads back to exactly that entry, and to no other.
#include <Fixture.h>

#include "platform/FileSystem.h"
#include "platform/Names.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QList<QByteArray> oddNames = {
    "plain.txt",
    "back\\slash",                                      // the Windows separator inside a name
    "bad\xff\xfe utf8",                                 // bytes that are not UTF-8
    "lone\xc3",                                         // a cut-off sequence
    "\xed\xa0\x80surrogate",                            // an encoded surrogate
    "\xef\x9c\x80pua",                                  // a real U+F700, the escape block's first code point
    "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", // Cyrillic
    "\xe6\x97\xa5\xe6\x9c\xac",                         // CJK
    "\xf0\x9f\x98\x80 emoji",                           // outside the BMP
    "trailing space ",
};

} // namespace

TEST(Names, MappingIsOneToOneBothWays) {
    QSet<QString> seen;
    for (const QByteArray &name : oddNames) {
        const QString wide = NativeNameToString(name);
        QByteArray back;
        ASSERT_TRUE(AppendStringAsNative(back, wide)) << name.toHex().constData();
        EXPECT_EQ(back, name) << name.toHex().constData();
        EXPECT_FALSE(seen.contains(wide)) << "two names share one listed form";
        seen.insert(wide);
    }
    EXPECT_EQ(NativeNameToString("\xd0\x9f"), QString(QChar(0x041F))); // valid UTF-8 stays readable
    QByteArray lone;
    EXPECT_FALSE(AppendStringAsNative(lone, QString(QChar(0xD800)))); // never listed, so never mapped
}

TEST(Names, ListedNamesReachTheirOwnFilesOnly) {
    FixtureDir dir;
    int64_t size = 1;
    for (const QByteArray &name : oddNames) dir.MakeFile(name, size++);
    DriveTableScope drives("T=" + dir.Path());

    TSearchRec rec;
    ASSERT_EQ(FindFirst(QStringLiteral("T:\\*.*"), faAnyFile, rec), 0);
    QList<QString> listed;
    do listed.append(rec.Name);
    while (FindNext(rec) == 0);
    FindClose(rec);
    ASSERT_EQ(listed.size(), oddNames.size());

    for (const QString &name : listed) {
        // Each entry's own size tells it apart: it must be the file just listed.
        TSearchRec one;
        ASSERT_EQ(FindFirst(QStringLiteral("T:\\") + name, faAnyFile, one), 0) << name.toStdString();
        QByteArray native;
        AppendStringAsNative(native, name);
        EXPECT_EQ(one.Size, oddNames.indexOf(native) + 1);
        FindClose(one);
        EXPECT_TRUE(DeleteFile(QStringLiteral("T:\\") + name));
        EXPECT_FALSE(dir.Exists(native));
    }
}
