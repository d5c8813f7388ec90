/*
 * A pull-style JSON reader over a QIODevice, filling a buffer one chunk at a time. Callers drive
 * it with Peek, Take and Expect and the typed readers. Every error leaves as a thrown TJsonError
 * with the absolute byte offset (FConsumed plus the position in the buffer). Strings come out as
 * UTF-8 bytes with escapes decoded. Integers are clamped, with any fraction or exponent skipped.
 * SkipValue discards a value of any depth using an explicit stack of closing brackets instead of
 * recursion.
 */
#include "scan/JsonReader.h"

#include <cctype>
#include <vector>

namespace scan {

namespace {

constexpr qint64 chunkSize = 1 << 20;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendUtf8(QByteArray &Out, uint32_t Code) {
    if (Code < 0x80) {
        Out.append(char(Code));
    } else if (Code < 0x800) {
        Out.append(char(0xC0 | (Code >> 6))).append(char(0x80 | (Code & 0x3F)));
    } else if (Code < 0x10000) {
        Out.append(char(0xE0 | (Code >> 12)))
            .append(char(0x80 | ((Code >> 6) & 0x3F)))
            .append(char(0x80 | (Code & 0x3F)));
    } else {
        Out.append(char(0xF0 | (Code >> 18))).append(char(0x80 | ((Code >> 12) & 0x3F)));
        Out.append(char(0x80 | ((Code >> 6) & 0x3F))).append(char(0x80 | (Code & 0x3F)));
    }
}

} // namespace

TJsonReader::TJsonReader(QIODevice &In) : FIn(In) {}

// The offset is absolute: after one full chunk, position 10 reports byte 1048586.
void TJsonReader::Fail(const QString &What) const {
    throw TJsonError{QStringLiteral("%1 at byte %2").arg(What).arg(FConsumed + FPos)};
}

// Refills only once the buffer is used up, adding the old size to FConsumed before dropping it.
// Returns false only at the end of input; a read error throws.
bool TJsonReader::Fill() {
    if (FPos < FBuffer.size()) return true;
    FConsumed += FBuffer.size();
    FBuffer.resize(chunkSize);
    const qint64 n = FIn.read(FBuffer.data(), chunkSize);
    if (n < 0) throw TJsonError{QStringLiteral("cannot be read: %1").arg(FIn.errorString())};
    FBuffer.resize(qsizetype(n));
    FPos = 0;
    return n > 0;
}

// The end of input here is always a truncation error.
char TJsonReader::Get() {
    if (!Fill())
        throw TJsonError{QStringLiteral("truncated: it ends at byte %1 in the middle of the tree").arg(FConsumed)};
    return FBuffer[FPos++];
}

void TJsonReader::SkipSpace() {
    while (Fill()) {
        const char c = FBuffer[FPos];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
        ++FPos;
    }
}

char TJsonReader::Peek() {
    SkipSpace();
    return FPos < FBuffer.size() ? FBuffer[FPos] : 0;
}

// Every path throws. Control bytes and bytes of 0x7f and above are shown in hex so the message
// stays printable.
void TJsonReader::Unexpected() {
    const char c = Peek();
    if (c == 0) Get(); // throws: the input ended
    if (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7f)
        Fail(QStringLiteral("unexpected byte 0x%1").arg(uint8_t(c), 2, 16, QChar(u'0')));
    Fail(QStringLiteral("unexpected '%1'").arg(QChar(c)));
}

void TJsonReader::Expect(char C) {
    if (!Take(C)) Unexpected();
}

bool TJsonReader::Take(char C) {
    if (Peek() != C) return false;
    ++FPos;
    return true;
}

void TJsonReader::ReadString(QByteArray &Out) {
    Out.resize(0);
    Expect('"');
    for (;;) {
        // At a chunk's end with no more input, Get throws the truncation error; otherwise Fill has
        // loaded the next chunk.
        if (!Fill()) Get();
        // Copy the plain run up to the next quote or escape in one step.
        const char *start = FBuffer.constData() + FPos, *end = FBuffer.constData() + FBuffer.size();
        const char *p = start;
        while (p < end && *p != '"' && *p != '\\') ++p;
        Out.append(start, p - start);
        FPos += p - start;
        // A run that reaches the buffer's end goes on with the next chunk, so a string may span
        // chunks.
        if (p == end) continue;
        ++FPos;
        if (*p == '"') return;
        ReadEscape(Out);
    }
}

void TJsonReader::ReadEscape(QByteArray &Out) {
    const char c = Get();
    switch (c) {
    case '"':
    case '\\':
    case '/': Out.append(c); return;
    case 'b': Out.append('\b'); return;
    case 'f': Out.append('\f'); return;
    case 'n': Out.append('\n'); return;
    case 'r': Out.append('\r'); return;
    case 't': Out.append('\t'); return;
    case 'u': break;
    default: Fail(QStringLiteral("unknown escape \\%1").arg(QChar(c)));
    }
    const auto hex4 = [this] {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(Get());
            if (h < 0) Fail(QStringLiteral("bad \\u escape"));
            v = v << 4 | uint32_t(h);
        }
        return v;
    };
    uint32_t code = hex4();
    // A surrogate pair is one code point; a lone surrogate keeps its own value.
    if (code >= 0xD800 && code < 0xDC00 && Fill() && FBuffer[FPos] == '\\') {
        ++FPos;
        if (!Fill() || FBuffer[FPos] != 'u') { // the backslash starts an escape of another kind
            appendUtf8(Out, code);
            ReadEscape(Out);
            return;
        }
        ++FPos;
        const uint32_t low = hex4();
        if (low >= 0xDC00 && low < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else {
            appendUtf8(Out, code);
            code = low;
        }
    }
    appendUtf8(Out, code);
}

// "-12.5e3" gives value 12, skips ".5e3" and returns -12. A run of digits too large for 64 bits is
// clamped to INT64_MAX.
int64_t TJsonReader::ReadInteger() {
    const char first = Peek();
    const bool negative = first == '-';
    if (negative) ++FPos;
    if (Peek() < '0' || Peek() > '9') Unexpected();
    uint64_t value = 0;
    bool overflow = false;
    while (Fill() && FBuffer[FPos] >= '0' && FBuffer[FPos] <= '9') {
        overflow |= __builtin_mul_overflow(value, 10u, &value) ||
                    __builtin_add_overflow(value, uint64_t(FBuffer[FPos] - '0'), &value);
        ++FPos;
    }
    while (Fill() && (std::isdigit(uint8_t(FBuffer[FPos])) || QByteArrayView(".eE+-").contains(FBuffer[FPos]))) ++FPos;
    if (overflow || value > uint64_t(INT64_MAX)) value = uint64_t(INT64_MAX);
    return negative ? -int64_t(value) : int64_t(value);
}

void TJsonReader::ExpectWord(const char *Word) {
    // Reads byte by byte through Get, so input that ends in the middle of a word reports
    // truncation rather than a mismatch.
    for (const char *w = Word; *w; ++w)
        if (Get() != *w) Fail(QStringLiteral("unexpected text where %1 was expected").arg(QLatin1StringView(Word)));
}

bool TJsonReader::ReadBoolean() {
    const char c = Peek();
    if (c == 't')
        ExpectWord("true");
    else if (c == 'f')
        ExpectWord("false");
    else
        Unexpected();
    return c == 't';
}

void TJsonReader::SkipValue() {
    QByteArray ignored;
    std::vector<char> open; // the closing bracket of each container entered
    for (;;) {
        const char c = Peek();
        if (c == '{' || c == '[') {
            ++FPos;
            const char close = c == '{' ? '}' : ']';
            // An empty container is taken whole and goes straight to the closing step below, as
            // any value does.
            if (!Take(close)) {
                open.push_back(close);
                if (close == '}') {
                    ReadString(ignored);
                    Expect(':');
                }
                continue;
            }
        } else if (c == '"') {
            ReadString(ignored);
        } else if (c == 't' || c == 'f') {
            ReadBoolean();
        } else if (c == 'n') {
            ExpectWord("null");
        } else {
            // Anything else must be a number; ReadInteger calls Unexpected on any other byte.
            ReadInteger();
        }
        // After a value: close what ends here, or go on to the next one.
        while (!open.empty() && Take(open.back())) open.pop_back();
        if (open.empty()) return;
        Expect(',');
        // Inside an object, each member after a comma begins with its key and a colon.
        if (open.back() == '}') {
            ReadString(ignored);
            Expect(':');
        }
    }
}

} // namespace scan
