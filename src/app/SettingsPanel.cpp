// The settings panel: the look settings edited in place of the chart,
// stored in app.ini by Save and read back at start-up.
//
// The panel's controls hold the settings: every change goes straight into
// LookSettings, which the chart reads.
#include "app/Accessibility.h"
#include "app/MessageBox.h"
#include "app/SettingsFile.h"
#include "app/UDM.h"
#include "app/UPelmoraMainForm.h"

#include "chart/ChartColors.h"
#include "controls/Fonts.h"

namespace {

TImage *picture(QWidget *Parent, QRect Bounds, const QImage &Picture) {
    auto *image = new TImage(Parent);
    image->setGeometry(Bounds);
    image->SetPicture(Picture);
    return image;
}

QLabel *label(QWidget *Parent, QPoint At, const QString &Text) {
    auto *l = new QLabel(Text, Parent);
    l->move(At);
    l->adjustSize();
    return l;
}

TTrackBar *slider(QWidget *Parent, QPoint At, int Max, int Start, TTrackBar::TNotifyEvent OnChange) {
    auto *s = new TTrackBar(Parent);
    s->setGeometry(At.x(), At.y(), 169, 25);
    s->SetPictures(DM->ImageSliderTrackDone.Picture(), DM->ImageSliderTrackRest.Picture(),
                   DM->ImageSliderThumb.Picture());
    s->SetRange(0, Max);
    s->SetPosition(Start);
    s->OnChange = std::move(OnChange);
    return s;
}

// A value shown centred on its rounded box.
QLabel *valueBox(QWidget *Parent, QPoint At, QWidget *&Panel, TImage *&Box, const QString &Text) {
    Panel = new QWidget(Parent);
    Panel->setGeometry(At.x(), At.y(), 58, 34);
    Box = picture(Panel, Panel->rect(), DM->ImageValueBox.Picture());
    auto *value = new QLabel(Text, Panel);
    value->setGeometry(Panel->rect());
    value->setAlignment(Qt::AlignCenter);
    value->setFont(PixelFont(QStringLiteral("Courier"), 16, true));
    return value;
}

void showDrawBorder(TImage *Box) {
    Box->SetPicture(LookSettings.DrawBorder ? DM->ImageDrawBorderChecked.Picture()
                                            : DM->ImageDrawBorderUnChecked.Picture());
}

} // namespace

void TPelmoraMainForm::CreateSettingsPanel() {
    SettingsPanel = new QWidget(this);
    SettingsPanel->setGeometry(195, 195, 376, 376);
    SettingsPanel->setAutoFillBackground(true);
    QPalette white = SettingsPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    SettingsPanel->setPalette(white);
    SettingsPanel->setFont(PixelFont(QStringLiteral("Tahoma"), 13));
    SettingsPanel->hide();
    Image4 = picture(SettingsPanel, SettingsPanel->rect(), DM->ImageSettingsPanel.Picture());

    ImageDrawBorder = picture(SettingsPanel, {75, 89, 20, 20}, DM->ImageDrawBorderUnChecked.Picture());
    Label10 = new TLabel(QStringLiteral("Draw border"), SettingsPanel);
    Label10->setGeometry(103, 91, 72, 16);
    ImageDrawBorder->OnClick = Label10->OnClick = [this](QObject *s) { ImageDrawBorderClick(s); };
    SetAccessibleText(ImageDrawBorder, QStringLiteral("Draw border"),
                      QStringLiteral("Draw a border around every segment"));

    Label11 = label(SettingsPanel, {74, 119}, QStringLiteral("Border darken:"));
    BorderDarken = slider(SettingsPanel, {74, 138}, 100, 50, [this](QObject *s) { BorderDarkenChange(s); });
    Label14 = valueBox(SettingsPanel, {246, 134}, Panel1, Image3, QStringLiteral("50%"));
    Label12 = label(SettingsPanel, {74, 178}, QStringLiteral("Step alpha-channel (2nd lap):"));
    StepAlpha = slider(SettingsPanel, {74, 197}, 25, 15, [this](QObject *s) { StepAlphaChange(s); });
    Label6 = valueBox(SettingsPanel, {246, 195}, Panel2, Image5, QStringLiteral("15"));
    Label13 = label(SettingsPanel, {77, 239}, QStringLiteral("The next laps of lighten:"));
    NextLighten = slider(SettingsPanel, {74, 257}, 50, 15, [this](QObject *s) { NextLightenChange(s); });
    Label7 = valueBox(SettingsPanel, {246, 255}, Panel3, Image6, QStringLiteral("15%"));
    SetAccessibleText(BorderDarken, QStringLiteral("Border darken"),
                      QStringLiteral("How much darker a segment's border is, in percent"));
    SetAccessibleText(StepAlpha, QStringLiteral("Step alpha-channel (2nd lap)"),
                      QStringLiteral("How much more transparent each ring from the second on is"));
    SetAccessibleText(NextLighten, QStringLiteral("The next laps of lighten"),
                      QStringLiteral("How much lighter each ring from the second on is, in percent"));

    SaveButton = new TFaceButton(SettingsPanel, {131, 329, 115, 28}, DM->ImageSaveFace.Picture(),
                                 QStringLiteral("Save"), {43, 6, 28, 16});
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    SaveButton->SetHint(QStringLiteral("Save"));
    SaveButton->OnClick = [this] { SaveClick(); };

    ImagePanelSettings->OnClick = [this](QObject *s) { ImagePanelSettingsClick(s); };
}

void TPelmoraMainForm::ImagePanelSettingsClick(QObject *) {
    DiscControls->SetEnable(false);
    GDIChart->Tag = 1;
    GDIChart->hide();
    SettingsPanel->show();
    SettingsPanel->raise();
}

void TPelmoraMainForm::ImageDrawBorderClick(QObject *) {
    LookSettings.DrawBorder = !LookSettings.DrawBorder;
    showDrawBorder(ImageDrawBorder);
}

void TPelmoraMainForm::BorderDarkenChange(QObject *) {
    LookSettings.BorderDarken = BorderDarken->Position();
    Label14->setText(QString::number(LookSettings.BorderDarken) + u'%');
}

void TPelmoraMainForm::StepAlphaChange(QObject *) {
    LookSettings.StepAlpha = StepAlpha->Position();
    Label6->setText(QString::number(LookSettings.StepAlpha));
}

void TPelmoraMainForm::NextLightenChange(QObject *) {
    LookSettings.NextLighten = NextLighten->Position();
    Label7->setText(QString::number(LookSettings.NextLighten) + u'%');
}

void TPelmoraMainForm::SaveClick() {
    if (!SaveSettings()) return; // the panel stays open with the values on it
    CloseSettingsPanel();
}

void TPelmoraMainForm::CloseSettingsPanel() {
    ChartColors.Init1();
    SettingsPanel->hide();
    GDIChart->Tag = 0;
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
    const TSettingsFileValues values = ReadSettingsFile(SettingsFolder());
    LookSettings.DrawBorder = values.DrawBorder;
    if (values.BorderDarken) BorderDarken->SetPosition(*values.BorderDarken);
    if (values.StepAlpha) StepAlpha->SetPosition(*values.StepAlpha);
    if (values.NextLighten) NextLighten->SetPosition(*values.NextLighten);
    showDrawBorder(ImageDrawBorder);
    BorderDarkenChange(BorderDarken);
    StepAlphaChange(StepAlpha);
    NextLightenChange(NextLighten);
    ChartColors.Init1();
}

bool TPelmoraMainForm::SaveSettings() {
    const TLookSettings values{LookSettings.DrawBorder, BorderDarken->Position(), StepAlpha->Position(),
                               NextLighten->Position()};
    QString error;
    if (WriteSettingsFile(SettingsFolder(), values, error)) return true;
    ShowMessage(this, QStringLiteral("Error Save Settings\r") + SettingsFilePath(SettingsFolder()) + u'\r' + error);
    return false;
}
