// The chart's context menu, removal of the element under the mouse, and
// the buttons that hand the Recycle Bin, the installed programs and the
// web site to the desktop.
#include "app/ImportedDrive.h"
#include "app/MessageBox.h"
#include "app/Removal.h"
#include "app/UPelmoraMainForm.h"

#include "platform/Shell.h"
#include "controls/UHintForm.h"

using namespace scan;

namespace app {

namespace {
// The product's web site, as the shell takes it: a bare host name, set at
// build time (PELMORA_WEB_SITE).
constexpr char16_t WebSiteAddress[] = PELMORA_WEB_SITE;

void shellOpen(const QString &Target) {
    platform::ShellExecute(nullptr, QString(), Target, QString(), QString(), platform::SW_SHOWNORMAL);
}
} // namespace

void TPelmoraMainForm::ConnectMenuAndShellButtons() {
    GDIChart->OnContextPopup = [this](QPoint at) { GDIChartContextPopup(at); };
    QObject::connect(RecycleAction, &QAction::triggered, this, [this] { RecycleClick(); });
    QObject::connect(RemoveAction, &QAction::triggered, this, [this] { RemoveClick(); });
    ImagePanelRecycleBin->OnClick = [this] { ImagePanelRecycleBinClick(); };
    ImagePanelRefresh->OnClick = [this] { ImagePanelRefreshClick(); };
    ImagePanelWWW->OnClick = [this] { ImagePanelWWWClick(); };
}

void TPelmoraMainForm::GDIChartContextPopup(QPoint MousePos) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc) return;
    if (HintForm->isVisible()) HintForm->hide();
    // An imported scan has nothing to remove.
    RemoveAction->setEnabled(disc->LastOverPie != nullptr && !disc->Imported());
    ContextMenu->popup(GDIChart->mapToGlobal(MousePos));
}

// Removal is final and asks nothing. An element detached by a rescan
// stands at the same path as its live counterpart, so the path is right
// either way; the rescan that follows resolves the live centre itself. A
// removal that failed part way has changed the disk too, so it is followed
// by the same rescan, after its message.
void TPelmoraMainForm::RemoveClick() {
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc || !disc->LastOverPie || ExplainImportedScan(this, *disc, QStringLiteral("remove"))) return;
    const TDiscElement &element = *disc->LastOverPie;
    const TRemoval removal = RemoveElement(element.FullPath(), element.DiskElementType() == detDirectory,
                                           [this](const QString &Text) { ShowMessage(this, Text); });
    if (removal != TRemoval::NothingRemoved) ImagePanelRescanClick();
}

void TPelmoraMainForm::OpenRecycleBin() { shellOpen(QString::fromUtf16(platform::RecycleBinShellName)); }

void TPelmoraMainForm::ImagePanelRecycleBinClick() { OpenRecycleBin(); }

void TPelmoraMainForm::RecycleClick() { ImagePanelRecycleBinClick(); }

void TPelmoraMainForm::ImagePanelRefreshClick() { shellOpen(QStringLiteral("appwiz.cpl")); }

void TPelmoraMainForm::ImagePanelWWWClick() { shellOpen(QString::fromUtf16(WebSiteAddress)); }

} // namespace app
