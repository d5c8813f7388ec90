// Moving through a drive's folder tree on the chart: zoom, Back, Forward,
// Parent, Rescan and Open. The history belongs to each drive slot.
#include "app/ImportedDrive.h"
#include "app/UPelmoraMainForm.h"

#include "platform/Shell.h"

using namespace scan;

namespace app {

namespace {
// The slot's new centre; what was highlighted belonged to the view before.
void showNewCentre(TPelmoraMainForm &Form, TDisc &Disc) {
    Form.ShowCurrentView(Disc);
    Disc.LastOverPie = nullptr;
}
} // namespace

void TPelmoraMainForm::GDIChartClick() {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || !disc->LastOverPie || !disc->LastOverPie->SubElements()) return;
    disc->History.Enter(disc->LastOverPie);
    showNewCentre(*this, *disc);
}

void TPelmoraMainForm::StepThroughHistory(bool (TNavigationHistory::*Step)()) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc) return;
    if ((disc->History.*Step)()) showNewCentre(*this, *disc);
    UpdateHistoryButtons(*disc);
}

void TPelmoraMainForm::ImagePanelPrevClick() { StepThroughHistory(&TNavigationHistory::Back); }

void TPelmoraMainForm::ImagePanelNextClick() { StepThroughHistory(&TNavigationHistory::Forward); }

void TPelmoraMainForm::ImagePanelBackClick() {
    TDisc *disc = DiscControls->SelectedDisc();
    if (disc && disc->History.Up()) showNewCentre(*this, *disc);
}

// A centre reached through history may be a folder that a later rescan
// replaced: the rescan goes to the live folder at the same path (which then
// becomes the centre), so the live tree's figures keep adding up; when that
// folder is gone, the whole drive is scanned again.
void TPelmoraMainForm::ImagePanelRescanClick() {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || disc->DoScan()) return;
    TNavigationHistory &history = disc->History;
    if (history.Current() && ExplainImportedScan(this, *disc, QStringLiteral("rescan in one folder"))) return;
    history.ReplaceCurrent(disc->LiveElement(history.Current()));
    disc->Rescan(history.Current());
}

void TPelmoraMainForm::ImagePanelOpenClick() {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || ExplainImportedScan(this, *disc, QStringLiteral("open"))) return;
    const TDiscElement *centre = disc->History.Current();
    const QString path = centre ? centre->FullPath() : QString(disc->Disc()) + QStringLiteral(":\\");
    platform::ShellExecute(nullptr, QString(), path, QString(), QString(), platform::SW_SHOWNORMAL);
}

} // namespace app
