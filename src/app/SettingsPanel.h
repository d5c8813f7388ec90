#pragma once
// The look settings edited in the chart's place: the Draw border box,
// three sliders with their values, and Save.
//
// The panel's controls hold the settings: every change goes straight into
// LookSettings, which the chart reads.

#include "app/SettingsFile.h"

#include "chart/ChartColors.h"

#include <QWidget>
#include <functional>

class QLabel;
namespace controls {
class TTrackBar;
}

namespace app {

class TImage;

class TSettingsPanel : public QWidget {
public:
    // Placed on the window at the chart's middle, hidden.
    explicit TSettingsPanel(QWidget *Parent);

    // The settings the panel shows.
    chart::TLookSettings Values() const;
    // Shows what app.ini held; a slider the file has no value for keeps its own.
    void Load(const TSettingsFileValues &Values);

    // Save was clicked.
    std::function<void()> OnSave;

private:
    void ToggleDrawBorder();
    void ShowDrawBorder();
    void BorderDarkenChange();
    void StepAlphaChange();
    void NextLightenChange();

    TImage *FDrawBorder;
    controls::TTrackBar *FBorderDarken, *FStepAlpha, *FNextLighten;
    QLabel *FBorderDarkenValue, *FStepAlphaValue, *FNextLightenValue;
};

} // namespace app
