/*
 * Derives the main window's outline from its face picture and keeps a few window rules that can be
 * checked without a window. RegionFromPicture first reduces a high-ratio picture to one pixel per
 * window pixel with KeyPerWindowPixel. It then subtracts every key-coloured run from the picture's
 * rectangle. PictureInsideOutline uses that region to blank everything outside it. The caption,
 * percent and first-position helpers are plain functions of their arguments.
 */
#include "app/WindowShape.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace app {

namespace {

// A picture for a higher device pixel ratio as one pixel per window pixel:
// key-coloured wherever any of its device pixels is, so that a mask in
// window pixels never shows the key colour.
QImage KeyPerWindowPixel(const QImage &Picture) {
    // A fractional ratio rounds, so 1.5 is treated as 2.
    const int ratio = qRound(Picture.devicePixelRatio());
    const QImage img = Picture.convertToFormat(QImage::Format_RGB32);
    if (ratio <= 1) return img;
    const QRgb key = img.pixel(0, 0);
    // Integer division drops any leftover device rows or columns that do not fill a whole block.
    QImage out(img.width() / ratio, img.height() / ratio, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // A window pixel takes its block's top-left colour, but becomes the key if any device
            // pixel in the block matches it in red, green and blue. At ratio 2, window pixel (3,
            // 4) checks device pixels (6..7, 8..9).
            QRgb c = img.pixel(x * ratio, y * ratio);
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx)
                    if ((img.pixel(x * ratio + dx, y * ratio + dy) & 0xFFFFFF) == (key & 0xFFFFFF)) c = key;
            out.setPixel(x, y, c);
        }
    return out;
}

} // namespace

QRegion RegionFromPicture(const QImage &Picture) {
    const QImage img = KeyPerWindowPixel(Picture);
    const int w = img.width(), h = img.height();
    if (w == 0 || h == 0) return {};
    const QRgb key = img.pixel(0, 0) & 0xFFFFFF;
    // The last row and column lie outside whatever their colour.
    QRegion region(0, 0, w - 1, h - 1);
    QRegion runs;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        // Each row is split into runs of key colour, one 1-pixel-high rectangle per run: a row of
        // non-key, key, key, key, non-key gives the rectangle at x 1, width 3.
        for (int x = 0; x < w;) {
            if ((line[x] & 0xFFFFFF) != key) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && (line[x] & 0xFFFFFF) == key) ++x;
            runs += QRect(start, y, x - start, 1);
        }
    }
    return region - runs;
}

QImage PictureInsideOutline(const QImage &Picture, const QRegion &Outline) {
    QImage out(Picture.size(), QImage::Format_ARGB32_Premultiplied);
    // Keeping the picture's ratio lets the painter work in window pixels, so the outline clips at
    // the same scale it was built in.
    out.setDevicePixelRatio(Picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setClipRegion(Outline);
    p.drawImage(0, 0, Picture);
    return out;
}

QString VersionCaption(const QString &VersionString) {
    QString v = VersionString;
    if (v.size() >= 4) v.chop(4);
    return QStringLiteral("Version ") + v;
}

QString PercentText(double Percent) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fixed one decimal, then trailing zeros and a bare separator are cut: 45.0 gives "45.0", then
    // "45.", then "45".
    QString text = locale.toString(Percent, 'f', 1);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(locale.decimalPoint())) text.chop(locale.decimalPoint().size());
    return text + QStringLiteral(" %");
}

QPoint FirstWindowPosition(const QRect &Available, const QSize &Window, const QRect &WindowButtons) {
    const QPoint centred = Available.center() - QRect(QPoint(), Window).center();
    // The min is applied before the max, so when the buttons cannot fit both edges, their near
    // edge wins. On an area 0..639 wide with buttons at x 700..740: centred x is 319 - 374 = -55.
    // min(-55, 639 - 740) gives -101, and the max keeps -101, so the buttons sit at 599..639.
    const auto fit = [](int Pos, int AreaFirst, int AreaLast, int ButtonsFirst, int ButtonsLast) {
        // Keep the buttons' far edge first: they sit at the window's top right.
        return std::max(std::min(Pos, AreaLast - ButtonsLast), AreaFirst - ButtonsFirst);
    };
    return {fit(centred.x(), Available.left(), Available.right(), WindowButtons.left(), WindowButtons.right()),
            fit(centred.y(), Available.top(), Available.bottom(), WindowButtons.top(), WindowButtons.bottom())};
}

} // namespace app
