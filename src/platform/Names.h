#pragma once
// Exact round trip between POSIX names (any bytes but '/' and NUL) and the
// UTF-16 names the rest of the program sees.
//
// Valid UTF-8 is decoded as such. A byte that cannot be shown that way (a
// backslash, which Windows reserves as the separator, or a byte of invalid
// UTF-8) becomes the private-use code point U+F700 + byte; a name that
// really holds a code point of that block has its bytes escaped the same
// way, so the mapping stays one-to-one in both directions.

#include <QByteArray>
#include <QString>

namespace platform {

constexpr char16_t escapeBase = 0xF700;

// Appends the UTF-16 form of the native name to Out.
void AppendNativeName(QString &Out, const char *Name, size_t Length);
QString NativeNameToString(const QByteArray &Name);

// Appends the native bytes of a UTF-16 name to Out; false when the name
// holds something no listed name can hold (a lone surrogate).
bool AppendStringAsNative(QByteArray &Out, QStringView Name);

} // namespace platform
