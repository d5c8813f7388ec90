#pragma once
// Whether a standard stream goes to a terminal (progress is shown only there).

namespace platform {

bool StandardErrorIsTerminal();

} // namespace platform
