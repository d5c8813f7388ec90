#pragma once
// A small pull reader of JSON text from a device, read in large chunks so
// that a file of millions of entries streams through a fixed buffer.
// Strings come back as raw bytes: bytes that are not valid UTF-8 pass
// through untouched (ncdu writes names that way), and \u escapes become
// UTF-8. Failures throw TJsonError with what went wrong and where.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>

namespace scan {

struct TJsonError {
    QString What;
};

class TJsonReader {
public:
    explicit TJsonReader(QIODevice &In);

    // The next character after white space, not taken; 0 at the end of the input.
    char Peek();
    // Takes the next character after white space, which must be C.
    void Expect(char C);
    // Takes C (after white space) when it comes next.
    bool Take(char C);
    void ReadString(QByteArray &Out);
    // An integer; a fraction or exponent is dropped.
    int64_t ReadInteger();
    // true or false.
    bool ReadBoolean();
    // Passes over one value of any kind, however deeply nested.
    void SkipValue();
    // Throws What with the current place in the input.
    [[noreturn]] void Fail(const QString &What) const;

private:
    bool Fill();
    char Get(); // the next raw character; throws at the end of the input
    void SkipSpace();
    [[noreturn]] void Unexpected();
    void ReadEscape(QByteArray &Out);
    void ExpectWord(const char *Word);

    QIODevice &FIn;
    QByteArray FBuffer;
    qsizetype FPos = 0;
    int64_t FConsumed = 0; // bytes before the buffer's start
};

} // namespace scan
