// The two views of the chart, and what pointing at it shows.
#include "app/ImportedDrive.h"
#include "app/UPelmoraMainForm.h"

#include "app/HintNotes.h"

#include "platform/FolderDrives.h"
#include "chart/FormatSize.h"
#include "chart/RingLayout.h"
#include "controls/UHintForm.h"

#include <QCursor>
#include <algorithm>
#include <cstdlib>

using namespace chart;
using namespace scan;

namespace app {

namespace {
constexpr TARGB usedColour = 0xFF707090; // R 112, G 112, B 144
constexpr TARGB freeColour = 0xFFD0B0D0; // R 208, G 176, B 208

void setPie(TPieParam &Pie, float StartAngle, float SweepAngle, TARGB Colour) {
    Pie.Radius = CenterRadius;
    Pie.StartAngle = StartAngle;
    Pie.SweepAngle = SweepAngle;
    Pie.Color = Colour;
    Pie.Link = nullptr;
}
} // namespace

void TPelmoraMainForm::UpdateHistoryButtons(const TDisc &Disc) {
    ImagePanelPrev->SetEnabled(Disc.History.CanBack());
    ImagePanelNext->SetEnabled(Disc.History.CanForward());
}

void TPelmoraMainForm::ShowDiscChart() {
    TDisc &disc = *DiscControls->SelectedDisc();
    GDIChart->BeginUpdate();
    GDIChart->ClearPieList();
    // A folder opened by name is measured against what it holds, not against
    // the disk it lives on: no free space, the rings fill the turn.
    const bool folder = platform::IsFolderDrive(disc.Disc());
    const int64_t capacity = folder ? disc.DiscFullSize() : disc.DiscTotalSize();
    // Sparse files and hard links can add up to more than the capacity: the
    // chart is then measured against what was counted, so that no segment
    // runs past a full turn.
    const int64_t scale = std::max(capacity, disc.DiscFullSize());
    const float used = folder ? 360 : SizeToSweep(disc.DiscFullSize(), scale);
    setPie(GDIChart->PieFull(), 0, used, usedColour);
    // A folder's centre is one whole disc, as in the folder view: an empty
    // free-space pie would still draw its edge.
    if (folder)
        setPie(GDIChart->PieEmpty(), 0, 360, usedColour);
    else
        setPie(GDIChart->PieEmpty(), used, 360 - used, freeColour);
    GDIChart->CenterInfo().Text = DriveCaption(disc);
    GDIChart->CenterInfo().TotalSize = capacity;
    GDIChart->CenterInfo().FullSize = disc.DiscFullSize();
    BuildRings(*GDIChart, *disc.DiscElements(), scale);
    GDIChart->EndUpdate();
    UpdateHistoryButtons(disc);
    ImagePanelBack->SetEnabled(false);
}

void TPelmoraMainForm::ShowFolderChart(const TDiscElement &Folder) {
    GDIChart->BeginUpdate();
    GDIChart->ClearPieList();
    setPie(GDIChart->PieFull(), 0, 360, usedColour);
    setPie(GDIChart->PieEmpty(), 0, 360, usedColour);
    GDIChart->CenterInfo().Text = Folder.ElementName();
    GDIChart->CenterInfo().TotalSize = Folder.Size();
    BuildRings(*GDIChart, *Folder.SubElements(), Folder.Size());
    GDIChart->EndUpdate();
    UpdateHistoryButtons(*DiscControls->SelectedDisc());
    ImagePanelBack->SetEnabled(true);
}

void TPelmoraMainForm::ShowCurrentView(TDisc &Disc) {
    if (const TDiscElement *folder = Disc.History.Current()) {
        ShowFolderChart(*folder);
        Disc.LastOverPie = nullptr; // the rings are new: nothing is under the pointer until it moves
    } else {
        ShowDiscChart();
    }
}

void TPelmoraMainForm::GDIChartMouseOverPie(TDiscElement *Link, int64_t Size) {
    ShowPieHint(Link, Size, QCursor::pos() + QPoint(16, 20));
}

void TPelmoraMainForm::ShowPieHint(TDiscElement *Link, int64_t Size, QPoint At) {
    TDisc *disc = DiscControls->SelectedDisc();
    if (ProgressPanel->isVisible() || SettingsPanel->isVisible() || !disc) return;
    if (!Link && Size == -1) {
        if (HintForm->isVisible()) HintForm->hide();
        disc->LastOverPie = nullptr;
        return;
    }
    const QPoint at = At;
    const auto bracketed = [](int64_t bytes) {
        return QStringLiteral("[ ") + FormatSize(bytes) + QStringLiteral(" ]");
    };
    if (Link) {
        HintForm->ShowHint(at.x(), at.y(), Link->ElementName(), Link->SubDirectoryCount(), Link->SubFileCount(),
                           bracketed(Link->Size()), HintNotes(*Link));
        disc->LastOverPie = Link;
    } else if (Size < 0) {
        HintForm->ShowHint(at.x(), at.y(), QStringLiteral("Free Space "), 0, 0, bracketed(std::llabs(Size)));
        disc->LastOverPie = nullptr;
    } else {
        HintForm->ShowHint(at.x(), at.y(), QStringLiteral("Full Space "), 0, 0, bracketed(Size));
        disc->LastOverPie = nullptr;
    }
}

void TPelmoraMainForm::GDIChartMouseLeave() {
    if (HintForm->isVisible()) HintForm->hide();
}

void TPelmoraMainForm::ImagePanelMouseEnter() {
    if (HintForm->isVisible()) HintForm->hide();
}

} // namespace app
