#pragma once
// What the main window tells assistive technology: every control's name
// and description, and the interfaces of the program's own controls.

#include <QString>

class QWidget;

namespace app {

// Makes Qt's accessibility use the chart's and the controls' own
// interfaces; the main window calls it before it makes any control.
void InstallAccessibility();

// The name a screen reader speaks for Control and the longer description
// it offers (a button's hint text).
void SetAccessibleText(QWidget *Control, const QString &Name, const QString &Description);

} // namespace app
