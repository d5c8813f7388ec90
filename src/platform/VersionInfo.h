#pragma once
// The version-resource calls.
//
// A Windows executable or library (PE file) carries its version block as an
// RT_VERSION resource; this program's own executable carries one in an ELF
// section written by the build (VersionBlock.h). Any other file has none.
// File names are Windows-form paths.

#include <QString>
#include <cstdint>

namespace platform {

constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr uint32_t ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

struct VS_FIXEDFILEINFO {
    uint32_t dwSignature = 0;
    uint32_t dwStrucVersion = 0;
    uint32_t dwFileVersionMS = 0;
    uint32_t dwFileVersionLS = 0;
    uint32_t dwProductVersionMS = 0;
    uint32_t dwProductVersionLS = 0;
    uint32_t dwFileFlagsMask = 0;
    uint32_t dwFileFlags = 0;
    uint32_t dwFileOS = 0;
    uint32_t dwFileType = 0;
    uint32_t dwFileSubtype = 0;
    uint32_t dwFileDateMS = 0;
    uint32_t dwFileDateLS = 0;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// Bytes needed for the file's version block; 0 when it has none or cannot be
// read (the reason left for GetLastError). *Handle, when given, becomes 0.
uint32_t GetFileVersionInfoSize(const QString &FileName, uint32_t *Handle);
// Copies the version block into Data. Fails with ERROR_INSUFFICIENT_BUFFER
// when Len is below the block's size, so that a query never reads past Data.
bool GetFileVersionInfo(const QString &FileName, uint32_t Handle, uint32_t Len, void *Data);
// Points *Buffer at a value inside a block that GetFileVersionInfo filled.
// The root "\" (the fixed file information) is the one value kept here.
bool VerQueryValue(const void *Block, const QString &SubBlock, void **Buffer, uint32_t *Len);

} // namespace platform
