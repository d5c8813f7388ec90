/*
 * Draws each window button as a row of cells, one per tone, and joins them left to right with
 * Strip, so a loop's order fixes each cell's index. Spheres come from SphereCell via PaintSphere,
 * and the minimise and close tabs from LensCell via PaintFace, all on NewCanvas canvases at the
 * current picture scale. SettingsStrip also reads the background picture through AtScale
 * rectangles, so that picture must be drawn at the same scale.
 */
#include "Buttons.h"

#include "controls/WindowLayout.h"
#include "Paint.h"
#include "Symbols.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr TTone Normal = TTone::Normal, Hot = TTone::Hot, Pressed = TTone::Pressed, Disabled = TTone::Disabled;

QImage SphereCell(int Size, const QPainterPath &Symbol, TTone Tone, TSphereKind Kind) {
    QImage cell = NewCanvas(Size, Size);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the sphere's 1-pixel rim on pixel centres inside the cell: for
    // Size 50 the box runs from 0.5 to 49.5.
    PaintSphere(p, QRectF(0.5, 0.5, Size - 1, Size - 1), Symbol, Tone, Kind);
    return cell;
}

// The symbol area of a sphere: the middle 60 percent of the cell.
QRectF SymbolArea(int Size) {
    // Size 50 gives a 30-pixel square from 10 to 40.
    const qreal side = Size * 0.6;
    return QRectF((Size - side) / 2, (Size - side) / 2, side, side);
}

QImage LensCell(const QPainterPath &SymbolDesign, TTone Tone) {
    QImage cell = NewCanvas(53, 24);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    // Two circular arcs meeting at the left and right tips.
    const QRectF lens(1, 1.5, 51, 21);
    const qreal a = lens.width() / 2, b = lens.height() / 2;
    // Radius of a circle through both tips and one apex: a = 25.5 and b = 10.5 give r = 760.5 /
    // 21, about 36.2, and the two circles overlap in the lens.
    const qreal r = (a * a + b * b) / (2 * b);
    QPainterPath upper, lower;
    upper.addEllipse(QPointF(lens.center().x(), lens.top() + r), r, r);
    lower.addEllipse(QPointF(lens.center().x(), lens.bottom() - r), r, r);
    const QPainterPath shape = upper.intersected(lower);

    // Hot lifts every grey by 30 and pressed lowers it by 22, so the normal top (108, 108, 113)
    // becomes (138, 138, 143) when hot.
    const int lift = Tone == Hot ? 30 : Tone == Pressed ? -22 : 0;
    const auto grey = [lift](int v) { return QColor(v + lift, v + lift, v + lift + 5); };
    PaintFace(p, shape, grey(108), grey(56), QColor(20, 20, 23));
    const QColor symbol = Tone == Hot       ? QColor(255, 255, 255)
                          : Tone == Pressed ? QColor(186, 187, 191)
                                            : QColor(224, 225, 228);
    const QRectF area(lens.center().x() - 10, lens.center().y() - 10, 20, 20);
    PaintSymbol(p, FitDesign(SymbolDesign, area), symbol, true);
    return cell;
}

} // namespace

QImage MinimizeCloseStrip() {
    QList<QImage> cells;
    for (const QPainterPath &symbol : {Symbols::Dash(), Symbols::Cross()})
        for (TTone tone : {Normal, Hot, Pressed}) cells << LensCell(symbol, tone);
    return Strip(cells);
}

QImage RecycleBinStrip() {
    const QPainterPath symbol = FitDesign(Symbols::RecycleBin(), SymbolArea(68));
    QList<QImage> cells;
    for (TTone tone : {Normal, Hot, Pressed}) cells << SphereCell(68, symbol, tone, TSphereKind::Grey);
    return Strip(cells);
}

QImage RightMenuStrip() {
    const QRectF area = SymbolArea(50);
    const QPainterPath www = TextPath(QStringLiteral("WWW"), 17, true, QRectF(8, 17.5, 34, 15));
    struct TSet {
        QPainterPath Symbol;
        bool CanDisable;
    };
    const TSet sets[] = {
        {FitDesign(Symbols::ArrowLeft(), area), true},
        {FitDesign(Symbols::ArrowRight(), area), true},
        {FitDesign(Symbols::ArrowTurningUp(), area), true},
        {FitDesign(Symbols::ArrowsOverBar(), area), false},
        {www, false},
        {FitDesign(Symbols::OpenFolder(), area), false},
        {FitDesign(Symbols::CircularArrow(), area), false},
    };
    QList<QImage> cells;
    for (const TSet &set : sets) {
        // Only the three arrows gain a disabled cell: 3 x 4 + 4 x 3 makes the 24 cells.
        for (TTone tone : {Normal, Hot, Pressed}) cells << SphereCell(50, set.Symbol, tone, TSphereKind::Grey);
        if (set.CanDisable) cells << SphereCell(50, set.Symbol, Disabled, TSphereKind::Grey);
    }
    return Strip(cells);
}

QImage SettingsStrip(const QImage &Background) {
    const int size = 32;
    const QPoint at = Layout::Settings.topLeft() +
                      QPoint((Layout::Settings.width() - size) / 2, (Layout::Settings.height() - size) / 2);
    const QImage under =
        Background.copy(AtScale(QRect(at, QSize(size, size)))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPainterPath symbol = FitDesign(Symbols::Gear(), SymbolArea(size).adjusted(-1.5, -1.5, 1.5, 1.5));
    QList<QImage> cells;
    for (TTone tone : {Normal, Hot, Pressed}) {
        const QImage sphere = SphereCell(size, symbol, tone, TSphereKind::Dark);
        QImage blended = under;
        QPainter(&blended).drawImage(0, 0, sphere);
        QImage cell = NewCanvas(size, size);
        // Pixels the sphere covers at least half take the blended colour made opaque; the rest
        // stay clear, so the cell's alpha is only 0 or 255.
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if (qAlpha(sphere.pixel(x, y)) >= 128) cell.setPixel(x, y, blended.pixel(x, y) | 0xFF000000u);
        cells << cell;
    }
    return Strip(cells);
}
