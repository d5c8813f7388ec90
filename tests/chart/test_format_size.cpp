// Byte counts as text.

#include "chart/FormatSize.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace chart;

namespace {

// Saved is taken from the current default before the constructor body changes it, so the
// destructor brings back the locale the test started with.
struct LocaleScope {
    QLocale Saved;
    explicit LocaleScope(const QLocale &Locale) { QLocale::setDefault(Locale); }
    ~LocaleScope() { QLocale::setDefault(Saved); }
};

// Units step by 1024 with one decimal, and a trailing ".0" is dropped. From 1000 to 1023 of a unit
// the text moves up to the next unit, so 1000 B reads "1 KB". The largest int64 reads "8 EB".
TEST(FormatSize, TableWithAPointAsSeparator) {
    LocaleScope c(QLocale::c());
    const struct {
        int64_t Size;
        const char *Text;
    } cases[] = {
        {0, "0 B"},
        {999, "999 B"},
        {1000, "1 KB"}, // 1000 to 1023 of a unit go to the next unit
        {1023, "1 KB"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1280, "1.3 KB"}, // 1.25: a half rounds up
        {1000000, "976.6 KB"},
        {1024 * 10235 / 10, "1 MB"},
        {int64_t(1024.0 * 1024 * 1024 * 465.76), "465.8 GB"},
        {int64_t(1) << 50, "1 PB"},
        {std::numeric_limits<int64_t>::max(), "8 EB"},
        {-5, "-5 B"},
    };
    for (const auto &c : cases) EXPECT_EQ(FormatSize(c.Size).toStdString(), c.Text) << c.Size;
}

// Negative counts stay in bytes and have no group separators.
TEST(FormatSize, UsesTheLocaleDecimalSeparatorAndNoGrouping) {
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatSize(1536).toStdString(), "1,5 KB");
    EXPECT_EQ(FormatSize(-123456).toStdString(), "-123456 B");
}

} // namespace
