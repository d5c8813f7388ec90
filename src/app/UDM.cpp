/*
 * Loads every picture the program shows from PNG resources compiled into it and hands them out
 * through the one TDM object. Members are initialised in declaration order, and DevicePixelRatio
 * is declared first. UsePictureRatio therefore sets PictureRatio before any LoadPicture, LoadList
 * or LoadCollection call chooses between @2x and 1x files. Single pictures become TPictureItem,
 * strips become chart::TImageList, and sets become TPictureCollection, whose items the reference
 * members name by index. A missing resource throws out of the constructor, so no half-loaded TDM
 * is left behind.
 */
#include "app/UDM.h"

#include <QImageReader>
#include <QPainter>
#include <QString>

#include <stdexcept>
#include <string>

using namespace chart;

namespace app {

TDM *DM = nullptr;

namespace {

// The screens' device pixel ratio the pictures are loaded for: above 1 the
// name@2x.png pictures, which painters scale down for ratios below 2.
qreal PictureRatio = 1;

// A picture compiled into the program, named as its PNG file. The reader
// gives an @2x picture its device pixel ratio of 2.
QImage LoadPicture(const QString &Name) {
    // Any ratio above 1 takes the @2x file, 1.25 included; Draw's smooth scaling brings it down to
    // the screen.
    const QString file =
        PictureRatio > 1 ? QStringLiteral(":/pictures/%1@2x.png") : QStringLiteral(":/pictures/%1.png");
    QImage picture = QImageReader(file.arg(Name)).read();
    // A null image means the resource was absent or unreadable; the exception carries the name so
    // the failing picture is known.
    if (picture.isNull()) throw std::runtime_error("picture missing from the program: " + Name.toStdString());
    // All pictures leave in one premultiplied ARGB format, whatever each PNG was stored as.
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// An image list stored as a strip of Width x Height cells, left to right.
TImageList LoadList(const QString &Name, int Width, int Height) {
    TImageList list(Width, Height);
    list.AddStrip(LoadPicture(Name));
    return list;
}

TPictureCollection LoadCollection(std::initializer_list<QString> Names) {
    std::vector<TPictureItem> items;
    // Items keep the order of Names, so Item(0) is the first name given.
    for (const QString &name : Names) items.emplace_back(LoadPicture(name));
    return TPictureCollection(std::move(items));
}

// Returns its argument unchanged so the call can initialise the DevicePixelRatio member while
// setting the ratio the loaders read as a side effect.
qreal UsePictureRatio(qreal DevicePixelRatio) {
    PictureRatio = DevicePixelRatio;
    return DevicePixelRatio;
}

} // namespace

TPictureItem::TPictureItem(const QImage &Picture) : FPicture(Picture) {}

QColor TPictureItem::Pixel(int X, int Y) const {
    // Maps a window pixel to the top-left of its device-pixel block: at ratio 2, (10, 5) reads
    // (20, 10).
    const qreal ratio = FPicture.devicePixelRatio();
    return FPicture.pixelColor(int(X * ratio), int(Y * ratio));
}

void TPictureItem::Draw(QPainter &Canvas, int X, int Y) const {
    // save and restore keep the smoothing hint from leaking into the caller's later drawing.
    Canvas.save();
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform); // 2x pictures on a 1.5x screen
    Canvas.drawImage(X, Y, FPicture);
    Canvas.restore();
}

QList<QImage> TPictureCollection::Pictures() const {
    QList<QImage> pictures;
    for (const TPictureItem &item : FItems) pictures.append(item.Picture());
    return pictures;
}

// The reference members point into the collections' const vectors, which never change after
// construction, so they stay valid for the TDM's life. ImageStopScanFace and ImageSaveFace each
// load ImageButtonFace separately.
TDM::TDM(qreal DevicePixelRatio)
    : DevicePixelRatio(UsePictureRatio(DevicePixelRatio)),
      ImageListMinimizeClose(LoadList("ImageListMinimizeClose", 53, 24)),
      WindowPictures(
          LoadCollection({"ImageFon", "ImageProgressProgress", "ImageDrawBorderChecked", "ImageDrawBorderUnChecked"})),
      ImageFon(WindowPictures.Item(0)), ImageProgressProgress(WindowPictures.Item(1)),
      ImageDrawBorderChecked(WindowPictures.Item(2)), ImageDrawBorderUnChecked(WindowPictures.Item(3)),
      ImageListRecycleBin(LoadList("ImageListRecycleBin", 68, 68)),
      ImageListRightMenu(LoadList("ImageListRightMenu", 50, 50)),
      ImageCollectionDiscFon(LoadCollection(
          {"ImageCollectionDiscFonItem1", "ImageCollectionDiscFonItem2", "ImageCollectionDiscFonItem3",
           "ImageCollectionDiscFonItem4", "ImageCollectionDiscFonItem5", "ImageCollectionDiscFonItem6",
           "ImageCollectionDiscFonItem7", "ImageCollectionDiscFonItem8", "ImageCollectionDiscFonItem9"})),
      ImageCollectionDiscFonItem1(ImageCollectionDiscFon.Item(0)),
      ImageCollectionDiscFonItem2(ImageCollectionDiscFon.Item(1)),
      ImageCollectionDiscFonItem3(ImageCollectionDiscFon.Item(2)),
      ImageCollectionDiscFonItem4(ImageCollectionDiscFon.Item(3)),
      ImageCollectionDiscFonItem5(ImageCollectionDiscFon.Item(4)),
      ImageCollectionDiscFonItem6(ImageCollectionDiscFon.Item(5)),
      ImageCollectionDiscFonItem7(ImageCollectionDiscFon.Item(6)),
      ImageCollectionDiscFonItem8(ImageCollectionDiscFon.Item(7)),
      ImageCollectionDiscFonItem9(ImageCollectionDiscFon.Item(8)), ImageListDisc(LoadList("ImageListDisc", 16, 16)),
      ImageListPopup(LoadList("ImageListPopup", 16, 16)), ImageListSettings(LoadList("ImageListSettings", 32, 32)),
      ImageProgressPanel(LoadPicture("ImageProgressPanel")), ImageStopScanFace(LoadPicture("ImageButtonFace")),
      ImageSettingsPanel(LoadPicture("ImageSettingsPanel")), ImageValueBox(LoadPicture("ImageValueBox")),
      ImageSaveFace(LoadPicture("ImageButtonFace")), ImageSliderTrackDone(LoadPicture("ImageSliderTrackDone")),
      ImageSliderTrackRest(LoadPicture("ImageSliderTrackRest")), ImageSliderThumb(LoadPicture("ImageSliderThumb")) {}

} // namespace app
