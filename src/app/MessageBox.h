#pragma once
// The program's modal message box: the text and a single OK button.

#include <QString>

class QWidget;

namespace app {

// A carriage return in Text starts a new line.
void ShowMessage(QWidget *Owner, const QString &Text);

} // namespace app
