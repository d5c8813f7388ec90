/*
 * Gathers facts about one file for display and for opening it: the constructor runs one directory
 * search whose record f answers the name, size, attribute and time queries, while the version
 * queries each reread the file's version block into fVerBlk before decoding it. Name parts are cut
 * from the stored path at the last backslash or colon. Times become day counts since 1899-12-30 in
 * local time. Execute hands the file to the shell and turns listed failure codes into an
 * exception; any other code is returned.
 */
#include "fileinfo/UFileInfo.h"

#include "platform/FileTimes.h"
#include "platform/OSError.h"
#include "platform/Shell.h"
#include "platform/VersionBlock.h"

#include <QDate>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace fileinfo {

namespace {

// Position just after the last folder or drive delimiter, 0 when there is none.
qsizetype nameStart(const QString &FileName) {
    // Walks back from the end so the last delimiter wins: for "C:\Dir\report.txt" it stops at i =
    // 7, giving Path "C:\Dir\" and FileName "report.txt".
    for (qsizetype i = FileName.size(); i > 0; --i)
        if (FileName.at(i - 1) == u'\\' || FileName.at(i - 1) == u':') return i;
    return 0;
}

// Returns 0 when either conversion fails, the same value as midnight on the base day.
double toDateTime(platform::FileTime Time) {
    platform::FileTime local = 0;
    platform::SYSTEMTIME st;
    if (!platform::FileTimeToLocalFileTime(Time, local) || !platform::FileTimeToSystemTime(local, st)) return 0;
    // Whole days come from the calendar date and the time of day is added as a fraction:
    // 1900-01-01 12:00 gives 2 + 0.5 = 2.5.
    const double days = double(QDate(1899, 12, 30).daysTo(QDate(st.wYear, st.wMonth, st.wDay)));
    const double time =
        (st.wHour * 3600000.0 + st.wMinute * 60000.0 + st.wSecond * 1000.0 + st.wMilliseconds) / 86400000.0;
    // 1899-12-29 06:00 gives days = -1 and time = 0.25, so -1.25: the fraction moves away from
    // zero.
    return days >= 0 ? days + time : days - time; // before 1899-12-30 the time of day counts backwards
}

// Codes not listed here, including every result above 32, yield an empty string, which Execute
// takes as success.
QString shellFailure(intptr_t Code) {
    switch (Code) {
    case 0: return QStringLiteral("Недостаточно памяти или ресурсов.");
    case 2: return QStringLiteral("Указанный файл не найден.");
    case 3: return QStringLiteral("Указанный путь не найден.");
    case 5: return QStringLiteral("Доступ к файлу запрещён.");
    case 8: return QStringLiteral("Недостаточно памяти для завершения операции.");
    case 11: return QStringLiteral("Ошибка файла .EXE (не -Win32 .EXE или ошибка в .EXE).");
    case 26: return QStringLiteral("Файл используется другим приложением.");
    case 27: return QStringLiteral("The filename association is incomplete or invalid.");
    case 28: return QStringLiteral("DDE транзакция не может быть завершина из-за тайм-аута.");
    case 29: return QStringLiteral("Ошибка транзакции DDE.");
    case 30:
        return QStringLiteral("Транзакция DDE не может быть завершена, потому что другая транзакция DDE находится в "
                              "процессе выполнения.");
    case 31: return QStringLiteral("Не найдено приложение связанной с данным расширением файла.");
    case 32: return QStringLiteral("Указанная dynamic-link library не найдена.");
    default: return {};
    }
}

} // namespace

TFileInfo::TFileInfo(const QString &AFileName) : fFileName(AFileName) {
    // A throw here skips the destructor, so FindClose only ever runs on a search that FindFirst
    // opened.
    if (platform::FindFirst(fFileName, platform::faAnyFile, f) != 0) platform::RaiseLastOSError();
}

TFileInfo::~TFileInfo() { platform::FindClose(f); }

int TFileInfo::Execute() {
    // The file's own folder is passed as the working directory.
    const intptr_t result =
        platform::ShellExecute(nullptr, QStringLiteral("open"), fFileName, QString(), Path(), platform::SW_SHOWDEFAULT);
    const QString failure = shellFailure(result);
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
    return int(result);
}

bool TFileInfo::ReadVersionBlock(const QString &AFileName) {
    uint32_t handle = 0;
    const uint32_t size = platform::GetFileVersionInfoSize(AFileName, &handle);
    // Cleared before any check so that every false return leaves the block all zero.
    fVerBlk = {};
    if (size == 0) return false;
    std::vector<char> buffer(size);
    void *fixed = nullptr;
    uint32_t length = 0;
    if (!platform::GetFileVersionInfo(AFileName, handle, size, buffer.data()) ||
        !platform::VerQueryValue(buffer.data(), QStringLiteral("\\"), &fixed, &length) || length < sizeof fVerBlk)
        return false;
    std::memcpy(&fVerBlk, fixed, sizeof fVerBlk);
    return true;
}

QString TFileInfo::VersionString() {
    if (!ReadVersionBlock(fFileName)) return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(fVerBlk.dwProductVersionMS >> 16)
        .arg(fVerBlk.dwProductVersionMS & 0xFFFF)
        .arg(fVerBlk.dwProductVersionLS >> 16)
        .arg(fVerBlk.dwProductVersionLS & 0xFFFF);
}

QString TFileInfo::OS() {
    if (!ReadVersionBlock(fFileName)) return {};
    switch (fVerBlk.dwFileOS) {
    case 0x10001: return QStringLiteral("MS-DOS or 16 bit Windows");
    case 0x10004: return QStringLiteral("32 bit Windows");
    case 0x20002: return QStringLiteral("16 bit OS/2");
    case 0x30003: return QStringLiteral("32 bit OS/2");
    case 0x40004: return QStringLiteral("Win32 or Windows NT");
    default: return QStringLiteral("Unknown OS");
    }
}

QString TFileInfo::Path() const { return fFileName.left(nameStart(fFileName)); }

QString TFileInfo::FileName() const { return fFileName.mid(nameStart(fFileName)); }

QString TFileInfo::name() const {
    const QString file = FileName(), ext = FileExt();
    // The name is cut at the first match of the extension, so "a.txt" gives "a"; with no extension
    // the whole file name is returned.
    const qsizetype at = ext.isEmpty() ? -1 : file.indexOf(ext);
    return at < 0 ? file : file.left(at);
}

QString TFileInfo::DosFileName() const { return f.FindData.cAlternateFileName; }

QString TFileInfo::FileExt() const {
    const qsizetype dot = fFileName.lastIndexOf(u'.');
    // The dot must lie inside the last name: "C:\v1.2\readme" has no extension, and ".profile" is
    // all extension.
    return dot >= nameStart(fFileName) ? fFileName.mid(dot) : QString();
}

QString TFileInfo::FileType() {
    if (!ReadVersionBlock(fFileName)) return {};
    const uint32_t sub = fVerBlk.dwFileSubtype;
    switch (fVerBlk.dwFileType) {
    case 1: return QStringLiteral("Application");
    case 2: return QStringLiteral("Dynamic Link Library (DLL)");
    case 3: {
        static const char *const drivers[] = {"Printer", "Keyboard", "Language",    "Display", "Mouse",
                                              "Network", "System",   "Installable", "Sound"};
        // Subtypes 1 to 9 index the table, so 3 gives "Device Driver - Language"; anything else
        // reads "Unknown".
        const char *kind = sub >= 1 && sub <= 9 ? drivers[sub - 1] : "Unknown";
        return QStringLiteral("Device Driver - ") + QString::fromLatin1(kind);
    }
    case 4: {
        static const char *const fonts[] = {"Raster", "Vector", "TrueType"};
        const char *kind = sub >= 1 && sub <= 3 ? fonts[sub - 1] : "Unknown";
        return QStringLiteral("Font File - ") + QString::fromLatin1(kind);
    }
    case 5: return QStringLiteral("Virtual Device");
    case 7: return QStringLiteral("Static Link Library");
    default: return QStringLiteral("Unknown File Type");
    }
}

// Only the low 32 bits of the size are kept and read as signed: 5368709120 bytes (5 GiB) gives
// 1073741824.
int32_t TFileInfo::FileSize() const { return int32_t(uint32_t(uint64_t(f.Size))); }

bool TFileInfo::HasFlag(uint32_t Flag) {
    // A flag counts only when dwFileFlagsMask also marks it as valid; every call rereads the
    // block.
    return ReadVersionBlock(fFileName) && (fVerBlk.dwFileFlags & fVerBlk.dwFileFlagsMask & Flag);
}

bool TFileInfo::isDebugBuild() { return HasFlag(platform::VS_FF_DEBUG); }
bool TFileInfo::isPreRelease() { return HasFlag(platform::VS_FF_PRERELEASE); }
bool TFileInfo::isPrivateBuild() { return HasFlag(platform::VS_FF_PRIVATEBUILD); }
bool TFileInfo::isSpecialBuild() { return HasFlag(platform::VS_FF_SPECIALBUILD); }

bool TFileInfo::isDirectory() const { return f.Attr & platform::faDirectory; }
bool TFileInfo::isHidden() const { return f.Attr & platform::faHidden; }
bool TFileInfo::isSystemFile() const { return f.Attr & platform::faSysFile; }
bool TFileInfo::isVolumeId() const { return f.Attr & platform::faVolumeID; }
bool TFileInfo::isArchive() const { return f.Attr & platform::faArchive; }

// The search record's times go through the local-time conversion in toDateTime.
double TFileInfo::CreationTime() const { return toDateTime(f.FindData.ftCreationTime); }
double TFileInfo::LastAccessed() const { return toDateTime(f.FindData.ftLastAccessTime); }
double TFileInfo::LastWritten() const { return toDateTime(f.FindData.ftLastWriteTime); }

} // namespace fileinfo
