#pragma once
// The main window: the shaped 750 x 750 face with every button, the drive
// selector, the ring chart and the progress panel, and the handlers that
// tie them together.

#include "app/ClickableControls.h"
#include "app/ProgressPanel.h"
#include "app/SettingsPanel.h"

#include "controls/DiscControls.h"
#include "platform/DriveWatcher.h"
#include "chart/GDIChart.h"
#include "controls/ImagePanel.h"
#include "scan/ScanState.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace controls {
class THintForm;
}

namespace app {

class TPelmoraMainForm : public QWidget, public scan::TScanListener {
public:
    // Builds the whole window (hidden); the caller shows it.
    explicit TPelmoraMainForm(QWidget *Parent = nullptr);
    ~TPelmoraMainForm() override;

    QLabel *VersionLabel;
    TProgressPanel *ProgressPanel;
    TSettingsPanel *SettingsPanel;
    QMenu *ContextMenu;
    QAction *RecycleAction, *RemoveAction;

    controls::TImagePanel *ImagePanelMinimize, *ImagePanelClose;
    controls::TImagePanelEllipse *ImagePanelRecycleBin, *ImagePanelPrev, *ImagePanelNext, *ImagePanelBack,
        *ImagePanelRefresh, *ImagePanelWWW, *ImagePanelRescan, *ImagePanelOpen, *ImagePanelSettings;
    std::unique_ptr<controls::TDiscControls> DiscControls;
    chart::TGDIChart *GDIChart;
    // The hint beside the pointer over the chart: a window of its own.
    std::unique_ptr<controls::THintForm> HintForm;

    // Builds the selected slot's view again: its centre folder, or the drive.
    void ShowCurrentView(scan::TDisc &Disc);

    // Selects the drive's button and scans the drive, as a click on it does.
    void OpenDrive(QChar Letter);
    void DiscStartProgress(int DiscIndex) override;
    void DiscProgress(int DiscIndex, double Percent, const QString &Directory);
    void DiscEndProgress(int DiscIndex) override;

    // The hint for a hover report, placed at At (screen pixels); the pointer
    // and the keyboard both show it.
    void ShowPieHint(scan::TDiscElement *Link, int64_t Size, QPoint At);
    void GDIChartClick();
    void GDIChartContextPopup(QPoint MousePos);
    void RemoveClick();

    // Open from the Settings click until Save or Escape closes it.
    bool SettingsPanelOpen() const;
    // The chart back in the panel's place; the values stay in use.
    void CloseSettingsPanel();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void FormCreate();
    void FormDestroy();
    controls::TImagePanelEllipse *CreateEllipseButton(QWidget *Parent, QRect Bounds, const QString &Hint,
                                                      const chart::TImageList &Images, int Normal, int Hot, int Pressed,
                                                      int Disabled, controls::TImagePanel::TNotifyEvent OnClick);

    // Chart views (ChartViews.cpp).
    void ShowDiscChart();
    void ShowFolderChart(const scan::TDiscElement &Folder);
    void GDIChartMouseOverPie(scan::TDiscElement *Link, int64_t Size);
    void GDIChartMouseLeave();
    void ImagePanelMouseEnter();

    // Scan flow (ScanFlow.cpp).
    void DiscClick(int SelectedIndex);
    // A medium came or went: the drive buttons follow; when the selected
    // drive went, the window returns to its start state.
    void DrivesChanged();
    // The selected drive's scan progress, every tick of ProgressTimer.
    void ShowSelectedProgress();
    // Stops every scan and waits until each has wound down.
    void StopAllScansAndWait();

    // Navigation (Navigation.cpp).
    void ImagePanelPrevClick();
    void ImagePanelNextClick();
    void ImagePanelBackClick();
    void ImagePanelRescanClick();
    void ImagePanelOpenClick();
    // Back and Forward enabled exactly when their lists have entries.
    void UpdateHistoryButtons(const scan::TDisc &Disc);
    // Back or Forward: shows the centre the step leads to; with nowhere to
    // go, only the buttons are brought up to date.
    void StepThroughHistory(bool (scan::TNavigationHistory::*Step)());

    // Window.
    void ImagePanelMinimizeClick();
    void ImagePanelCloseClick();

    // Context menu, removal and shell buttons (ContextMenu.cpp).
    void ConnectMenuAndShellButtons();
    void RecycleClick();
    void OpenRecycleBin();
    void ImagePanelRecycleBinClick();
    void ImagePanelRefreshClick();
    void ImagePanelWWWClick();

    // Settings panel (SettingsFlow.cpp).
    void CreateSettingsPanel();
    void ImagePanelSettingsClick();
    void SaveClick();
    void LoadSettings();
    // False when app.ini could not be written; the user has been told why.
    bool SaveSettings();

    QImage FFace; // the background as the window paints it, and the outline is cut from
    QAction *FRescanAction, *FOpenAction, *FMenuSeparator;
    QTimer *FProgressTimer;
    platform::TDriveTableWatcher *FDriveWatcher = nullptr;
    bool FFirstShow = true;
    QPoint FDragOffset; // while the window is dragged by hand
    bool FDragging = false;
};

extern TPelmoraMainForm *PelmoraMainForm;

} // namespace app
