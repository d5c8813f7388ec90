/*
 * Installs the chart's and the controls' own accessible interfaces, and sets the name and
 * description a screen reader gives one control.
 */
#include "app/Accessibility.h"

#include "controls/AccessibleControls.h"
#include "chart/ChartAccessible.h"

#include <QWidget>

using namespace controls;
using namespace chart;

namespace app {

void InstallAccessibility() {
    InstallChartAccessible();
    InstallAccessibleControls();
}

void SetAccessibleText(QWidget *Control, const QString &Name, const QString &Description) {
    Control->setAccessibleName(Name);
    Control->setAccessibleDescription(Description);
}

} // namespace app
