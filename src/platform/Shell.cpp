/*
 * Turns a ShellExecute request into a program and its arguments for the desktop, then starts it
 * detached or, when the log variable names a file, writes it there instead. ShellExecute checks
 * the operation, parameters and working folder; handOverFor picks the kind of target, and each
 * branch gives either something to run or an SE_ERR_* code.
 */
#include "platform/Shell.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace platform {

namespace {

struct HandOver {
    QString Program;
    QStringList Arguments;
    intptr_t Error = 0; // an SE_ERR_* code when there is nothing to hand over
};

HandOver failure(intptr_t Error) { return {{}, {}, Error}; }

// Maps the error left by a failed path lookup to the shell's code; any other error reads as file
// not found.
intptr_t resultFor(uint32_t Error) {
    switch (Error) {
    case ERROR_PATH_NOT_FOUND: return SE_ERR_PNF;
    case ERROR_ACCESS_DENIED: return SE_ERR_ACCESSDENIED;
    case ERROR_NOT_ENOUGH_MEMORY: return SE_ERR_OOM;
    default: return SE_ERR_FNF;
    }
}

bool isWindowsPath(const QString &File) {
    // Only an ASCII letter followed by a colon counts as a drive; anything else falls through to
    // the other kinds of target.
    return File.size() >= 2 && File.at(1) == u':' && File.at(0).isLetter() && File.at(0).unicode() < 0x80;
}

// A local path as xdg-open takes it: the path itself, or, when its bytes
// are no valid text, a file URL that keeps them exactly.
QString pathArgument(const QByteArray &Local) {
    const QString text = QFile::decodeName(Local);
    // When decoding and re-encoding gives back the same bytes, the plain path is exact; otherwise
    // percent-encoding keeps every byte but the slashes.
    if (QFile::encodeName(text) == Local) return text;
    return QStringLiteral("file://") + QString::fromLatin1(Local.toPercentEncoding("/"));
}

HandOver openPath(const QString &File) {
    QByteArray local;
    // The existence check comes first, so a missing target fails with the lookup's own error.
    if (GetFileAttributes(File) == INVALID_FILE_ATTRIBUTES || !LocalPathOf(File, local))
        return failure(resultFor(GetLastError()));
    return {QStringLiteral("xdg-open"), {pathArgument(local)}};
}

QString webAddress(const QString &File) {
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("mailto")};
    const QUrl url(File, QUrl::StrictMode);
    // Only the listed schemes are passed on, fully encoded; other valid URLs fall to the host-name
    // check.
    if (url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive)) return url.toString(QUrl::FullyEncoded);
    // Windows guesses the scheme of a "www." host name; so does this.
    static const QRegularExpression host(QStringLiteral("^www(\\.[A-Za-z0-9-]+)+(/[^\\s]*)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (host.match(File).hasMatch()) return QStringLiteral("https://") + File;
    return {};
}

HandOver softwareManager() {
    for (const char *name : {"gnome-software", "plasma-discover", "mintinstall", "pamac-manager", "synaptic-pkexec"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) return {program, {}};
    }
    return failure(SE_ERR_NOASSOC);
}

HandOver handOverFor(const QString &File) {
    if (isWindowsPath(File)) return openPath(File);
    if (File.compare(QStringView(RecycleBinShellName), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("xdg-open"), {QStringLiteral("trash:///")}};
    if (File.compare(u"appwiz.cpl", Qt::CaseInsensitive) == 0) return softwareManager();
    const QString url = webAddress(File);
    if (!url.isEmpty()) return {QStringLiteral("xdg-open"), {url}};
    return failure(SE_ERR_FNF);
}

intptr_t record(const HandOver &H, const QString &LogFile) {
    QFile log(LogFile);
    // A log that cannot be opened reads as access denied; each call appends one line.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return SE_ERR_ACCESSDENIED;
    log.write((QStringList{H.Program} + H.Arguments).join(u'\t').toUtf8() + '\n');
    return ShellExecuteSucceeded;
}

} // namespace

intptr_t ShellExecute(void *, const QString &Operation, const QString &File, const QString &Parameters,
                      const QString &Directory, int) {
    const bool opens = Operation.isEmpty() || Operation.compare(u"open", Qt::CaseInsensitive) == 0 ||
                       Operation.compare(u"explore", Qt::CaseInsensitive) == 0;
    // Any other operation, or any parameters, is refused before the folder or the target is looked
    // at.
    if (!opens || !Parameters.isEmpty()) return SE_ERR_NOASSOC;
    QByteArray workingFolder;
    if (!Directory.isEmpty()) {
        const uint32_t attr = GetFileAttributes(Directory);
        // Directory must exist, be a folder and map to a local path; when it is empty, the working
        // folder stays empty.
        if (attr == INVALID_FILE_ATTRIBUTES || !(attr & faDirectory) || !LocalPathOf(Directory, workingFolder))
            return SE_ERR_PNF;
    }
    const HandOver h = handOverFor(File);
    if (h.Error) return h.Error;
    const QString logFile = qEnvironmentVariable("PELMORA_SHELL_LOG");
    if (!logFile.isEmpty()) return record(h, logFile);
    // The handler is not waited for: only a failure to start it counts as no association.
    const bool started = QProcess::startDetached(h.Program, h.Arguments, QFile::decodeName(workingFolder));
    return started ? ShellExecuteSucceeded : SE_ERR_NOASSOC;
}

} // namespace platform
