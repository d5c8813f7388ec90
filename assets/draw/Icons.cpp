/*
 * Draws 16 x 16 icons and joins them into strips with Strip, whose argument order fixes each
 * icon's index. Icon supplies an antialiased transparent canvas at the picture scale and runs a
 * drawing function on it; the drive icons are built from primitives, while each popup icon is a
 * Symbols design fitted to the canvas and filled through Fill.
 */
#include "Icons.h"

#include "Paint.h"
#include "Symbols.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>

#include <functional>

namespace {

// A filled shape with a top-lit gradient and a thin dark outline.
void Fill(QPainter &P, const QPainterPath &Shape, const QColor &Top, const QColor &Bottom, const QColor &Outline) {
    const QRectF box = Shape.boundingRect();
    // A vertical gradient across the shape's box, Top at its upper edge and Bottom at its lower.
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, Top);
    g.setColorAt(1, Bottom);
    P.setBrush(g);
    P.setPen(QPen(Outline, 1.0));
    P.drawPath(Shape);
}

QPainterPath Rounded(const QRectF &Box, qreal Radius) {
    QPainterPath path;
    path.addRoundedRect(Box, Radius, Radius);
    return path;
}

QImage Icon(const std::function<void(QPainter &)> &Draw) {
    QImage icon = NewCanvas(16, 16);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p);
    return icon;
}

QImage FixedDisk() {
    return Icon([](QPainter &p) {
        Fill(p, Rounded(QRectF(1.5, 3.5, 13, 9), 1.5), {236, 238, 242}, {146, 150, 158}, {50, 53, 60});
        p.setPen(QPen(QColor(90, 94, 102), 1.0));
        p.drawLine(QPointF(2.5, 9.5), QPointF(13.5, 9.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 215, 90));
        p.drawEllipse(QPointF(11.5, 11), 1.1, 1.1);
    });
}

QImage RemovableDrive() {
    return Icon([](QPainter &p) {
        Fill(p, Rounded(QRectF(10.5, 5.5, 4.5, 5), 0.5), {244, 244, 246}, {160, 162, 168}, {84, 86, 92});
        // The pale tab is drawn first so the blue body covers its left edge; the dark bars then
        // sit on the uncovered part.
        Fill(p, Rounded(QRectF(1.5, 4.5, 9.5, 7), 1.5), {110, 156, 226}, {34, 74, 146}, {22, 40, 84});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 190));
        p.drawRect(QRectF(3.5, 6.5, 4, 1.5));
        p.setBrush(QColor(70, 72, 78));
        p.drawRect(QRectF(12.5, 6.8, 1.2, 1));
        p.drawRect(QRectF(12.5, 8.4, 1.2, 1));
    });
}

QImage OpticalDisc() {
    return Icon([](QPainter &p) {
        const QPointF c(8, 8);
        // The colours sweep around the centre from a start angle of 30 degrees; the first and last
        // stops match, so the sweep has no seam.
        QConicalGradient sheen(c, 30);
        sheen.setColorAt(0.0, QColor(228, 230, 236));
        sheen.setColorAt(0.15, QColor(190, 226, 240));
        sheen.setColorAt(0.3, QColor(250, 250, 252));
        sheen.setColorAt(0.45, QColor(240, 214, 232));
        sheen.setColorAt(0.6, QColor(196, 198, 206));
        sheen.setColorAt(0.75, QColor(246, 236, 196));
        sheen.setColorAt(0.9, QColor(250, 250, 252));
        sheen.setColorAt(1.0, QColor(228, 230, 236));
        p.setBrush(sheen);
        p.setPen(QPen(QColor(96, 98, 106), 1.0));
        p.drawEllipse(c, 6.8, 6.8);
        p.setBrush(QColor(176, 178, 186));
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 2.6, 2.6);
        // Clear mode erases whatever it covers, cutting the centre hole through to transparency
        // rather than painting it black.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setBrush(Qt::black);
        p.drawEllipse(c, 1.3, 1.3);
    });
}

QImage PopupIcon(const QPainterPath &Design, const QColor &Top, const QColor &Bottom, const QColor &Outline) {
    // Designs map into a 15-pixel square from 0.5, so the 1-pixel outline's half-width stays on
    // the 16-pixel canvas.
    return Icon([&](QPainter &p) { Fill(p, FitDesign(Design, QRectF(0.5, 0.5, 15, 15)), Top, Bottom, Outline); });
}

} // namespace

QImage DiscKindStrip() { return Strip({FixedDisk(), RemovableDrive(), OpticalDisc()}); }

QImage PopupStrip() {
    return Strip({PopupIcon(Symbols::CircularArrow(), {96, 196, 104}, {32, 128, 52}, {20, 82, 34}),
                  PopupIcon(Symbols::OpenFolder(), {252, 220, 120}, {226, 166, 44}, {146, 100, 18}),
                  PopupIcon(Symbols::RecycleBin(), {176, 186, 200}, {104, 114, 130}, {52, 58, 70}),
                  PopupIcon(Symbols::Cross(), {236, 84, 70}, {176, 28, 22}, {112, 14, 10})});
}
