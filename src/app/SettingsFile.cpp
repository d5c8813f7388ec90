#include "app/SettingsFile.h"

#include "platform/LocalFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <climits>

using namespace chart;

namespace app {

namespace {

QString folderOverride;

QString decode(const QByteArray &Bytes) {
    struct Mark {
        QByteArrayView Bom;
        QStringDecoder::Encoding Encoding;
    };
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", QStringDecoder::Utf8},
        {"\xFF\xFE", QStringDecoder::Utf16LE},
        {"\xFE\xFF", QStringDecoder::Utf16BE},
    };
    for (const Mark &m : marks) {
        if (!Bytes.startsWith(m.Bom)) continue;
        QStringDecoder decoder(m.Encoding, QStringDecoder::Flag::Stateless);
        return decoder.decode(QByteArrayView(Bytes).sliced(m.Bom.size()));
    }
    // No mark: the file is plain ASCII in practice; Latin-1 reads any byte.
    return QString::fromLatin1(Bytes);
}

// The rest of the first line whose text before its first "=" is Key, in
// any letter case; empty when no line has it.
QString valueOf(const QStringList &Lines, QStringView Key) {
    for (const QString &line : Lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(Key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

// An optional sign and decimal digits, with spaces around them allowed;
// numbers beyond an int are held at its limits, the sliders clamp anyway.
std::optional<int> wholeNumber(const QString &Text) {
    const QString t = Text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+')) ++i;
    if (i == t.size()) return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = std::min(value * 10 + (c - u'0'), (long long)INT_MAX + 1);
    }
    if (negative) value = -value;
    return int(std::clamp(value, (long long)INT_MIN, (long long)INT_MAX));
}

std::optional<int> numberOf(const QStringList &Lines, QStringView Key) {
    const QString value = valueOf(Lines, Key);
    return value.isEmpty() ? std::nullopt : wholeNumber(value);
}

} // namespace

QString SettingsFolder() {
    return folderOverride.isEmpty() ? SettingsFolderBeside(QCoreApplication::applicationDirPath()) : folderOverride;
}

QString SettingsFolderBeside(const QString &ProgramFolder) {
    // A copy run from its build or unpacked folder keeps its settings with
    // it; an installed one cannot write beside itself.
    if (QFileInfo(ProgramFolder).isWritable()) return ProgramFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pelmora");
}

void SetSettingsFolder(const QString &Folder) { folderOverride = Folder; }

QString SettingsFilePath(const QString &Folder) { return QDir(Folder).filePath(QStringLiteral("app.ini")); }

TSettingsFileValues ReadSettingsFile(const QString &Folder) {
    TSettingsFileValues values;
    // Four short lines: anything larger, or not a plain file, is not ours to
    // read and keeps the defaults.
    constexpr qint64 sizeLimit = 64 * 1024;
    QByteArray content;
    if (!platform::ReadSmallRegularFile(SettingsFilePath(Folder), sizeLimit, content)) return values;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = decode(content).split(lineBreak);
    values.DrawBorder = valueOf(lines, u"DrawBorder") != u"0";
    values.BorderDarken = numberOf(lines, u"BorderDarken");
    values.StepAlpha = numberOf(lines, u"StepAlpha");
    values.NextLighten = numberOf(lines, u"NextLighten");
    return values;
}

bool WriteSettingsFile(const QString &Folder, const TLookSettings &Values, QString &Error) {
    const QByteArray text = QStringLiteral("DrawBorder=%1\r\nBorderDarken=%2\r\nStepAlpha=%3\r\nNextLighten=%4\r\n")
                                .arg(Values.DrawBorder ? 1 : 0)
                                .arg(Values.BorderDarken)
                                .arg(Values.StepAlpha)
                                .arg(Values.NextLighten)
                                .toLatin1();
    // Written beside the old file and put in its place when complete, so a
    // failed write leaves the old settings; a folder that takes no new
    // file still lets an existing, writable app.ini be rewritten in place.
    QDir().mkpath(Folder); // a failure shows when the file cannot be opened
    QSaveFile file(SettingsFilePath(Folder));
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) return true;
    Error = file.errorString();
    return false;
}

} // namespace app
