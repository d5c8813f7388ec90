#pragma once
// Helpers for chart tests: element trees built in memory (on drive Z), a
// 550-pixel chart with a view built on it, pixel reading by angle
// and radius, and a scope that restores the look settings.

#include <Fixture.h>
#include "scan/UDiscElementList.h"
#include "chart/UGDIChart.h"

#include <QColor>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

class TTree {
public:
    // A folder under Parent (or at the top when Parent is null).
    scan::TDiscElement *Folder(scan::TDiscElement *Parent, const QString &Name = QStringLiteral("d")) {
        return Add(Parent, new (Name) scan::TDiscElement(Parent, u'Z', Name, scan::detDirectory));
    }
    // A file of Size bytes; its size flows into every folder above it.
    scan::TDiscElement *File(scan::TDiscElement *Parent, int64_t Size, const QString &Name = QStringLiteral("f")) {
        return Add(Parent, new (Name) scan::TDiscElement(Parent, u'Z', Name, scan::detFile, Size));
    }
    const scan::TDiscElementList &Top() const { return FTop; }

private:
    scan::TDiscElement *Add(scan::TDiscElement *Parent, scan::TDiscElement *Element) {
        (Parent ? *Parent->SubElements() : FTop).Add(Element);
        return Element;
    }

    scan::TDiscElementList FTop;
};

// Restores the look settings and the palette built from them.
struct LookSettingsScope {
    chart::TLookSettings Saved = chart::LookSettings;
    ~LookSettingsScope() {
        chart::LookSettings = Saved;
        chart::ChartColors.Rebuild();
    }
};

// A chart in a shown window, as the main window holds it (a hidden widget
// hears of its size only when shown).
inline std::unique_ptr<chart::TGDIChart> MakeChart(int Size = 550) {
    static QWidget *const window = [] {
        auto *w = new QWidget; // lives until the process ends
        w->resize(800, 800);
        w->show();
        return w;
    }();
    auto chart = std::make_unique<chart::TGDIChart>(window);
    chart->resize(Size, Size);
    chart->show();
    return chart;
}

// A view as the main window builds one: clear, lay out, render.
inline void ShowView(chart::TGDIChart &Chart, const scan::TDiscElementList &List, int64_t Total) {
    Chart.BeginUpdate();
    Chart.ClearPieList();
    chart::BuildRings(Chart, List, Total);
    Chart.EndUpdate();
}

// Sets a centre pie as the views do.
inline void SetPie(chart::TPieParam &Pie, float Start, float Sweep, chart::TARGB Color, float Radius = 100) {
    Pie.Radius = Radius;
    Pie.StartAngle = Start;
    Pie.SweepAngle = Sweep;
    Pie.Color = Color;
}

inline QPoint PointAt(const QImage &Image, double Angle, double Radius) {
    const double a = Angle * std::numbers::pi / 180;
    return QPoint(int(std::floor(Image.width() / 2.0 + Radius * std::cos(a))),
                  int(std::floor(Image.height() / 2.0 + Radius * std::sin(a))));
}

inline QRgb PixelAt(const QImage &Image, double Angle, double Radius) {
    return Image.pixel(PointAt(Image, Angle, Radius));
}

// What a colour with alpha looks like over opaque white.
inline QRgb OverWhite(chart::TARGB Color) {
    const int a = int(Color >> 24);
    const auto mix = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(Color)), mix(qGreen(Color)), mix(qBlue(Color)));
}

inline ::testing::AssertionResult ColorNear(QRgb Actual, QRgb Expected, int Tolerance = 2) {
    const int d = std::max({std::abs(qRed(Actual) - qRed(Expected)), std::abs(qGreen(Actual) - qGreen(Expected)),
                            std::abs(qBlue(Actual) - qBlue(Expected))});
    if (d <= Tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(Actual).name().toStdString() << " is not near "
                                         << QColor(Expected).name().toStdString();
}
