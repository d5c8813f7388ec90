// The version-resource calls on damaged and unusual files, and their
// buffer rules.

#include "PeFile.h"

#include "platform/Errors.h"
#include <Fixture.h>
#include "platform/VersionInfo.h"

#include <sys/stat.h>
#include <vector>

using namespace platform;

namespace {
const TVersionBlock block = MakeVersionBlock({.Product = {3, 8, 0, 0}, .File = {1, 2, 3, 4}});
}

TEST(VersionInfo, BlockIsCopiedOnlyIntoABufferThatHoldsIt) {
    FixtureDir dir;
    DriveTableScope drives("T=" + dir.Path());
    WriteFile(dir.Path("app.exe"), PeWithVersion(block, true));
    const QString file = QStringLiteral("T:\\app.exe");
    // The handle starts at a nonzero value to show that the call writes 0 into it.
    uint32_t handle = 7;
    const uint32_t size = GetFileVersionInfoSize(file, &handle);
    ASSERT_EQ(size, block.size());
    EXPECT_EQ(handle, 0u);

    // The buffer is one byte short and filled with '#'. The call must fail with
    // ERROR_INSUFFICIENT_BUFFER and leave every byte as it was.
    std::vector<char> small(size - 1, '#');
    EXPECT_FALSE(GetFileVersionInfo(file, 0, size - 1, small.data()));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(small, std::vector<char>(size - 1, '#'));

    std::vector<char> buffer(size);
    ASSERT_TRUE(GetFileVersionInfo(file, 0, size, buffer.data()));
    void *value = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(buffer.data(), QStringLiteral("\\"), &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    // The MS word holds the first two version parts and the LS word the last two, 16 bits each: 3
    // and 8 give 0x00030008, and 3 and 4 give 0x00030004.
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00030008u);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00030004u);
    // This block carries no translation table.
    EXPECT_FALSE(VerQueryValue(buffer.data(), QStringLiteral("\\VarFileInfo\\Translation"), &value, &length));
}

TEST(VersionInfo, DamagedAndForeignFilesHaveNone) {
    FixtureDir dir;
    DriveTableScope drives("T=" + dir.Path());
    const QByteArray pe = PeWithVersion(block, false);
    QByteArray badLength = pe;
    // The block sits at the end of the file, so this index is its first byte.
    badLength[pe.size() - qsizetype(block.size())] = char(0xFF); // the block claims more than there is
    QByteArray farHeader = pe;
    // Writes 0x7FFFFFF0 as four little-endian bytes at 0x3C, the DOS header's offset to the PE
    // header, which then points far past the file's end.
    PutLe(farHeader, 0x3C, 0x7FFFFFF0, 4);
    QByteArray badKey = pe;
    // Offset 6 skips the three 16-bit fields ahead of the block's key, so the key's first
    // character changes.
    badKey[pe.size() - qsizetype(block.size()) + 6] = 'X';
    // The ELF case is 7 opening bytes followed by 57 zero bytes, making a 64-byte header whose
    // other fields are all zero, so it lists no sections.
    const struct {
        const char *What;
        QByteArray Content;
        bool SizeKnown; // the block looks whole, but a query finds no fixed information
    } cases[] = {
        {"empty", {}, false},
        {"text", "MZ is how this text starts", false},
        {"cut in the block", pe.left(pe.size() - 10), false},
        {"block longer than its data", badLength, false},
        {"header past the end", farHeader, false},
        {"ELF without sections",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7) +
             QByteArray(57, '\0'),
         false},
        {"wrong key", badKey, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        WriteFile(dir.Path("file"), c.Content);
        const uint32_t size = GetFileVersionInfoSize(QStringLiteral("T:\\file"), nullptr);
        if (!c.SizeKnown) {
            EXPECT_EQ(size, 0u);
            // Every case without a known size fails the same way, whatever the damage.
            EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
            continue;
        }
        // With the wrong key the size is reported and the copy works; only the query finds
        // nothing.
        std::vector<char> buffer(size);
        ASSERT_TRUE(GetFileVersionInfo(QStringLiteral("T:\\file"), 0, size, buffer.data()));
        void *value = nullptr;
        uint32_t length = 0;
        EXPECT_FALSE(VerQueryValue(buffer.data(), QStringLiteral("\\"), &value, &length));
    }
}

TEST(VersionInfo, PipesFoldersAndMissingFilesAreNotRead) {
    FixtureDir dir;
    DriveTableScope drives("T=" + dir.Path());
    // Creates a named pipe that the owner can read and write.
    ASSERT_EQ(::mkfifo(dir.Path("pipe").constData(), 0600), 0); // opening it for reading must not wait for a writer
    dir.MakeDir("folder");
    EXPECT_EQ(GetFileVersionInfoSize(QStringLiteral("T:\\pipe"), nullptr), 0u);
    EXPECT_EQ(GetFileVersionInfoSize(QStringLiteral("T:\\folder"), nullptr), 0u);
    // A folder gives the same error as a file without a resource, while a missing file gives
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(GetFileVersionInfoSize(QStringLiteral("T:\\missing"), nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The drive's root folder has none either.
    EXPECT_EQ(GetFileVersionInfoSize(QStringLiteral("T:\\"), nullptr), 0u);
}
