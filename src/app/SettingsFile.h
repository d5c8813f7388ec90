#pragma once
// app.ini: the four look settings as name=value lines, kept in the
// executable's folder, or in the user's configuration folder when the
// program is installed where the user may not write.

#include "chart/ChartColors.h"

#include <QString>
#include <optional>

namespace app {

// What app.ini holds. A slider value that is missing, empty or no whole
// number is left out, so that its slider keeps its own; a value in the
// file is given as it stands, and the slider clamps it.
struct TSettingsFileValues {
    bool DrawBorder = true;
    std::optional<int> BorderDarken;
    std::optional<int> StepAlpha;
    std::optional<int> NextLighten;
};

// The folder that holds app.ini: SettingsFolderBeside(the executable's
// folder), unless another was set (tests keep their files apart from the
// build's).
QString SettingsFolder();
// ProgramFolder when the user may write there; otherwise
// $XDG_CONFIG_HOME/pelmora (~/.config/pelmora without it).
QString SettingsFolderBeside(const QString &ProgramFolder);
void SetSettingsFolder(const QString &Folder);
QString SettingsFilePath(const QString &Folder);

// Reads Folder's app.ini; without a readable file, every value is left out
// and borders are on. Keys ignore letter case and the first line of a key
// counts; a UTF-8 or UTF-16 byte-order mark selects that encoding.
TSettingsFileValues ReadSettingsFile(const QString &Folder);

// Replaces Folder's app.ini with exactly four lines ended by CR LF, without
// a byte-order mark, making Folder first when it is missing. On failure Error holds the system's words for the
// cause; the old file is kept, unless the folder takes no new file and it
// had to be rewritten in place.
bool WriteSettingsFile(const QString &Folder, const chart::TLookSettings &Values, QString &Error);

} // namespace app
