// The main window's side of scanning: drive clicks, the progress panel,
// Stop Scan, the end of a scan, and stopping every scan on close.
#include "app/ImportedDrive.h"
#include "app/UPelmoraMainForm.h"

#include "controls/UHintForm.h"

using namespace controls;
using namespace scan;

namespace app {

void TPelmoraMainForm::DiscClick(int SelectedIndex) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc) return;
    if (disc->DoScan())
        DiscStartProgress(SelectedIndex); // bring its progress back
    else if (disc->DiscElements()->Count() == 0)
        disc->Rescan();
    else
        DiscEndProgress(SelectedIndex); // its last view
}

void TPelmoraMainForm::OpenDrive(QChar Letter) {
    for (TImagePanelDisc *panel : DiscControls->DiscPanels)
        if (panel && panel->Slot() >= 0 && panel->Caption().at(0) == Letter) {
            DiscControls->OnImagePanelDiscClick(panel);
            return;
        }
}

void TPelmoraMainForm::DrivesChanged() {
    DiscControls->Refresh([this] {
        // The selected drive went: nothing may show its tree any more, and
        // the window goes back to how it starts.
        HintForm->hide();
        GDIChart->ClearPieList();
        GDIChart->hide();
        ProgressPanel->hide();
        ImagePanelRescan->hide();
        ImagePanelOpen->hide();
        for (TImagePanel *b : {ImagePanelPrev, ImagePanelNext, ImagePanelBack}) b->SetEnabled(false);
    });
}

void TPelmoraMainForm::DiscStartProgress(int DiscIndex) {
    if (DiscIndex != DiscControls->SelectedIndex()) return;
    GDIChart->hide();
    // A full scan frees the tree the chart may show; the view is built anew at the end.
    GDIChart->ClearPieList();
    ProgressPanel->show();
    for (TImagePanel *b : {ImagePanelPrev, ImagePanelNext, ImagePanelBack}) b->SetEnabled(false);
}

void TPelmoraMainForm::ShowSelectedProgress() {
    const TDisc *disc = DiscControls->SelectedDisc();
    if (!disc) return;
    if (const auto progress = disc->ScanProgress())
        DiscProgress(DiscControls->SelectedIndex(), progress->Percent, progress->Directory);
}

void TPelmoraMainForm::DiscProgress(int DiscIndex, double Percent, const QString &Directory) {
    if (!ProgressPanel->isVisible() || !DiscControls->SelectedDisc() || DiscIndex != DiscControls->SelectedIndex() ||
        Percent > 100)
        return;
    ProgressPanel->ShowProgress(Percent, Directory);
}

void TPelmoraMainForm::DiscEndProgress(int DiscIndex) {
    if (DiscIndex != DiscControls->SelectedIndex()) return; // shown when its button is clicked next
    TDisc *disc = DiscControls->SelectedDisc();
    ProgressPanel->hide();
    if (!SettingsPanelOpen()) GDIChart->show(); // the settings panel shows it when it closes
    ShowCurrentView(*disc);
    ReportImportError(this, *disc);
    DiscControls->SetEnable(true);
    ImagePanelRescan->show();
    ImagePanelOpen->show();
}

void TPelmoraMainForm::StopAllScansAndWait() {
    DiscControls->StopAllScan();
    // Each worker stops before its next folder; its completion steps run now,
    // before anything that could still reach the slots is torn down.
    for (const auto &disc : DiscControls->Discs)
        if (disc) disc->WaitForScan();
}

} // namespace app
