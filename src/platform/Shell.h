#pragma once
// The shell's default action on a target, handed to the desktop's own
// handlers (xdg-open), as the Windows shell opens what it is given.
//
// File may be
// - a Windows-form path: a drive root "C:\", a folder or a file; the local
//   path behind it (PathMapping.h) is handed over;
// - a web address with its scheme (http, https, ftp, mailto), or a bare host
//   name beginning with "www.", which is opened as https;
// - "appwiz.cpl", the installed-programs page: the desktop's software manager
//   is started;
// - the Recycle Bin's shell name "shell:RecycleBinFolder": the desktop's trash.
// Anything else is not found.
//
// When the environment variable PELMORA_SHELL_LOG names a file, each hand-over
// is appended to it as one line (the program and its argument, separated by a
// tab) instead of being started, so that tests and demos can see what would
// have been opened.

#include <QString>
#include <cstdint>

namespace platform {

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWDEFAULT = 10;

constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_PNF = 3;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr intptr_t SE_ERR_OOM = 8;
constexpr intptr_t SE_ERR_NOASSOC = 31;
constexpr intptr_t ShellExecuteSucceeded = 42; // any result above 32 means success

inline constexpr char16_t RecycleBinShellName[] = u"shell:RecycleBinFolder";

// Operation: empty (the default action), "open" or "explore". Directory, when
// given, is a Windows-form folder that becomes the handler's working folder.
// Owner and ShowCmd keep the call's shape; the desktop decides where the
// target shows. Parameters must be empty: no program is run with arguments.
// Returns a value above 32 when the target was handed over, else an SE_ERR_*
// code (a path that does not exist gives SE_ERR_FNF or SE_ERR_PNF).
intptr_t ShellExecute(void *Owner, const QString &Operation, const QString &File, const QString &Parameters,
                      const QString &Directory, int ShowCmd);

} // namespace platform
