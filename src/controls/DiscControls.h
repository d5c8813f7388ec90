#pragma once
// The drive selector: up to nine drive buttons along the left arc of the
// main window, each with the drive slot it owns. A click selects a button
// (its background tab shows, its caption turns black) and reports the drive.

#include "controls/ImagePanel.h"

#include "scan/Disc.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include "controls/WindowLayout.h"

#include <QRect>
#include <array>
#include <memory>

namespace controls {

// A drive button: a drive-kind icon and the drive's name over the tab
// picture, which shows on the selected button only.
class TImagePanelDisc : public TImagePanel {
public:
    explicit TImagePanelDisc(QWidget *AOwner);

    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &Value);
    bool PictureVisible() const { return FPictureVisible; }
    void SetPictureVisible(bool Value);
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    // The drive slot the button stands for; -1 while it has no drive.
    int Slot() const { return FSlot; }
    void SetSlot(int Value) { FSlot = Value; }

protected:
    // Ignores the enabled state: a disabled drive button looks the same.
    void Paint(QPainter &Canvas) override;

private:
    QImage FPicture; // shared with the picture collection, not a copy
    bool FPictureVisible = false;
    QString FCaption;
    int FSlot = -1;
};

// The drive-kind icon of a Windows drive type: 0 fixed, 1 removable,
// 2 optical; -1 for the drives the selector leaves out.
int DriveKindIcon(uint32_t DriveType);

// The drive buttons, and so the drive slots, there can be.
constexpr int MaxDiscSlots = 9;

using TDiscClickEvent = std::function<void(QChar DiscLetter, int SelectedIndex)>;

class TDiscControls {
public:
    // Where each slot's button sits on the main window.
    static constexpr const auto &DiscPanelBounds = Layout::DriveButtons;

    // Lists the drives: fixed, removable and optical ones, in letter order,
    // at most nine, each with a button on AOwner and a slot.
    explicit TDiscControls(QWidget *AOwner);
    // Lists the drives again after the drive table changed. A drive that
    // stays keeps its slot (tree, view, history, running scan), moved to its
    // button's new place; a new drive gets a new slot; the slot of a drive
    // that went is destroyed, its scan stopped. When that drive was the
    // selected one, BeforeSelectedGoes runs first (nothing may still show
    // its tree afterwards), nothing is selected, and true is returned.
    bool Refresh(const std::function<void()> &BeforeSelectedGoes);
    ~TDiscControls();
    TDiscControls(const TDiscControls &) = delete;
    TDiscControls &operator=(const TDiscControls &) = delete;

    // Null slots stand for buttons without a drive. A button is destroyed
    // with its window if that goes first.
    std::array<QPointer<TImagePanelDisc>, MaxDiscSlots> DiscPanels;
    std::array<std::unique_ptr<scan::TDisc>, MaxDiscSlots> Discs;

    int SelectedIndex() const { return FSelectedIndex; }
    // The slot of the button clicked last; null before the first click.
    scan::TDisc *SelectedDisc() const;
    void OnImagePanelDiscClick(TImagePanelDisc *Clicked);
    // Asks every running scan to stop.
    void StopAllScan();
    // Every slot tells Listener when its scans start and end.
    void SetScanListener(scan::TScanListener *Listener);

    // The drive-kind icons: 0 fixed, 1 removable, 2 optical.
    const chart::TImageList *ImageList() const { return FImageList; }
    void SetImageList(const chart::TImageList *Value);
    // The nine background tabs, item i for slot i.
    const QList<QImage> &ImageCollection() const { return FImageCollection; }
    void SetImageCollection(const QList<QImage> &Value);
    bool Enable() const { return FEnable; }
    void SetEnable(bool Value);

    TDiscClickEvent OnDiscClick;

private:
    QList<QImage> FImageCollection;
    const chart::TImageList *FImageList = nullptr;
    bool FEnable = true;
    int FSelectedIndex = -1;
    scan::TScanListener *FListener = nullptr;
};

} // namespace controls
