// Moving through a drive's folder tree on the chart: zoom, Back, Forward,
// Parent, Rescan and Open. The history belongs to each drive slot.
#include "app/ImportedDrive.h"
#include "app/UPelmoraMainForm.h"

#include "platform/Shell.h"

void TPelmoraMainForm::GDIChartClick(QObject *) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || !disc->LastOverPie || !disc->LastOverPie->SubElements()) return;
    disc->UndoList.append(disc->SelectedPie);
    ShowFolderChart();
    disc->SelectedPie = disc->LastOverPie;
    disc->LastOverPie = nullptr;
}

void TPelmoraMainForm::StepThroughHistory(QList<TDiscElement *> &From, QList<TDiscElement *> &To) {
    TDisc &disc = *DiscControls->SelectedDisc();
    if (!From.isEmpty()) {
        To.append(disc.SelectedPie);
        TDiscElement *target = From.last();
        if (target) {
            disc.LastOverPie = target;
            ShowFolderChart();
        } else {
            ShowDiscChart();
        }
        disc.SelectedPie = target;
        disc.LastOverPie = nullptr;
        From.removeLast();
    }
    UpdateHistoryButtons(disc);
}

void TPelmoraMainForm::ImagePanelPrevClick(QObject *) {
    if (TDisc *disc = DiscControls->SelectedDisc()) StepThroughHistory(disc->UndoList, disc->RedoList);
}

void TPelmoraMainForm::ImagePanelNextClick(QObject *) {
    if (TDisc *disc = DiscControls->SelectedDisc()) StepThroughHistory(disc->RedoList, disc->UndoList);
}

void TPelmoraMainForm::ImagePanelBackClick(QObject *) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || !disc->SelectedPie) return;
    disc->UndoList.append(disc->SelectedPie);
    TDiscElement *parent = disc->SelectedPie->Parent();
    if (parent) {
        disc->LastOverPie = parent;
        ShowFolderChart();
    } else {
        ShowDiscChart();
    }
    disc->SelectedPie = parent;
    disc->LastOverPie = nullptr;
}

// A centre reached through history may be a folder that a later rescan
// replaced: the rescan goes to the live folder at the same path (which then
// becomes the centre), so the live tree's figures keep adding up; when that
// folder is gone, the whole drive is scanned again.
void TPelmoraMainForm::ImagePanelRescanClick(QObject *) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || disc->DoScan()) return;
    if (disc->SelectedPie && ExplainImportedScan(this, *disc, QStringLiteral("rescan in one folder"))) return;
    if (disc->SelectedPie) disc->SelectedPie = disc->LiveElement(disc->SelectedPie);
    disc->Rescan(disc->SelectedPie);
}

void TPelmoraMainForm::ImagePanelOpenClick(QObject *) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || ExplainImportedScan(this, *disc, QStringLiteral("open"))) return;
    const QString path =
        disc->SelectedPie ? disc->SelectedPie->FullPath() : QString(disc->Disc()) + QStringLiteral(":\\");
    platform::ShellExecute(nullptr, QString(), path, QString(), QString(), platform::SW_SHOWNORMAL);
}
