/*
 * Keeps a per-thread last error in Windows form and turns errno values and codes into message
 * text. SetLastErrorFromErrno maps an errno through codeForErrno, which returns a Windows code
 * where one is listed and otherwise the errno with errnoFlag set. SysErrorMessage later splits on
 * that flag, asking strerror for flagged codes and the texts table for the rest. GetLastError
 * reads what the latest setter on the same thread left.
 */
#include "platform/Errors.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// Being thread_local, each thread has its own value, starting at ERROR_SUCCESS, so one thread's
// failure never shows in another thread's GetLastError.
thread_local uint32_t lastError = ERROR_SUCCESS;
// Errors with no Windows code carry the errno in the customer range.
constexpr uint32_t errnoFlag = 0x20000000u;

// One row of the lookup table: a Windows code and its English text, each text ending in a full
// stop that SysErrorMessage trims.
struct Text {
    uint32_t code;
    const char *text;
};

constexpr Text texts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DRIVE, "The system cannot find the drive specified."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_WRITE_PROTECT, "The media is write protected."},
    {ERROR_NOT_READY, "The device is not ready."},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_BUSY, "The requested resource is in use."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_CANT_ACCESS_FILE, "The file cannot be accessed by the system."},
    {ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved by the system."},
};

uint32_t codeForErrno(int e) {
    switch (e) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBUSY: return ERROR_BUSY;
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case ENOMEDIUM: return ERROR_NOT_READY;
    // An errno with no case keeps its own value under errnoFlag, so SysErrorMessage can mask the
    // flag off again and ask strerror for its text.
    default: return errnoFlag | uint32_t(e);
    }
}
} // namespace

uint32_t GetLastError() { return lastError; }

void SetLastError(uint32_t Code) { lastError = Code; }

uint32_t SetLastErrorFromErrno(int Errno) {
    lastError = codeForErrno(Errno);
    return lastError;
}

QString SysErrorMessage(uint32_t Code) {
    QString text;
    if (Code & errnoFlag) {
        text = QString::fromLocal8Bit(strerror(int(Code & ~errnoFlag)));
    } else {
        for (const Text &t : texts)
            if (t.code == Code) text = QString::fromLatin1(t.text);
        // A code that is neither flagged nor in texts, say 999, becomes "Unknown error 999".
        if (text.isEmpty()) text = QStringLiteral("Unknown error %1").arg(Code);
    }
    // Drop what a message box shows badly: trailing blanks, line ends, full stops.
    qsizetype end = text.size();
    while (end > 0) {
        const QChar c = text.at(end - 1);
        // Trims from the end only: "Access is denied." becomes "Access is denied", while full
        // stops inside the text stay.
        if (c == u' ' || c == u'.' || c.unicode() < 0x20)
            --end;
        else
            break;
    }
    text.truncate(end);
    return text;
}

} // namespace platform
