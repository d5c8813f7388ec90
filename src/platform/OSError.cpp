/*
 * Builds the exception raised when a system call fails, carrying the Windows code and the system's
 * text for it.
 */
#include "platform/OSError.h"

#include "platform/Errors.h"

#include <QString>

namespace platform {

EOSError::EOSError(uint32_t Code)
    : std::runtime_error(
          QStringLiteral("System Error.  Code: %1.\n%2").arg(Code).arg(SysErrorMessage(Code)).toStdString()),
      ErrorCode(Code) {}

void RaiseLastOSError() { throw EOSError(GetLastError()); }

} // namespace platform
