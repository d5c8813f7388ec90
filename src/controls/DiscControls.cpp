#include "DiscControls.h"

#include "Fonts.h"

#include <Drives.h>

#include <QPainter>

TImagePanelDisc::TImagePanelDisc(QWidget *AOwner) : TImagePanel(AOwner) {}

void TImagePanelDisc::SetPicture(const QImage &Value) {
    FPicture = Value;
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
    if (const TImageList *images = ImageList())
        images->Draw(Canvas, 4, (height() - images->Height()) / 2, DrawImageIndex);
    Canvas.setFont(font());
    Canvas.setPen(FPictureVisible ? QColor(0, 0, 0) : QColor(149, 149, 149));
    const QFontMetrics metrics(font());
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

TDiscControls::TDiscControls(QWidget *AOwner) {
    QFont font; // the face stays the window's
    font.setPixelSize(PointsToPixels(10));
    font.setBold(true);
    for (int i = 0; i < MaxDiscSlots; ++i) {
        auto *panel = new TImagePanelDisc(AOwner);
        panel->Tag = -1;
        panel->setFont(font);
        panel->hide();
        panel->OnClick = [this](QObject *Sender) { OnImagePanelDiscClick(Sender); };
        panel->setGeometry(DiscPanelBounds[i]);
        DiscPanels[i] = panel;
    }

    char16_t roots[129]; // all 26 roots need 105
    const uint32_t length = platform::GetLogicalDriveStrings(129, roots);
    if (length == 0 || length >= 129) return;
    int slot = 0;
    for (const char16_t *root = roots; *root && slot < MaxDiscSlots; root += 4) {
        const QString rootText = QString::fromUtf16(root, 3);
        const int icon = DriveKindIcon(platform::GetDriveType(rootText));
        if (icon < 0) continue;
        TImagePanelDisc *panel = DiscPanels[slot];
        panel->SetImageIndex(icon);
        panel->SetHotImageIndex(icon);
        panel->SetPressImageIndex(icon);
        panel->Tag = slot;
        panel->SetCaption(rootText.left(2));
        // Letters mean little here; the folder behind them tells drives apart.
        panel->setToolTip(platform::DriveFolder(rootText.at(0)));
        panel->show();
        ++slot;
    }
    for (int i = 0; i < MaxDiscSlots; ++i)
        if (!DiscPanels[i]->Caption().isEmpty()) Discs[i] = std::make_unique<TDisc>(DiscPanels[i]->Caption().at(0), i);
}

TDiscControls::~TDiscControls() {
    for (QPointer<TImagePanelDisc> &panel : DiscPanels) delete panel;
}

TDisc *TDiscControls::SelectedDisc() const { return FSelectedIndex < 0 ? nullptr : Discs[FSelectedIndex].get(); }

void TDiscControls::OnImagePanelDiscClick(QObject *Sender) {
    const auto *clicked = dynamic_cast<TImagePanelDisc *>(Sender);
    if (!clicked) return;
    for (TImagePanelDisc *panel : DiscPanels)
        if (panel) panel->SetPictureVisible(panel->Tag == clicked->Tag);
    FSelectedIndex = clicked->Tag;
    if (OnDiscClick) OnDiscClick(Sender, clicked->Caption().at(0), FSelectedIndex);
}

void TDiscControls::StopAllScan() {
    for (const std::unique_ptr<TDisc> &disc : Discs) TDisc::StopScan(disc.get());
}

void TDiscControls::SetScanListener(TScanListener *Listener) {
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
