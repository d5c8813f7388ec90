/*
 * Maps keys pressed in the main window onto the same handlers its buttons and chart use. An event
 * filter on the form passes each key press to KeyPress, which matches the Alt, Shift+F10 and
 * Ctrl+Q chords first and then bare keys; a handled key is consumed, any other goes on to the
 * form. Button keys pass through Press, which fires OnClick only where a click could land; chart
 * keys move or click the chart's highlight and copy it into the drive's LastOverPie first.
 */
#include "app/KeyboardNavigation.h"

#include "app/UPelmoraMainForm.h"

#include <QKeyEvent>

using namespace controls;
using namespace chart;
using namespace scan;

namespace app {

TKeyboardNavigation::TKeyboardNavigation(TPelmoraMainForm &Form) : QObject(&Form), FForm(Form) {
    Form.installEventFilter(this);
}

bool TKeyboardNavigation::eventFilter(QObject *Watched, QEvent *Event) {
    // Only the form's own key presses; events for its children or of any other type pass
    // untouched.
    if (Watched != &FForm || Event->type() != QEvent::KeyPress) return false;
    return KeyPress(static_cast<const QKeyEvent &>(*Event));
}

bool TKeyboardNavigation::KeyPress(const QKeyEvent &Key) {
    // The keypad's arrows and Enter count as the others.
    const Qt::KeyboardModifiers mods = Key.modifiers() & ~Qt::KeypadModifier;
    const int key = Key.key();
    if (mods == Qt::AltModifier) {
        switch (key) {
        case Qt::Key_Left: Press(FForm.ImagePanelPrev); return true;
        case Qt::Key_Right: Press(FForm.ImagePanelNext); return true;
        case Qt::Key_Up: Press(FForm.ImagePanelBack); return true;
        // Qt's codes for A to Z are the capital letters themselves, so QChar(key) is the letter;
        // false when no drive button has it, and the key goes on.
        default: return key >= Qt::Key_A && key <= Qt::Key_Z && PressDrive(QChar(key));
        }
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_F10) {
        OpenContextMenu();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_Q) {
        Press(FForm.ImagePanelClose);
        return true;
    }
    // Any other chord, such as Ctrl+arrow or Shift+letter, is not the window's.
    if (mods != Qt::NoModifier) return false;
    switch (key) {
    case Qt::Key_Right: MoveHighlight(TRingStep::Next); return true;
    case Qt::Key_Left: MoveHighlight(TRingStep::Previous); return true;
    case Qt::Key_Up: MoveHighlight(TRingStep::Outward); return true;
    case Qt::Key_Down: MoveHighlight(TRingStep::Inward); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: ClickHighlight(); return true;
    case Qt::Key_Backspace: Press(FForm.ImagePanelBack); return true;
    case Qt::Key_F5: Press(FForm.ImagePanelRescan); return true;
    case Qt::Key_Menu: OpenContextMenu(); return true;
    case Qt::Key_Escape:
        // Escape is consumed even when the settings panel is already closed.
        if (FForm.SettingsPanelOpen()) FForm.CloseSettingsPanel();
        return true;
    default: return false;
    }
}

void TKeyboardNavigation::Press(TImagePanel *Button) {
    // A disabled, hidden or unwired button ignores the key, as it would a click.
    if (Button && Button->isEnabled() && Button->isVisibleTo(&FForm) && Button->OnClick) Button->OnClick();
}

bool TKeyboardNavigation::PressDrive(QChar Letter) {
    for (TImagePanelDisc *button : FForm.DiscControls->DiscPanels)
        if (button && button->Caption().startsWith(Letter)) {
            Press(button);
            return true;
        }
    return false;
}

bool TKeyboardNavigation::ChartAnswers() const {
    // The progress panel, an open settings panel or no selected drive mutes every chart key.
    return FForm.GDIChart->isVisibleTo(&FForm) && !FForm.ProgressPanel->isVisibleTo(&FForm) &&
           !FForm.SettingsPanelOpen() && FForm.DiscControls->SelectedDisc();
}

void TKeyboardNavigation::MoveHighlight(TRingStep Step) {
    if (!ChartAnswers()) return;
    TGDIChart &chart = *FForm.GDIChart;
    const TPieParam *target = StepFrom(chart, chart.Highlight(), Step);
    // No segment in that direction leaves the outline where it is.
    if (!target) return;
    chart.SetHighlight(target);
    // The hint opens 16 by 20 pixels below and to the right of the segment's middle, in screen
    // coordinates.
    FForm.ShowPieHint(target->Link, -1, chart.mapToGlobal(chart.PieMiddle(*target)) + QPoint(16, 20));
}

void TKeyboardNavigation::ClickHighlight() {
    const TPieParam *pie = FForm.GDIChart->Highlight();
    if (!ChartAnswers() || !pie) return;
    // GDIChartClick reads LastOverPie, so the outlined segment is copied there first.
    FForm.DiscControls->SelectedDisc()->LastOverPie = pie->Link;
    FForm.GDIChartClick();
}

// The menu acts on what the outline shows, and opens where it is.
void TKeyboardNavigation::OpenContextMenu() {
    TGDIChart &chart = *FForm.GDIChart;
    TDisc *disc = FForm.DiscControls->SelectedDisc();
    if (!chart.isVisibleTo(&FForm) || !disc || !chart.OnContextPopup) return;
    const TPieParam *pie = chart.Highlight();
    // With nothing outlined, LastOverPie is cleared, which disables Remove, and the menu opens at
    // the chart's centre.
    disc->LastOverPie = pie ? pie->Link : nullptr;
    chart.OnContextPopup(pie ? chart.PieMiddle(*pie) : chart.rect().center());
}

} // namespace app
