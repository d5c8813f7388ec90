/*
 * Connects the ring chart to Qt accessibility. The factory gives chart widgets a QAccessibleWidget
 * in the Chart role, whose Value text describes the highlighted segment. AnnounceValue sends that
 * same text as a value-change event. InstallChartAccessible registers the factory only once.
 */
#include "chart/ChartAccessible.h"

#include "chart/FormatSize.h"
#include "chart/GDIChart.h"

#include "scan/DiscElement.h"

#include <QAccessibleWidget>

using namespace scan;

namespace chart {

namespace {

class TChartAccessible : public QAccessibleWidget {
public:
    explicit TChartAccessible(TGDIChart *Chart) : QAccessibleWidget(Chart, QAccessible::Chart) {}

    QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Value) return static_cast<const TGDIChart *>(widget())->AccessibleValue();
        return QAccessibleWidget::text(Kind);
    }
};

QAccessibleInterface *chartFactory(const QString &, QObject *Object) {
    // The chart has no meta-object of its own; Qt asks by its base's name.
    if (auto *chart = dynamic_cast<TGDIChart *>(Object)) return new TChartAccessible(chart);
    // Any other object gets nullptr, leaving Qt to its own interfaces.
    return nullptr;
}

} // namespace

void InstallChartAccessible() {
    // A function-local static is initialised once even under concurrent calls; the comma operator
    // turns the void call into a value to store.
    static const bool installed = (QAccessible::installFactory(chartFactory), true);
    (void)installed;
}

QString TGDIChart::AccessibleValue() const {
    // No highlight, or a highlight without a Link, gives an empty value.
    if (!FHighlight || !FHighlight->Link) return QString();
    const TDiscElement &e = *FHighlight->Link;
    return QStringLiteral("%1, %2 folders, %3 files, %4")
        .arg(e.ElementName())
        .arg(e.SubDirectoryCount())
        .arg(e.SubFileCount())
        .arg(FormatSize(e.Size()));
}

void TGDIChart::AnnounceValue() const {
    // The event constructor takes a non-const object, hence the cast.
    QAccessibleValueChangeEvent event(const_cast<TGDIChart *>(this), AccessibleValue());
    QAccessible::updateAccessibility(&event);
}

} // namespace chart
