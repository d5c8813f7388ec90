// The palette, its colour rule and the integer colour operations.

#include "ChartFixture.h"

using namespace chart;

namespace {

// One row of the table: an operation taking a colour and an amount, with the exact ARGB result it
// must give.
struct ColourCase {
    const char *Operation;
    TARGB (*Apply)(TARGB, int);
    TARGB Color;
    int Amount;
    TARGB Expected;
};

// Lighten adds (255-v)*amount/100 to each channel: 143 becomes 143+112*15/100 = 159. Darken
// subtracts v*amount/100, truncated: 143 becomes 143-71 = 72. Both cap the amount at 100 and keep
// alpha. ReduceAlpha subtracts from alpha and stops at 0.
TEST(ColourOperations, IntegerRules) {
    const ColourCase cases[] = {
        {"lighten", LightenColor, 0xF0328F51, 15, 0xF0509F6B},  // 50,143,81 -> 80,159,107, alpha kept
        {"lighten", LightenColor, 0xFFFFFFFF, 100, 0xFFFFFFFF}, // 255 stays 255
        {"lighten", LightenColor, 0x80000000, 250, 0x80FFFFFF}, // amount limited to 100
        {"lighten", LightenColor, 0xFF010203, 0, 0xFF010203},
        {"lighten", LightenColor, 0xFF0A0A0A, 33, 0xFF5A5A5A}, // 10 + 245*33/100 = 10 + 80
        {"darken", DarkenColor, 0xFF328F51, 50, 0xFF194829},   // 50,143,81 -> 25,72,41 (remainders dropped)
        {"darken", DarkenColor, 0xF0000000, 50, 0xF0000000},   // 0 stays 0
        {"darken", DarkenColor, 0x7F64C8FF, 100, 0x7F000000},  // black with the fill's alpha
        {"darken", DarkenColor, 0xFF64C8FF, 200, 0xFF000000},
        {"darken", DarkenColor, 0xFF64C8FF, 0, 0xFF64C8FF},
        {"reduce alpha", ReduceAlpha, 0xFF328F51, 15, 0xF0328F51},
        {"reduce alpha", ReduceAlpha, 0xFF328F51, 250, 0x05328F51},
        {"reduce alpha", ReduceAlpha, 0x05328F51, 20, 0x00328F51}, // never wraps into the colour
    };
    for (const ColourCase &c : cases)
        EXPECT_EQ(c.Apply(c.Color, c.Amount), c.Expected)
            << c.Operation << " " << std::hex << c.Color << " by " << std::dec << c.Amount;
}

// These tests change the shared LookSettings and palette, and the scope sets both back after each
// test.
class Palette : public ::testing::Test {
protected:
    LookSettingsScope Restore;
};

// With the default StepAlpha of 15, variant j has alpha 255 - 15*(j+1).
TEST_F(Palette, TenEntriesOfTenFadingVariants) {
    ChartColors.Rebuild();
    ChartColors.Rebuild(); // a rebuild replaces, never appends
    ASSERT_EQ(ChartColors.Count(), 10);
    EXPECT_EQ(ChartColors.Items(0).Color, 0xFF328F51u);
    EXPECT_EQ(ChartColors.Items(9).Color, 0xFFAE267Cu);
    for (int i = 0; i < 10; ++i) {
        const TGDIChartColor &entry = ChartColors.Items(i);
        ASSERT_EQ(entry.Colors.size(), 10u);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(entry.Colors[size_t(j)], ReduceAlpha(entry.Color, (j + 1) * 15));
    }
}

TEST_F(Palette, StepAlphaIsReadWhenThePaletteIsBuilt) {
    LookSettings.StepAlpha = 25;
    // The tenth variant was built with step 15, so its alpha is 255-150 = 105. After the rebuild
    // with 25 it is 255-250 = 5.
    EXPECT_EQ(ChartColors.Items(3).Colors[9] >> 24, 105u) << "no effect before the rebuild";
    ChartColors.Rebuild();
    EXPECT_EQ(ChartColors.Items(3).Colors[9] >> 24, 5u);
    LookSettings.StepAlpha = 0;
    ChartColors.Rebuild();
    for (TARGB variant : ChartColors.Items(3).Colors) EXPECT_EQ(variant >> 24, 255u);
}

// For ring 1 the entry is num % 10: 23 gives entry 3, which is written to root.
TEST_F(Palette, RingOneTakesTheBaseColourByListPositionModuloTen) {
    for (auto [num, entry] : {std::pair{0, 0}, {9, 9}, {10, 0}, {23, 3}}) {
        int root = -1, parent = 7;
        EXPECT_EQ(ChartColors.GetColor(0, num, root, parent), ChartColors.Items(entry).Color) << num;
        EXPECT_EQ(root, entry);
        EXPECT_EQ(parent, 7) << "ring 1 leaves the step index alone";
    }
}

// Ring level L lightens the variant Colors[parent] of the root entry by 15*L, the default
// NextLighten times the level. A parent of 10 wraps to 0, and that 0 is written back.
TEST_F(Palette, OuterRingsTakeALightenedVariantAndRestartTheStepAfterNine) {
    int root = 2, parent = 4;
    EXPECT_EQ(ChartColors.GetColor(1, 99, root, parent), LightenColor(ChartColors.Items(2).Colors[4], 15));
    EXPECT_EQ(parent, 4);
    parent = 10;
    EXPECT_EQ(ChartColors.GetColor(3, 0, root, parent), LightenColor(ChartColors.Items(2).Colors[0], 45));
    EXPECT_EQ(parent, 0);
}

// Level 1 lightens by 50. From level 2 on, the amount reaches 100 or more, so the channels turn
// white while the variant's alpha of 0xF0 is kept.
TEST_F(Palette, NextLightenOfFiftyTurnsRingsThreeToFiveWhite) {
    LookSettings.NextLighten = 50;
    int root = 0, parent = 0;
    EXPECT_EQ(ChartColors.GetColor(1, 0, root, parent), LightenColor(0xF0328F51, 50));
    for (int level = 2; level <= 4; ++level) EXPECT_EQ(ChartColors.GetColor(level, 0, root, parent), 0xF0FFFFFFu);
}

} // namespace
