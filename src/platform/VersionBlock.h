#pragma once
// A version block as Windows lays it out (VS_VERSIONINFO holding a
// VS_FIXEDFILEINFO), built at compile time.
//
// This program's own executable carries one in the ELF section
// VersionSectionName: the build compiles a source into it that says
//     PELMORA_VERSION_BLOCK({.Product = {1, 0, 0, 0}, .File = {1, 0, 0, 0}});
// and GetFileVersionInfo (VersionInfo.h) reads the section back from the file.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr char VersionSectionName[] = ".pelmora_version";

constexpr uint32_t VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr uint32_t VS_FFI_STRUCVERSION = 0x00010000;
constexpr uint32_t VS_FFI_FILEFLAGSMASK = 0x3F;
constexpr uint32_t VS_FF_DEBUG = 0x01;
constexpr uint32_t VS_FF_PRERELEASE = 0x02;
constexpr uint32_t VS_FF_PRIVATEBUILD = 0x08;
constexpr uint32_t VS_FF_SPECIALBUILD = 0x20;
constexpr uint32_t VOS_NT_WINDOWS32 = 0x40004;
constexpr uint32_t VFT_APP = 1;

struct TVersionNumbers {
    uint16_t Major = 0, Minor = 0, Release = 0, Build = 0;
};

struct TVersionFields {
    TVersionNumbers Product;
    TVersionNumbers File;
    uint32_t FlagsMask = VS_FFI_FILEFLAGSMASK;
    uint32_t Flags = 0;
    uint32_t OS = VOS_NT_WINDOWS32;
    uint32_t Type = VFT_APP;
    uint32_t Subtype = 0;
};

// Header (6 bytes), the key "VS_VERSION_INFO" with its NUL in UTF-16 (32),
// padding to a 4-byte boundary (2), then the 52-byte fixed block.
constexpr size_t VersionKeyLength = 16;
constexpr size_t FixedInfoOffset = 40;
constexpr size_t FixedInfoSize = 52;
constexpr size_t VersionBlockSize = FixedInfoOffset + FixedInfoSize;

using TVersionBlock = std::array<uint8_t, VersionBlockSize>;

constexpr TVersionBlock MakeVersionBlock(const TVersionFields &V) {
    TVersionBlock b{};
    size_t at = 0;
    auto put16 = [&](uint32_t x) {
        b[at++] = uint8_t(x);
        b[at++] = uint8_t(x >> 8);
    };
    auto put32 = [&](uint32_t x) {
        put16(x & 0xFFFF);
        put16(x >> 16);
    };
    auto high = [](const TVersionNumbers &n) { return uint32_t(n.Major) << 16 | n.Minor; };
    auto low = [](const TVersionNumbers &n) { return uint32_t(n.Release) << 16 | n.Build; };
    put16(VersionBlockSize);
    put16(FixedInfoSize);
    put16(0); // binary value
    for (char c : "VS_VERSION_INFO") put16(uint8_t(c));
    at = FixedInfoOffset;
    for (uint32_t x : {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, high(V.File), low(V.File), high(V.Product),
                       low(V.Product), V.FlagsMask, V.Flags, V.OS, V.Type, V.Subtype, 0u, 0u})
        put32(x);
    return b;
}

} // namespace platform

#define PELMORA_VERSION_BLOCK(...)                                                                                     \
    [[gnu::used,                                                                                                       \
      gnu::section(".pelmora_version")]] extern constinit const platform::TVersionBlock PelmoraVersionBlock =          \
        platform::MakeVersionBlock(platform::TVersionFields __VA_ARGS__)
