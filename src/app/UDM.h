#pragma once
// The picture container: every picture the program shows, compiled in as
// PNG resources (assets/png) and loaded once at start-up. Windows and
// controls read the pictures by member name through the global DM and never
// change them.

#include "chart/ImageList.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <vector>

class QPainter;

namespace app {

// One single picture of a collection.
class TPictureItem {
public:
    explicit TPictureItem(const QImage &Picture);

    // At a device pixel ratio above 1 the picture has more pixels than its
    // size in the window: its own device pixel ratio says how many more.
    const QImage &Picture() const { return FPicture; }
    int Width() const { return FPicture.deviceIndependentSize().toSize().width(); }
    int Height() const { return FPicture.deviceIndependentSize().toSize().height(); }
    // The colour of the pixel at (X, Y) in window pixels, alpha included.
    QColor Pixel(int X, int Y) const;
    // Draws the picture alpha-blended with its top-left corner at (X, Y).
    void Draw(QPainter &Canvas, int X, int Y) const;

private:
    QImage FPicture;
};

// A fixed set of single pictures of individual sizes; it holds its items.
class TPictureCollection {
public:
    explicit TPictureCollection(std::vector<TPictureItem> Items) : FItems(std::move(Items)) {}

    int Count() const { return int(FItems.size()); }
    const TPictureItem &Item(int Index) const { return FItems.at(Index); }
    // The items' pictures in order, as the drive selector takes them.
    QList<QImage> Pictures() const;

private:
    const std::vector<TPictureItem> FItems;
};

class TDM {
public:
    // Loads the pictures for screens of that device pixel ratio (the
    // highest of the application's screens). Throws std::runtime_error when
    // a picture is missing from the program.
    explicit TDM(qreal DevicePixelRatio = qApp->devicePixelRatio());
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    const qreal DevicePixelRatio; // what the pictures were loaded for

    // Minimise 0 normal, 1 hot, 2 pressed; close 3, 4, 5.
    const chart::TImageList ImageListMinimizeClose;
    // The face, the progress bar, and the Draw Border box ticked and not.
    const TPictureCollection WindowPictures;
    // The window's face; its key colour (127, 0, 55) lies outside the outline.
    const TPictureItem &ImageFon;
    const TPictureItem &ImageProgressProgress;
    const TPictureItem &ImageDrawBorderChecked;
    const TPictureItem &ImageDrawBorderUnChecked;
    // 0 normal, 1 hot, 2 pressed.
    const chart::TImageList ImageListRecycleBin;
    // Sets of normal, hot, pressed (and disabled): back 0-3, forward 4-7,
    // parent folder 8-11, installed programs 12-14, web site 15-17, open
    // folder 18-20, rescan 21-23.
    const chart::TImageList ImageListRightMenu;
    // Item n is the tab of drive slot n - 1.
    const TPictureCollection ImageCollectionDiscFon;
    const TPictureItem &ImageCollectionDiscFonItem1;
    const TPictureItem &ImageCollectionDiscFonItem2;
    const TPictureItem &ImageCollectionDiscFonItem3;
    const TPictureItem &ImageCollectionDiscFonItem4;
    const TPictureItem &ImageCollectionDiscFonItem5;
    const TPictureItem &ImageCollectionDiscFonItem6;
    const TPictureItem &ImageCollectionDiscFonItem7;
    const TPictureItem &ImageCollectionDiscFonItem8;
    const TPictureItem &ImageCollectionDiscFonItem9;
    // 0 fixed disk, 1 removable drive, 2 optical drive.
    const chart::TImageList ImageListDisc;
    // 0 rescan, 1 open, 2 recycle, 3 remove.
    const chart::TImageList ImageListPopup;
    // 0 normal, 1 hot, 2 pressed; alpha is 0 or 255 only.
    const chart::TImageList ImageListSettings;

    // Pictures of the main window's two panels, each drawn at its control's
    // place on the panel.
    const TPictureItem ImageProgressPanel; // 376 x 376, the bar's slot transparent
    const TPictureItem ImageStopScanFace;  // 115 x 28
    const TPictureItem ImageSettingsPanel; // 376 x 376
    const TPictureItem ImageValueBox;      // 58 x 34, under each of the three values
    const TPictureItem ImageSaveFace;      // 115 x 28
    // A slider's 169 x 5 track: the part left of the thumb's centre is drawn
    // from Done, the rest from Rest, each clipped to its part.
    const TPictureItem ImageSliderTrackDone;
    const TPictureItem ImageSliderTrackRest;
    const TPictureItem ImageSliderThumb; // 11 x 19, pointing down
};

// The one picture container; the start-up creates it before any window and
// destroys it after the last.
extern TDM *DM;

} // namespace app
