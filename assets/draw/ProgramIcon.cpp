#include "ProgramIcon.h"

#include "Background.h"
#include "Paint.h"

#include <QPainter>

QImage ProgramIcon(int Size) {
    QImage icon = NewCanvas(Size, Size);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // The badge is 84 pixels across; a pixel's margin keeps its rim whole.
    constexpr qreal badge = 43;
    p.translate(Size / 2.0, Size / 2.0);
    p.scale(Size / (2 * badge + 1), Size / (2 * badge + 1));
    PaintBadge(p, QPointF(0, 0));
    return icon;
}
