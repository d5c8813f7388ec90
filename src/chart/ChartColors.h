#pragma once
// The chart's palette: ten base colours, each with ten fading variants for
// the rings beyond the first, the integer colour operations the chart uses,
// and the four look settings that shape the drawing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chart {

// A colour as 32-bit ARGB: alpha in the top byte, then red, green, blue.
using TARGB = uint32_t;

using TGPColors = std::vector<TARGB>;

// The four look settings, edited and stored by the settings panel; the
// values here are the ones in force without a settings file.
struct TLookSettings {
    bool DrawBorder = true; // outline every segment and both centre pies
    int BorderDarken = 50;  // outline darker than the fill, percent 0..100
    int StepAlpha = 15;     // alpha lost per further variant, 0..25
    int NextLighten = 15;   // lightening per ring beyond the first, percent 0..50
};

extern TLookSettings LookSettings;

// Each of red, green and blue moves P percent (at most 100) of the way to
// 255; alpha is kept. Integer arithmetic, remainders dropped.
TARGB LightenColor(TARGB Color, int P);
// Each of red, green and blue loses P percent (at most 100) of itself;
// alpha is kept.
TARGB DarkenColor(TARGB Color, int P);
// Alpha minus P; never below 0, so a channel cannot wrap round.
TARGB ReduceAlpha(TARGB Color, int P);

// One palette entry: an opaque base colour for ring 1 and ten variants of
// falling alpha for the rings further out.
class TGDIChartColor {
public:
    TARGB Color = 0;
    TGPColors Colors;
};

class TGDIChartColors {
public:
    // Starts filled: the palette exists before anything asks it for colours.
    TGDIChartColors() { Rebuild(); }

    // Rebuilds the ten entries from the base colours and the current StepAlpha.
    void Rebuild();
    // Appends an entry for Base with its ten variants.
    void AddBaseColor(TARGB Base);
    // The colour of the element at list position Num on ring Level + 1.
    // RootColorIndex and ParentColorIndex are the caller's running indexes:
    // ring 1 sets RootColorIndex, outer rings may restart ParentColorIndex.
    TARGB GetColor(int Level, int Num, int &RootColorIndex, int &ParentColorIndex) const;

    int Count() const { return int(FItems.size()); }
    const TGDIChartColor &Items(int Index) const { return FItems[size_t(Index)]; }

private:
    std::vector<TGDIChartColor> FItems;
};

// The one palette of the program; call Rebuild after the look settings
// change.
extern TGDIChartColors ChartColors;

} // namespace chart
