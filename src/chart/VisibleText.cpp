/*
 * Copies the text one UTF-16 unit at a time and replaces each C0 control, DEL and C1 control with
 * one visible character, so the length never changes.
 */
#include "chart/VisibleText.h"

namespace chart {

QString VisibleText(QStringView Text) {
    QString out;
    out.reserve(Text.size());
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            out += QChar(char16_t(0x2400 + u));
        else if (u == 0x7F)
            out += QChar(char16_t(0x2421));
        else if (u >= 0x80 && u < 0xA0)
            out += QChar(char16_t(0xFFFD));
        else
            out += c;
    }
    return out;
}

} // namespace chart
