/*
 * Keeps the drive buttons and the drive slot objects in step with the drives the platform reports.
 * selectableDrives reads the drive root strings and keeps fixed, removable and optical drives up
 * to MaxDiscSlots. Refresh then matches those drives by letter against the existing TDisc objects,
 * reusing each that stays and creating the rest, before replacing Discs, which frees every TDisc
 * not carried over. The buttons are created hidden once and are only shown, hidden and relabelled
 * afterwards. A click goes through OnImagePanelDiscClick, which moves FSelectedIndex and the tab
 * picture, then reports to OnDiscClick.
 */
#include "controls/DiscControls.h"

#include "controls/Fonts.h"

#include "platform/Drives.h"

#include <QPainter>

using namespace chart;
using namespace scan;

namespace controls {

TImagePanelDisc::TImagePanelDisc(QWidget *AOwner) : TImagePanel(AOwner) {}

void TImagePanelDisc::SetPicture(const QImage &Value) {
    FPicture = Value;
    // repaint draws at once, while SetCaption below only schedules a paint.
    repaint();
}

void TImagePanelDisc::SetPictureVisible(bool Value) {
    if (Value == FPictureVisible) return;
    FPictureVisible = Value;
    repaint();
}

void TImagePanelDisc::SetCaption(const QString &Value) {
    FCaption = Value;
    update();
}

void TImagePanelDisc::Paint(QPainter &Canvas) {
    if (FPictureVisible && !FPicture.isNull()) Canvas.drawImage(0, 0, FPicture);
    // The icon sits 4 pixels from the left, centred vertically; DrawImageIndex is the base class's
    // current hot, pressed or normal picture.
    if (const TImageList *images = ImageList())
        images->Draw(Canvas, 4, (height() - images->Height()) / 2, DrawImageIndex);
    Canvas.setFont(font());
    Canvas.setPen(FPictureVisible ? QColor(0, 0, 0) : QColor(149, 149, 149));
    const QFontMetrics metrics(font());
    // Centres the line box and then offsets by the ascent to reach the baseline; with height 30,
    // line height 16 and ascent 13 the baseline is at 20. Text starts at x 23, right of the icon.
    Canvas.drawText(23, (height() - metrics.height()) / 2 + metrics.ascent(), FCaption);
}

int DriveKindIcon(uint32_t DriveType) {
    switch (DriveType) {
    case platform::DRIVE_FIXED: return 0;
    case platform::DRIVE_REMOVABLE: return 1;
    case platform::DRIVE_CDROM: return 2;
    default: return -1;
    }
}

namespace {

struct TDriveButton {
    QChar Letter;
    int Icon;
};

// The drives the selector shows: fixed, removable and optical ones, in
// letter order, at most nine.
std::vector<TDriveButton> selectableDrives() {
    std::vector<TDriveButton> drives;
    char16_t roots[129]; // all 26 roots need 105
    const uint32_t length = platform::GetLogicalDriveStrings(129, roots);
    // A length of 0, or one that does not fit in the 129-character buffer, yields no drives.
    if (length == 0 || length >= 129) return drives;
    // Each root takes 4 characters (letter, colon, backslash, terminator), and the empty string
    // after the last one ends the list.
    for (const char16_t *root = roots; *root && drives.size() < size_t(MaxDiscSlots); root += 4) {
        const int icon = DriveKindIcon(platform::GetDriveType(QString::fromUtf16(root, 3)));
        if (icon >= 0) drives.push_back({QChar(root[0]), icon});
    }
    return drives;
}

} // namespace

TDiscControls::TDiscControls(QWidget *AOwner) {
    QFont font; // the face stays the window's
    // 10 points gives (960 + 36) / 72 = 13 pixels.
    font.setPixelSize(PointsToPixels(10));
    font.setBold(true);
    for (int i = 0; i < MaxDiscSlots; ++i) {
        auto *panel = new TImagePanelDisc(AOwner);
        panel->setFont(font);
        panel->hide();
        panel->OnClick = [this, panel] { OnImagePanelDiscClick(panel); };
        panel->setGeometry(DiscPanelBounds[i]);
        DiscPanels[i] = panel;
    }
    // Nothing is selected yet, so no callback is needed.
    Refresh(nullptr);
}

bool TDiscControls::Refresh(const std::function<void()> &BeforeSelectedGoes) {
    const std::vector<TDriveButton> drives = selectableDrives();
    // The letter is read before the slots are reshuffled, so the selection can follow its drive to
    // a new slot.
    const QChar selected = SelectedDisc() ? SelectedDisc()->Disc() : QChar();
    // The entries moved out of Discs become null, which the disc check in the loop below skips.
    std::array<std::unique_ptr<TDisc>, MaxDiscSlots> placed;
    int selectedSlot = -1;
    for (int slot = 0; slot < MaxDiscSlots; ++slot) {
        TImagePanelDisc *panel = DiscPanels[slot];
        if (size_t(slot) >= drives.size()) {
            // A null QPointer means the window has already destroyed this button.
            if (!panel) continue;
            panel->hide();
            panel->SetSlot(-1);
            panel->SetCaption(QString());
            panel->SetPictureVisible(false);
            continue;
        }
        const TDriveButton &d = drives[size_t(slot)];
        // A drive that stays keeps its slot object (tree, view, history, scan).
        for (std::unique_ptr<TDisc> &disc : Discs)
            if (disc && disc->Disc() == d.Letter) placed[slot] = std::move(disc);
        if (placed[slot]) {
            placed[slot]->SetDiscIndex(slot);
        } else {
            placed[slot] = std::make_unique<TDisc>(d.Letter, slot);
            placed[slot]->SetListener(FListener);
        }
        // The selection follows its letter; selectedSlot stays -1 if that drive is no longer
        // listed.
        if (d.Letter == selected) selectedSlot = slot;
        if (!panel) continue;
        panel->SetImageIndex(d.Icon);
        panel->SetHotImageIndex(d.Icon);
        panel->SetPressImageIndex(d.Icon);
        panel->SetSlot(slot);
        panel->SetCaption(QString(d.Letter) + u':');
        // Letters mean little here; the folder behind them tells drives apart.
        panel->setToolTip(platform::DriveFolder(d.Letter));
        // selectedSlot was set earlier in this same pass, so only the selected drive's button
        // shows its tab.
        panel->SetPictureVisible(slot == selectedSlot);
        panel->show();
    }
    const bool selectedGone = !selected.isNull() && selectedSlot < 0;
    // Runs while Discs still owns the old slot objects, before the assignment below frees any of
    // them.
    if (selectedGone && BeforeSelectedGoes) BeforeSelectedGoes();
    // Slots of drives that went are destroyed here, their scans stopped.
    Discs = std::move(placed);
    // -1 when the selected drive went, so SelectedDisc returns null.
    FSelectedIndex = selectedSlot;
    return selectedGone;
}

TDiscControls::~TDiscControls() {
    // A button the window already destroyed reads as null here, and deleting null does nothing.
    for (QPointer<TImagePanelDisc> &panel : DiscPanels) delete panel;
}

TDisc *TDiscControls::SelectedDisc() const { return FSelectedIndex < 0 ? nullptr : Discs[FSelectedIndex].get(); }

void TDiscControls::OnImagePanelDiscClick(TImagePanelDisc *Clicked) {
    for (TImagePanelDisc *panel : DiscPanels)
        if (panel) panel->SetPictureVisible(panel->Slot() == Clicked->Slot());
    FSelectedIndex = Clicked->Slot();
    // The letter is the caption's first character, so "D:" reports 'D'.
    if (OnDiscClick) OnDiscClick(Clicked->Caption().at(0), FSelectedIndex);
}

void TDiscControls::StopAllScan() {
    for (const std::unique_ptr<TDisc> &disc : Discs) TDisc::StopScan(disc.get());
}

void TDiscControls::SetScanListener(TScanListener *Listener) {
    // Stored so that slots Refresh creates later get the same listener.
    FListener = Listener;
    for (const std::unique_ptr<TDisc> &disc : Discs)
        if (disc) disc->SetListener(Listener);
}

void TDiscControls::SetImageList(const TImageList *Value) {
    for (TImagePanelDisc *panel : DiscPanels)
        if (panel) panel->SetImageList(Value);
    FImageList = Value;
}

void TDiscControls::SetImageCollection(const QList<QImage> &Value) {
    for (int i = 0; i < MaxDiscSlots; ++i)
        if (DiscPanels[i]) DiscPanels[i]->SetPicture(Value.value(i));
    FImageCollection = Value;
}

void TDiscControls::SetEnable(bool Value) {
    if (Value == FEnable) return;
    FEnable = Value;
    // The buttons stop taking clicks; they are painted the same either way.
    for (TImagePanelDisc *panel : DiscPanels)
        if (panel) panel->setEnabled(Value);
}

} // namespace controls
