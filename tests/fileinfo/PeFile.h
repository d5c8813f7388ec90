#pragma once
// A minimal Windows executable (PE32 or PE32+) whose only content is a
// resource section holding a version resource, written to disk so that the
// version calls read it as they read any other file.

#include "platform/VersionBlock.h"

#include <QByteArray>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

inline void PutLe(QByteArray &Out, qsizetype At, uint32_t Value, int Bytes) {
    for (int i = 0; i < Bytes; ++i) Out[At + i] = char(Value >> (8 * i));
}

inline QByteArray PeWithVersion(const platform::TVersionBlock &Block, bool Pe32Plus) {
    constexpr uint32_t sectionRva = 0x1000, sectionFile = 0x200, blockAt = 112;
    QByteArray f(qsizetype(sectionFile + blockAt + Block.size()), '\0');
    f[0] = 'M';
    f[1] = 'Z';
    PutLe(f, 0x3C, 0x40, 4);
    std::memcpy(f.data() + 0x40, "PE\0\0", 4);
    const qsizetype coff = 0x44, optional = coff + 20;
    const uint32_t optionalSize = Pe32Plus ? 240 : 224, directories = Pe32Plus ? 112 : 96;
    PutLe(f, coff, Pe32Plus ? 0x8664 : 0x14C, 2);
    PutLe(f, coff + 2, 1, 2); // one section
    PutLe(f, coff + 16, optionalSize, 2);
    PutLe(f, optional, Pe32Plus ? 0x20B : 0x10B, 2);
    PutLe(f, optional + directories - 4, 16, 4);             // NumberOfRvaAndSizes
    PutLe(f, optional + directories + 2 * 8, sectionRva, 4); // the resource directory
    PutLe(f, optional + directories + 2 * 8 + 4, blockAt + uint32_t(Block.size()), 4);
    const qsizetype section = optional + optionalSize;
    std::memcpy(f.data() + section, ".rsrc", 5);
    PutLe(f, section + 8, blockAt + uint32_t(Block.size()), 4);
    PutLe(f, section + 12, sectionRva, 4);
    PutLe(f, section + 16, blockAt + uint32_t(Block.size()), 4);
    PutLe(f, section + 20, sectionFile, 4);
    // Types 3 (icons, an empty directory) and 16 (version) -> name 1 ->
    // language 0x409 -> the data entry -> the block.
    const qsizetype r = sectionFile;
    constexpr uint32_t dir = 0x80000000u;
    PutLe(f, r + 14, 2, 2);
    PutLe(f, r + 16, 3, 4);
    PutLe(f, r + 20, dir | 32, 4);
    PutLe(f, r + 24, 16, 4);
    PutLe(f, r + 28, dir | 48, 4);
    PutLe(f, r + 48 + 14, 1, 2);
    PutLe(f, r + 48 + 16, 1, 4);
    PutLe(f, r + 48 + 20, dir | 72, 4);
    PutLe(f, r + 72 + 14, 1, 2);
    PutLe(f, r + 72 + 16, 0x409, 4);
    PutLe(f, r + 72 + 20, 96, 4);
    PutLe(f, r + 96, sectionRva + blockAt, 4);
    PutLe(f, r + 100, uint32_t(Block.size()), 4);
    std::memcpy(f.data() + r + blockAt, Block.data(), Block.size());
    return f;
}

inline void WriteFile(const QByteArray &Path, const QByteArray &Content) {
    QFile f(QString::fromLocal8Bit(Path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Content);
}
