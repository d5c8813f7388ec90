/*
 * Converts file names between their native bytes and QString. Valid UTF-8 is decoded. Each byte
 * that is not valid UTF-8, each backslash, and each byte of a character that itself lies in the
 * escapeBase block becomes escapeBase plus that byte. AppendStringAsNative maps that block back to
 * single bytes and encodes the rest as UTF-8, so a native name comes back as the same bytes.
 */
#include "platform/Names.h"

namespace platform {

namespace {

// Length of the valid UTF-8 sequence at p (1..4), or 0 when it is not one,
// with its code point in cp.
int utf8Sequence(const unsigned char *p, size_t left, char32_t &cp) {
    const unsigned char b0 = p[0];
    int len;
    char32_t min;
    // Lead bytes C0, C1 and F5 to FF are never accepted, since they can only start an overlong,
    // out-of-range or invalid sequence.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else
        return 0;
    if (size_t(len) > left) return 0;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // E2 82 AC gives 0x20AC and length 3; E0 80 80 builds 0, below min, and so is refused as an
    // overlong form.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isEscapeCode(char32_t cp) { return cp >= escapeBase && cp <= escapeBase + 0xFF; }

} // namespace

void AppendNativeName(QString &Out, const char *Name, size_t Length) {
    const auto *p = reinterpret_cast<const unsigned char *>(Name);
    qsizetype at = Out.size();
    Out.resize(at + qsizetype(Length)); // UTF-16 never needs more units than UTF-8 bytes
    char16_t *d = reinterpret_cast<char16_t *>(Out.data());
    for (size_t i = 0; i < Length;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            // A backslash is escaped so it cannot be read as a separator once the name sits in a
            // Windows-form path.
            d[at++] = b == '\\' ? char16_t(escapeBase + b) : char16_t(b);
            ++i;
            continue;
        }
        char32_t cp;
        const int len = utf8Sequence(p + i, Length - i, cp);
        if (len == 0 || isEscapeCode(cp)) {
            // Escape the byte alone; a real escape-block character is escaped byte by byte.
            const int n = len == 0 ? 1 : len;
            for (int k = 0; k < n; ++k) d[at++] = char16_t(escapeBase + p[i + k]);
            i += size_t(n);
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            // 0x1F600 less 0x10000 is 0xF600, giving the pair D83D DE00.
            d[at++] = char16_t(0xD800 + (cp >> 10));
            d[at++] = char16_t(0xDC00 + (cp & 0x3FF));
            i += size_t(len);
        } else {
            d[at++] = char16_t(cp);
            i += size_t(len);
        }
    }
    Out.truncate(at);
}

QString NativeNameToString(const QByteArray &Name) {
    QString s;
    AppendNativeName(s, Name.constData(), size_t(Name.size()));
    return s;
}

bool AppendStringAsNative(QByteArray &Out, QStringView Name) {
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = Name.at(i).unicode();
        if (isEscapeCode(cp)) {
            Out.append(char(cp - escapeBase));
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && Name.at(i + 1).isLowSurrogate()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (Name.at(i + 1).unicode() - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A lone surrogate has no UTF-8 form: the result is false, and whatever was appended
            // before it stays in Out.
            return false;
        }
        if (cp < 0x80) {
            Out.append(char(cp));
        } else if (cp < 0x800) {
            Out.append(char(0xC0 | (cp >> 6)));
            Out.append(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            Out.append(char(0xE0 | (cp >> 12)));
            Out.append(char(0x80 | ((cp >> 6) & 0x3F)));
            Out.append(char(0x80 | (cp & 0x3F)));
        } else {
            Out.append(char(0xF0 | (cp >> 18)));
            Out.append(char(0x80 | ((cp >> 12) & 0x3F)));
            Out.append(char(0x80 | ((cp >> 6) & 0x3F)));
            Out.append(char(0x80 | (cp & 0x3F)));
        }
    }
    return true;
}

} // namespace platform
