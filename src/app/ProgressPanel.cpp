/*
 * Builds the panel that stands in for the chart during a scan: a full-size background picture, the
 * label for the folder being read, the progress bar, a percentage label and a Stop Scan button.
 * All of these are created once in the constructor, and the panel starts hidden. ShowProgress then
 * refreshes the bar, the percentage and the folder text on each call. A click on Stop Scan is
 * passed on through OnStop.
 */
#include "app/ProgressPanel.h"

#include "app/Accessibility.h"
#include "app/ClickableControls.h"
#include "app/MinimizeName.h"
#include "app/UDM.h"
#include "app/WindowShape.h"

#include "chart/VisibleText.h"
#include "controls/FaceButton.h"
#include "controls/Fonts.h"
#include "controls/UProgress.h"
#include "controls/WindowLayout.h"

using namespace controls;
using namespace chart;

namespace app {

namespace {

// This is the folder label's width and also the pixel width ShowProgress shortens the folder name
// to, so the two stay equal by sharing it.
constexpr int DirectoryWidth = 319;

} // namespace

TProgressPanel::TProgressPanel(QWidget *Parent) : QWidget(Parent) {
    setGeometry(Layout::InnerPanel);
    hide();

    auto *face = new TImage(this);
    face->setObjectName(QStringLiteral("ProgressFace"));
    // rect() is only the panel's full size once setGeometry above has run, so the background
    // covers the whole panel only in this order.
    face->setGeometry(rect());
    face->SetPicture(DM->ImageProgressPanel.Picture());

    FDirectoryLabel = new QLabel(QStringLiteral("DirectoryLabel"), this);
    FDirectoryLabel->setObjectName(QStringLiteral("DirectoryLabel"));
    FDirectoryLabel->setGeometry(29, 150, DirectoryWidth, 13);
    FDirectoryLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    FDirectoryLabel->setTextFormat(Qt::PlainText); // folder names are never markup

    FProgress = new TProgress(this);
    FProgress->setObjectName(QStringLiteral("Progress"));
    FProgress->setGeometry(Layout::ProgressSlot);
    FProgress->SetImageProgress(DM->ImageProgressProgress.Picture());
    SetAccessibleText(FProgress, QStringLiteral("Scan progress"), QStringLiteral("How much of the drive is counted"));

    FProgressLabel = new QLabel(QStringLiteral("0 %"), this);
    FProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    FProgressLabel->setGeometry(151, 219, 75, 30);
    FProgressLabel->setAlignment(Qt::AlignCenter);
    FProgressLabel->setFont(PixelFont(QStringLiteral("Tahoma"), 19, true));

    auto *stopScan = new TFaceButton(this, Layout::StopScanFace, DM->ImageStopScanFace.Picture(),
                                     QStringLiteral("Stop Scan"), {29, 6, 58, 16});
    stopScan->setObjectName(QStringLiteral("StopScanButton"));
    stopScan->setFont(PixelFont(QStringLiteral("Tahoma"), 13));
    // Its box is as wide as the words; centring there would move them half a pixel.
    stopScan->Caption()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stopScan->SetHint(QStringLiteral("Stop Scan"));
    // OnStop is looked up at click time, so it may be assigned after construction; with none set,
    // the click does nothing.
    stopScan->OnClick = [this] {
        if (OnStop) OnStop();
    };
}

void TProgressPanel::ShowProgress(double Percent, const QString &Directory) {
    FProgress->SetProgress(Percent);
    // The bar and the percentage text both come from the same Percent, so they cannot disagree.
    FProgressLabel->setText(PercentText(Percent));
    // The folder name goes through VisibleText and then MinimizeName, which shortens it to
    // DirectoryWidth pixels in the label's own font so it fits the label's box.
    FDirectoryLabel->setText(MinimizeName(VisibleText(Directory), FDirectoryLabel->font(), DirectoryWidth));
}

} // namespace app
