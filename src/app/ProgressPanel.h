#pragma once
// The panel shown in the chart's place while the selected drive is
// scanned: the folder being read, the bar, the percentage and Stop Scan.

#include <QWidget>
#include <functional>

class QLabel;
namespace controls {
class TProgress;
}

namespace app {

class TProgressPanel : public QWidget {
public:
    // Placed on the window at the chart's middle, hidden.
    explicit TProgressPanel(QWidget *Parent);

    // Percent of the drive counted so far; Directory the folder being read.
    void ShowProgress(double Percent, const QString &Directory);

    // Stop Scan was clicked.
    std::function<void()> OnStop;

private:
    QLabel *FDirectoryLabel;
    controls::TProgress *FProgress;
    QLabel *FProgressLabel;
};

} // namespace app
