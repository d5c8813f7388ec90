#pragma once
// The error an operation raises when the system refuses it: the Windows code
// and the system's text for it.

#include <cstdint>
#include <stdexcept>

namespace platform {

class EOSError : public std::runtime_error {
public:
    explicit EOSError(uint32_t Code);
    const uint32_t ErrorCode;
};

// Raises EOSError for the code GetLastError holds.
[[noreturn]] void RaiseLastOSError();

} // namespace platform
