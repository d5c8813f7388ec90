#include "Accessibility.h"

#include <AccessibleControls.h>
#include <ChartAccessible.h>

#include <QWidget>

void InstallAccessibility() {
    InstallChartAccessible();
    InstallAccessibleControls();
}

void SetAccessibleText(QWidget *Control, const QString &Name, const QString &Description) {
    Control->setAccessibleName(Name);
    Control->setAccessibleDescription(Description);
}
