#pragma once
// Facts about one file: its directory entry (name parts, size, attributes,
// times) and its version block (version numbers, build flags, target
// system, file type). File names are Windows-form paths.

#include "platform/FileSystem.h"
#include "platform/VersionInfo.h"

#include <QString>
#include <cstdint>

namespace fileinfo {

class TFileInfo {
public:
    // Raises platform::EOSError when the file cannot be found.
    explicit TFileInfo(const QString &AFileName);
    ~TFileInfo();
    TFileInfo(const TFileInfo &) = delete;
    TFileInfo &operator=(const TFileInfo &) = delete;

    // Opens the file with the shell; returns the shell's result, or raises
    // std::runtime_error with the shell's failure in words.
    int Execute();
    // The product version as four numbers, "3.8.0.0"; empty without a version block.
    QString VersionString();
    QString OS();
    QString Path() const;
    QString FileName() const;
    QString name() const;
    QString DosFileName() const;
    QString FileExt() const;
    QString FileType();
    int32_t FileSize() const;
    bool isDebugBuild();
    bool isPreRelease();
    bool isPrivateBuild();
    bool isSpecialBuild();
    bool isDirectory() const;
    bool isHidden() const;
    bool isSystemFile() const;
    bool isVolumeId() const;
    bool isArchive() const;
    // Local times as days since 1899-12-30, the fraction being the time of day.
    double CreationTime() const;
    double LastAccessed() const;
    double LastWritten() const;

private:
    // Reads the version block anew into fVerBlk; false, with fVerBlk all
    // zero, when the file carries none.
    bool ReadVersionBlock(const QString &AFileName);
    bool HasFlag(uint32_t Flag);

    platform::TSearchRec f;
    platform::VS_FIXEDFILEINFO fVerBlk;
    QString fFileName;
};

} // namespace fileinfo
