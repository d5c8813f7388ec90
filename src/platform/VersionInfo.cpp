/*
 * Reads a file's version block from one of two places and serves it through the three version
 * calls. readVersionBlock opens the file and, for a regular file, tries the ELF section named
 * VersionSectionName first and then a PE file's RT_VERSION resource, both through FileReader's
 * positioned reads; the block is then cut to the length in its first 16-bit word.
 * GetFileVersionInfoSize and GetFileVersionInfo each read the file afresh, so the size and the
 * copy come from two separate reads. VerQueryValue works only on the bytes it is handed and
 * answers only the root query, with the fixed file information at FixedInfoOffset.
 */
#include "platform/VersionInfo.h"

#include "platform/Errors.h"
#include "platform/Entries.h"
#include "platform/VersionBlock.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// The blocks and the file headers are little-endian; they are read as they lie.
static_assert(std::endian::native == std::endian::little);

namespace {

// An ELF section above this size is skipped and PE resource data is cut to it, since the block's
// own length word cannot describe more.
constexpr uint32_t maxBlock = 0xFFFF; // a block's length is a 16-bit field
constexpr uint32_t RT_VERSION = 16;

class FileReader {
public:
    explicit FileReader(int Fd) : FFd(Fd) {}
    // Loops until Size bytes have arrived, since pread may return fewer; a zero return (end of
    // file) or an error fails the whole read, so a short file never yields a partly filled value.
    bool Read(uint64_t Offset, void *Out, size_t Size) const {
        auto *p = static_cast<char *>(Out);
        while (Size > 0) {
            const ssize_t n = ::pread(FFd, p, Size, off_t(Offset));
            if (n <= 0) return false;
            p += n;
            Offset += uint64_t(n);
            Size -= size_t(n);
        }
        return true;
    }
    template <class T>
    bool Read(uint64_t Offset, T &Out) const {
        return Read(Offset, &Out, sizeof Out);
    }
    // Empty on any failed read, which the callers treat the same as having no block.
    QByteArray ReadBytes(uint64_t Offset, size_t Size) const {
        QByteArray data(qsizetype(Size), Qt::Uninitialized);
        return Read(Offset, data.data(), Size) ? data : QByteArray();
    }

private:
    int FFd;
};

uint16_t word(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }

// The section VersionSectionName of an ELF file.
template <class Ehdr, class Shdr>
QByteArray elfVersionSection(const FileReader &f) {
    Ehdr h;
    // A header entry size other than this class's section header, no sections, or a string-table
    // index out of range means the table cannot be walked as Shdr records.
    if (!f.Read(0, h) || h.e_shentsize != sizeof(Shdr) || h.e_shnum == 0 || h.e_shstrndx >= h.e_shnum) return {};
    std::vector<Shdr> sections(h.e_shnum);
    if (!f.Read(h.e_shoff, sections.data(), sections.size() * sizeof(Shdr))) return {};
    const Shdr &names = sections[h.e_shstrndx];
    constexpr size_t nameSize = sizeof VersionSectionName; // with its NUL
    for (const Shdr &s : sections) {
        if (s.sh_type != SHT_PROGBITS || s.sh_size > maxBlock) continue;
        // The name must lie inside the string table with room for all nameSize bytes; comparing
        // the NUL as well keeps a longer name that merely starts with VersionSectionName from
        // matching.
        if (s.sh_name >= names.sh_size || names.sh_size - s.sh_name < nameSize) continue;
        char name[nameSize];
        if (!f.Read(names.sh_offset + s.sh_name, name, nameSize) ||
            std::memcmp(name, VersionSectionName, nameSize) != 0)
            continue;
        return f.ReadBytes(s.sh_offset, size_t(s.sh_size));
    }
    return {};
}

QByteArray elfVersionBlock(const FileReader &f) {
    unsigned char ident[EI_NIDENT];
    // Only little-endian ELF files are taken, matching the static_assert, because the headers are
    // read as they lie.
    if (!f.Read(0, ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB) return {};
    if (ident[EI_CLASS] == ELFCLASS64) return elfVersionSection<Elf64_Ehdr, Elf64_Shdr>(f);
    if (ident[EI_CLASS] == ELFCLASS32) return elfVersionSection<Elf32_Ehdr, Elf32_Shdr>(f);
    return {};
}

struct PeSection {
    char Name[8];
    uint32_t VirtualSize, VirtualAddress, SizeOfRawData, PointerToRawData;
    uint32_t PointerToRelocations, PointerToLinenumbers;
    uint16_t NumberOfRelocations, NumberOfLinenumbers;
    uint32_t Characteristics;
};
static_assert(sizeof(PeSection) == 40);

struct ResourceEntry {
    uint32_t Name;   // an id, or a name's offset when the top bit is set
    uint32_t Offset; // a subdirectory's offset when the top bit is set, else a data entry's
};
constexpr uint32_t resourceHighBit = 0x80000000u;

// The RT_VERSION resource of a PE file: the first name, the first language.
QByteArray peVersionResource(const FileReader &f) {
    uint16_t mz = 0, sectionCount = 0, optionalSize = 0, magic = 0;
    uint32_t peOffset = 0, signature = 0, dirCount = 0, rsrcRva = 0;
    // 0x3C holds the offset of the PE signature; the COFF header follows its 4 bytes, and the
    // optional header follows the 20-byte COFF header.
    if (!f.Read(0, mz) || mz != 0x5A4D || !f.Read(0x3C, peOffset)) return {};
    if (!f.Read(peOffset, signature) || signature != 0x00004550) return {};
    const uint64_t coff = uint64_t(peOffset) + 4, optional = coff + 20;
    if (!f.Read(coff + 2, sectionCount) || !f.Read(coff + 16, optionalSize) || !f.Read(optional, magic)) return {};
    // The data directories start at 96 in a PE32 optional header and at 112 in PE32+; the resource
    // directory is entry 2, so three 8-byte entries must fit and the count just before the
    // directories must be at least 3. For PE32+ the count is read at optional+108 and the resource
    // RVA at optional+128.
    const uint32_t directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0; // PE32, PE32+
    if (directories == 0 || optionalSize < directories + 3 * 8) return {};
    if (!f.Read(optional + directories - 4, dirCount) || dirCount < 3) return {};
    if (!f.Read(optional + directories + 2 * 8, rsrcRva) || rsrcRva == 0) return {};
    std::vector<PeSection> sections(sectionCount);
    if (!f.Read(optional + optionalSize, sections.data(), sections.size() * sizeof(PeSection))) return {};
    auto fileOffset = [&](uint32_t rva, uint64_t &out) {
        for (const PeSection &s : sections) {
            // A section covers the larger of its virtual and raw sizes; an RVA inside it maps to
            // the file by its distance from the section's start.
            const uint32_t span = std::max(s.VirtualSize, s.SizeOfRawData);
            if (rva >= s.VirtualAddress && rva - s.VirtualAddress < span) {
                out = uint64_t(s.PointerToRawData) + (rva - s.VirtualAddress);
                return true;
            }
        }
        return false;
    };
    uint64_t root = 0;
    if (!fileOffset(rsrcRva, root)) return {};
    // Entries of the directory at Offset (from the resource root): names first, then ids.
    auto entries = [&](uint32_t offset) {
        uint16_t named = 0, ids = 0;
        std::vector<ResourceEntry> list;
        // A resource directory has a 16-byte header with the named-entry count at 12 and the
        // id-entry count at 14, then all entries; a failed read gives an empty list, which ends
        // the walk below with no block.
        if (!f.Read(root + offset + 12, named) || !f.Read(root + offset + 14, ids)) return list;
        list.resize(size_t(named) + ids);
        if (!f.Read(root + offset + 16, list.data(), list.size() * sizeof(ResourceEntry))) list.clear();
        return list;
    };
    uint32_t offset = 0;
    // Three levels: type, name, language. At the type level only the entry with id RT_VERSION is
    // taken (a named entry has its top bit set and never equals 16); at the other two the first
    // entry. The first two must point to subdirectories and the last to a data entry, else there
    // is no block.
    for (int level = 0; level < 3; ++level) {
        const std::vector<ResourceEntry> list = entries(offset);
        const ResourceEntry *chosen = nullptr;
        for (const ResourceEntry &e : list) {
            if (level > 0 || e.Name == RT_VERSION) {
                chosen = &e;
                break;
            }
        }
        const bool wantDirectory = level < 2;
        if (!chosen || bool(chosen->Offset & resourceHighBit) != wantDirectory) return {};
        offset = chosen->Offset & ~resourceHighBit;
    }
    uint32_t dataRva = 0, dataSize = 0;
    uint64_t data = 0;
    // A data entry holds the data's RVA and then its size.
    if (!f.Read(root + offset, dataRva) || !f.Read(root + offset + 4, dataSize) || !fileOffset(dataRva, data))
        return {};
    return f.ReadBytes(data, std::min(dataSize, maxBlock));
}

// Opens a file of a drive for reading without waiting on a pipe or device.
int openForReading(const QString &FileName) {
    Located l;
    if (!Locate(FileName, l)) return -1;
    // O_NONBLOCK keeps opening a pipe or device from waiting; only regular files are read after
    // the fstat below.
    const int fd = ::openat(l.ParentFd, l.Name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) SetLastErrorFromErrno(errno);
    return fd;
}

// The file's version block cut to its own length; empty, with the reason
// left for GetLastError, when it has none.
QByteArray readVersionBlock(const QString &FileName) {
    const int fd = openForReading(FileName);
    if (fd < 0) return {};
    QByteArray block;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const FileReader f(fd);
        block = elfVersionBlock(f);
        if (block.isEmpty()) block = peVersionResource(f);
    }
    ::close(fd);
    const auto *b = reinterpret_cast<const uint8_t *>(block.constData());
    // The first word is the block's own length; under the 6-byte header or longer than the bytes
    // read counts as no block, as do a failed fstat and a file that is not regular.
    const uint16_t length = block.size() >= 6 ? word(b) : 0;
    if (length < 6 || length > block.size()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return {};
    }
    block.truncate(length);
    SetLastError(ERROR_SUCCESS);
    return block;
}

} // namespace

uint32_t GetFileVersionInfoSize(const QString &FileName, uint32_t *Handle) {
    if (Handle) *Handle = 0;
    return uint32_t(readVersionBlock(FileName).size());
}

bool GetFileVersionInfo(const QString &FileName, uint32_t, uint32_t Len, void *Data) {
    const QByteArray block = readVersionBlock(FileName);
    if (block.isEmpty()) return false;
    // The block comes from this call's own read of the file, so Len is checked against that read's
    // size.
    if (!Data || Len < uint32_t(block.size())) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    std::memcpy(Data, block.constData(), size_t(block.size()));
    return true;
}

bool VerQueryValue(const void *Block, const QString &SubBlock, void **Buffer, uint32_t *Len) {
    if (!Block || !Buffer || !Len || SubBlock != u"\\") return false;
    const auto *b = static_cast<const uint8_t *>(Block);
    const uint16_t length = word(b), valueLength = word(b + 2);
    // The value must be present and fit within the stated length after the 40-byte prefix; the key
    // is compared as 16 UTF-16 units including its NUL, so only a VS_VERSION_INFO root is
    // answered.
    if (valueLength == 0 || length < FixedInfoOffset + valueLength) return false;
    for (size_t i = 0; i < VersionKeyLength; ++i)
        if (word(b + 6 + 2 * i) != uint8_t("VS_VERSION_INFO"[i])) return false;
    *Buffer = const_cast<uint8_t *>(b + FixedInfoOffset);
    *Len = valueLength;
    return true;
}

} // namespace platform
