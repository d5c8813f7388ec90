// The main window's side of the settings panel: opening it in the chart's
// place, Save into app.ini, closing it, and the settings read at start-up.
#include "app/MessageBox.h"
#include "app/SettingsFile.h"
#include "app/UPelmoraMainForm.h"

#include "chart/ChartColors.h"

using namespace chart;
using namespace scan;

namespace app {

void TPelmoraMainForm::CreateSettingsPanel() {
    SettingsPanel = new TSettingsPanel(this);
    SettingsPanel->OnSave = [this] { SaveClick(); };
    ImagePanelSettings->OnClick = [this] { ImagePanelSettingsClick(); };
}

void TPelmoraMainForm::ImagePanelSettingsClick() {
    DiscControls->SetEnable(false);
    GDIChart->hide();
    SettingsPanel->show();
    SettingsPanel->raise();
}

bool TPelmoraMainForm::SettingsPanelOpen() const { return SettingsPanel->isVisibleTo(this); }

void TPelmoraMainForm::SaveClick() {
    if (!SaveSettings()) return; // the panel stays open with the values on it
    CloseSettingsPanel();
}

void TPelmoraMainForm::CloseSettingsPanel() {
    ChartColors.Rebuild();
    SettingsPanel->hide();
    TDisc *disc = DiscControls->SelectedDisc();
    if (!disc) {
        GDIChart->show();
    } else if (!disc->DoScan()) { // a running scan shows the chart when it ends
        GDIChart->show();
        ShowCurrentView(*disc);
    }
    DiscControls->SetEnable(true);
}

void TPelmoraMainForm::LoadSettings() {
    SettingsPanel->Load(ReadSettingsFile(SettingsFolder()));
    ChartColors.Rebuild();
}

bool TPelmoraMainForm::SaveSettings() {
    QString error;
    if (WriteSettingsFile(SettingsFolder(), SettingsPanel->Values(), error)) return true;
    ShowMessage(this, QStringLiteral("Error Save Settings\r") + SettingsFilePath(SettingsFolder()) + u'\r' + error);
    return false;
}

} // namespace app
