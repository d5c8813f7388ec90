#include "UDM.h"

#include <QPainter>
#include <QString>

#include <stdexcept>
#include <string>

TDM *DM = nullptr;

namespace {

// A picture compiled into the program, named as its PNG file.
QImage LoadPicture(const QString &Name) {
    QImage picture(QStringLiteral(":/pictures/%1.png").arg(Name));
    if (picture.isNull()) throw std::runtime_error("picture missing from the program: " + Name.toStdString());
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
    for (const QString &name : Names) items.emplace_back(LoadPicture(name));
    return TPictureCollection(std::move(items));
}

} // namespace

TPictureItem::TPictureItem(const QImage &Picture) : FPicture(Picture) {}

void TPictureItem::Draw(QPainter &Canvas, int X, int Y) const {
    Canvas.drawImage(X, Y, FPicture);
}

QList<QImage> TPictureCollection::Pictures() const {
    QList<QImage> pictures;
    for (const TPictureItem &item : FItems) pictures.append(item.Picture());
    return pictures;
}

TDM::TDM()
    : ImageListMinimizeClose(LoadList("ImageListMinimizeClose", 53, 24)),
      cxImageCollection1(LoadCollection({"ImageFon", "ImageProgressProgress", "ImageDrawBorderChecked",
                                         "ImageDrawBorderUnChecked"})),
      ImageFon(cxImageCollection1.Item(0)),
      ImageProgressProgress(cxImageCollection1.Item(1)),
      ImageDrawBorderChecked(cxImageCollection1.Item(2)),
      ImageDrawBorderUnChecked(cxImageCollection1.Item(3)),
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
      ImageCollectionDiscFonItem9(ImageCollectionDiscFon.Item(8)),
      ImageListDisc(LoadList("ImageListDisc", 16, 16)),
      ImageListPopup(LoadList("ImageListPopup", 16, 16)),
      ImageListSettings(LoadList("ImageListSettings", 32, 32)),
      ImageProgressPanel(LoadPicture("ImageProgressPanel")),
      ImageStopScanFace(LoadPicture("ImageButtonFace")),
      ImageSettingsPanel(LoadPicture("ImageSettingsPanel")),
      ImageValueBox(LoadPicture("ImageValueBox")),
      ImageSaveFace(LoadPicture("ImageButtonFace")),
      ImageSliderTrackDone(LoadPicture("ImageSliderTrackDone")),
      ImageSliderTrackRest(LoadPicture("ImageSliderTrackRest")),
      ImageSliderThumb(LoadPicture("ImageSliderThumb")) {}
