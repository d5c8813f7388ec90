#pragma once
// The main window's keys. Each does what a click somewhere does: Alt and a
// drive's letter clicks that drive's button; the arrows move the chart's
// outline from segment to segment (the hint follows, as for the pointer),
// Return clicks the outlined segment and the Menu key opens its context
// menu; Alt+arrows and Backspace are Back, Forward and Parent, F5 Rescan,
// Escape closes the settings panel, Ctrl+Q the window. No key removes
// anything by itself.

#include "chart/RingSteps.h"

#include <QObject>

class QKeyEvent;
namespace controls {
class TImagePanel;
}

namespace app {

class TPelmoraMainForm;

class TKeyboardNavigation : public QObject {
public:
    // Watches the keys that reach Form, whose child it becomes.
    explicit TKeyboardNavigation(TPelmoraMainForm &Form);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // False for a key that is none of the window's.
    bool KeyPress(const QKeyEvent &Key);
    // A click on Button, when a click could reach it.
    void Press(controls::TImagePanel *Button);
    bool PressDrive(QChar Letter);
    // The chart is shown and no panel covers it.
    bool ChartAnswers() const;
    void MoveHighlight(chart::TRingStep Step);
    void ClickHighlight();
    void OpenContextMenu();

    TPelmoraMainForm &FForm;
};

} // namespace app
