#pragma once
// The ring chart control: owns the segments the layout puts into it, draws
// them once per view into a cached image, paints by copying that image, is
// clipped to its inscribed circle, and reports the segment under the mouse.

#include "chart/ImageList.h"
#include "chart/PieIndex.h"
#include "chart/PieParam.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

class QPainter;

namespace chart {

// The hover report: the element of the ring segment under the pointer, or
// none; Size is the used bytes over the used-space pie, the free bytes
// negated over the free-space pie, and -1 otherwise.
using TMouseOverPieEvent = std::function<void(scan::TDiscElement *Link, int64_t Size)>;

class TGDIChart : public QWidget {
public:
    // What lies under a point: a ring segment (Pie, with its Link) or, with
    // no Pie, the Size the hover report gives for that place.
    struct THit {
        TPieParam *Pie = nullptr;
        int64_t Size = -1;
    };

    explicit TGDIChart(QWidget *AOwner = nullptr);
    ~TGDIChart() override;

    // Between the two calls the chart neither renders nor answers the mouse;
    // EndUpdate renders the new view into the cache and repaints at once.
    void BeginUpdate();
    void EndUpdate();
    // Releases every ring segment and the centre pies' paths.
    void ClearPieList();

    // The centre pies and the ring lists; change them only between
    // BeginUpdate and EndUpdate, which makes their paths and search index.
    TPieParam &PieFull() { return FPieFull; }
    TPieParam &PieEmpty() { return FPieEmpty; }
    // Ring 1 to 5.
    TPieList &PieList(int Ring);
    TCenterInfo &CenterInfo() { return FCenterInfo; }

    // The two pictures under the caption, drawn when their index is above 0
    // and below the image list's count.
    int ImageIndex1() const { return FImageIndex1; }
    void SetImageIndex1(int Value) { FImageIndex1 = Value; }
    int ImageIndex2() const { return FImageIndex2; }
    void SetImageIndex2(int Value) { FImageIndex2 = Value; }
    const TImageList *ImageList() const { return FImageList; }
    void SetImageList(const TImageList *Value) { FImageList = Value; } // not owned

    // The segment or centre pie at client point (X, Y), as the hover report
    // sees it; searches the rings from the outermost inwards so that an inner
    // ring wins, and within a ring takes the first segment in list order.
    THit PieAt(int X, int Y) const;
    // The search PieAt speeds up, testing every ring segment: ring 5 to ring
    // 1, the first hit in list order, a later ring's hit replacing an earlier
    // one. PieAt's segment always equals this one; tests and the benchmark
    // compare the two.
    TPieParam *PlainPieSearch(int X, int Y) const;

    // The cached image of the current view (empty before the first render).
    const QImage &Image() const { return Fbmp; }

    // The outlined ring segment, shared by the pointer and the keyboard;
    // none after a view change. Setting it repaints and tells assistive
    // technology the new value.
    const TPieParam *Highlight() const { return FHighlight; }
    void SetHighlight(const TPieParam *Pie);
    // The middle of a segment's area, in client pixels: where the keyboard
    // puts the hint and the context menu.
    QPoint PieMiddle(const TPieParam &Pie) const;
    // What assistive technology reads as the chart's value: the outlined
    // segment's name, folder and file counts and size (ChartAccessible.cpp).
    QString AccessibleValue() const;

    // Event slots; assigning one replaces what was there.
    TMouseOverPieEvent OnMouseOverPie;
    std::function<void()> OnClick;
    std::function<void(QPoint MousePos)> OnContextPopup;
    std::function<void()> OnMouseLeave;

protected:
    void Paint(QPainter &Canvas);
    void MouseMove(int X, int Y);

    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    enum class TPieKind { Pie, Ring };

    // Drawing steps (ChartDrawing.cpp).
    QPointF Center() const;
    QPointF PointAt(double Angle, double Radius) const;
    QRectF CircleRect(double Radius) const;
    QPainterPath MakePiePath(float Radius, float StartAngle, float SweepAngle) const;
    QPainterPath MakeRingPath(const TPieParam &Pie) const;
    void DrawPie(QPainter &Graphics, TPieParam &Pie, TPieKind Kind);
    void DrawRings(QPainter &Graphics);
    void DrawCenter(QPainter &Graphics);
    void DrawPictures(QPainter &Canvas);
    void DrawHighlight(QPainter &Graphics, const TPieParam &Pie) const;
    void Render();

    void AnnounceValue() const; // ChartAccessible.cpp
    void ApplyRoundRegion();
    void ChartResize();
    static bool HitTest(const TPieParam *Pie, int X, int Y);

    bool DoUpdate = false;
    TPieParam FPieEmpty;
    TPieParam FPieFull;
    QImage Fbmp;
    TCenterInfo FCenterInfo;
    int FImageIndex2 = -1;
    int FImageIndex1 = -1;
    const TImageList *FImageList = nullptr;
    std::array<TPieList, 5> FRings; // ring 1 first

    TPieIndex FPieIndex;                   // over the ring paths of the last render
    const TPieParam *FHighlight = nullptr; // the outlined segment under the mouse
    bool FPressed = false;                 // the left button went down on the chart
};

} // namespace chart
