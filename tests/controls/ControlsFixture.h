#pragma once
// Helpers for control tests: image lists whose pictures tell themselves
// apart by colour, and a shown window that takes real mouse events
// through the window system and renders into an image.

#include "chart/ImageList.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

// One solid picture per colour; the top-left pixel of each is fully
// transparent, so the background must show there.
inline chart::TImageList ColouredCells(int Width, int Height, std::initializer_list<QColor> Colours) {
    chart::TImageList list(Width, Height);
    for (const QColor &c : Colours) {
        QImage cell(Width, Height, QImage::Format_ARGB32);
        cell.fill(c);
        cell.setPixelColor(0, 0, Qt::transparent);
        list.Add(cell);
    }
    return list;
}

inline const QColor Background(20, 40, 60);

class TestWindow : public QWidget {
public:
    explicit TestWindow(QSize Size = {200, 200}) {
        resize(Size);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Background);
        setPalette(p);
    }
    // Shows the window with the pointer on its bottom-right pixel, so that
    // the first move onto a control is a real move.
    void Show() {
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        MoveTo(QPoint(width() - 1, height() - 1));
    }
    // The colour of a window pixel as the window shows now.
    QColor Pixel(QPoint P) { return grab().toImage().pixelColor(P); }
    QColor Pixel(int X, int Y) { return Pixel(QPoint(X, Y)); }

    // Mouse events as the window system delivers them; positions in window pixels.
    void MoveTo(QPoint P) { QTest::mouseMove(windowHandle(), P); }
    void Press(QPoint P, Qt::MouseButton B = Qt::LeftButton) { QTest::mousePress(windowHandle(), B, {}, P); }
    void Release(QPoint P, Qt::MouseButton B = Qt::LeftButton) { QTest::mouseRelease(windowHandle(), B, {}, P); }
    void Click(QPoint P) {
        MoveTo(P);
        Press(P);
        Release(P);
    }
};
