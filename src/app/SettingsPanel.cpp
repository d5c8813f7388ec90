/*
 * Builds the settings panel and keeps LookSettings in step with its controls. The constructor lays
 * out a background picture, the Draw border box with its label, three sliders each paired with a
 * value box, and Save. Each slider's OnChange copies its position into LookSettings and rewrites
 * its box. Load applies the file's values and then runs those same handlers, so LookSettings and
 * the boxes match the sliders. Values reads the state back for saving.
 */
#include "app/SettingsPanel.h"

#include "app/Accessibility.h"
#include "app/ClickableControls.h"
#include "app/UDM.h"

#include "controls/FaceButton.h"
#include "controls/Fonts.h"
#include "controls/TrackBar.h"
#include "controls/WindowLayout.h"

using namespace controls;
using namespace chart;

namespace app {

namespace {

// The new image is a child of Parent, which owns it, so callers may ignore the returned pointer.
TImage *picture(QWidget *Parent, QRect Bounds, const QImage &Picture) {
    auto *image = new TImage(Parent);
    image->setGeometry(Bounds);
    image->SetPicture(Picture);
    return image;
}

QLabel *label(QWidget *Parent, QPoint At, const QString &Text) {
    auto *l = new QLabel(Text, Parent);
    l->move(At);
    // The label is sized to its text after the text is set; it has no fixed box.
    l->adjustSize();
    return l;
}

TTrackBar *slider(QWidget *Parent, const QString &Name, QPoint At, int Max, int Start,
                  TTrackBar::TNotifyEvent OnChange) {
    auto *s = new TTrackBar(Parent);
    s->setObjectName(Name);
    s->setGeometry(At.x(), At.y(), Layout::SliderWidth, 25);
    s->SetPictures(DM->ImageSliderTrackDone.Picture(), DM->ImageSliderTrackRest.Picture(),
                   DM->ImageSliderThumb.Picture());
    s->SetRange(0, Max);
    // Start is set before OnChange is attached, so building a slider never runs its handler.
    s->SetPosition(Start);
    s->OnChange = std::move(OnChange);
    return s;
}

// A value shown centred on its rounded box.
QLabel *valueBox(QWidget *Parent, const QString &Name, QRect Bounds, const QString &Text) {
    auto *panel = new QWidget(Parent);
    panel->setGeometry(Bounds);
    picture(panel, panel->rect(), DM->ImageValueBox.Picture());
    auto *value = new QLabel(Text, panel);
    value->setObjectName(Name);
    value->setGeometry(panel->rect());
    value->setAlignment(Qt::AlignCenter);
    value->setFont(PixelFont(QStringLiteral("Courier"), 16, true));
    return value;
}

} // namespace

TSettingsPanel::TSettingsPanel(QWidget *Parent) : QWidget(Parent) {
    setGeometry(Layout::InnerPanel);
    // The panel fills with white under its background picture, not with the window's palette
    // colour.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(PixelFont(QStringLiteral("Tahoma"), 13));
    hide();
    picture(this, rect(), DM->ImageSettingsPanel.Picture());

    FDrawBorder = picture(this, Layout::DrawBorderBox, DM->ImageDrawBorderUnChecked.Picture());
    FDrawBorder->setObjectName(QStringLiteral("DrawBorderBox"));
    auto *drawBorderLabel = new TLabel(QStringLiteral("Draw border"), this);
    drawBorderLabel->setObjectName(QStringLiteral("DrawBorderLabel"));
    drawBorderLabel->setGeometry(103, 91, 72, 16);
    // The box and its label share one toggle, so a click on either flips the setting.
    FDrawBorder->OnClick = drawBorderLabel->OnClick = [this] { ToggleDrawBorder(); };
    SetAccessibleText(FDrawBorder, QStringLiteral("Draw border"), QStringLiteral("Draw a border around every segment"));

    label(this, {74, 119}, QStringLiteral("Border darken:"));
    // The starting positions 50, 15 and 15 must match the texts first put in the value boxes; the
    // maximums are 100, 25 and 50.
    FBorderDarken = slider(this, QStringLiteral("BorderDarken"), {74, 138}, 100, 50, [this] { BorderDarkenChange(); });
    FBorderDarkenValue =
        valueBox(this, QStringLiteral("BorderDarkenValue"), Layout::ValueBoxes[0], QStringLiteral("50%"));
    label(this, {74, 178}, QStringLiteral("Step alpha-channel (2nd lap):"));
    FStepAlpha = slider(this, QStringLiteral("StepAlpha"), {74, 197}, 25, 15, [this] { StepAlphaChange(); });
    FStepAlphaValue = valueBox(this, QStringLiteral("StepAlphaValue"), Layout::ValueBoxes[1], QStringLiteral("15"));
    label(this, {77, 239}, QStringLiteral("The next laps of lighten:"));
    FNextLighten = slider(this, QStringLiteral("NextLighten"), {74, 257}, 50, 15, [this] { NextLightenChange(); });
    FNextLightenValue =
        valueBox(this, QStringLiteral("NextLightenValue"), Layout::ValueBoxes[2], QStringLiteral("15%"));
    SetAccessibleText(FBorderDarken, QStringLiteral("Border darken"),
                      QStringLiteral("How much darker a segment's border is, in percent"));
    SetAccessibleText(FStepAlpha, QStringLiteral("Step alpha-channel (2nd lap)"),
                      QStringLiteral("How much more transparent each ring from the second on is"));
    SetAccessibleText(FNextLighten, QStringLiteral("The next laps of lighten"),
                      QStringLiteral("How much lighter each ring from the second on is, in percent"));

    auto *save = new TFaceButton(this, {131, 329, 115, 28}, DM->ImageSaveFace.Picture(), QStringLiteral("Save"),
                                 {43, 6, 28, 16});
    save->setObjectName(QStringLiteral("SaveButton"));
    save->SetHint(QStringLiteral("Save"));
    save->OnClick = [this] {
        if (OnSave) OnSave();
    };
}

TLookSettings TSettingsPanel::Values() const {
    // DrawBorder comes from LookSettings because the box is only a picture holding no state; the
    // three numbers come straight from the sliders.
    return {LookSettings.DrawBorder, FBorderDarken->Position(), FStepAlpha->Position(), FNextLighten->Position()};
}

void TSettingsPanel::Load(const TSettingsFileValues &Values) {
    LookSettings.DrawBorder = Values.DrawBorder;
    if (Values.BorderDarken) FBorderDarken->SetPosition(*Values.BorderDarken);
    if (Values.StepAlpha) FStepAlpha->SetPosition(*Values.StepAlpha);
    if (Values.NextLighten) FNextLighten->SetPosition(*Values.NextLighten);
    // These run even for values the file lacked. For example, with no StepAlpha line the slider
    // stays at 15, and StepAlphaChange still sets LookSettings.StepAlpha to 15 and the box to
    // "15".
    ShowDrawBorder();
    BorderDarkenChange();
    StepAlphaChange();
    NextLightenChange();
}

void TSettingsPanel::ToggleDrawBorder() {
    // The setting itself is flipped; the picture only follows it in ShowDrawBorder.
    LookSettings.DrawBorder = !LookSettings.DrawBorder;
    ShowDrawBorder();
}

void TSettingsPanel::ShowDrawBorder() {
    FDrawBorder->SetPicture(LookSettings.DrawBorder ? DM->ImageDrawBorderChecked.Picture()
                                                    : DM->ImageDrawBorderUnChecked.Picture());
}

void TSettingsPanel::BorderDarkenChange() {
    LookSettings.BorderDarken = FBorderDarken->Position();
    // A position of 50 shows as "50%"; StepAlpha below is shown without a percent sign.
    FBorderDarkenValue->setText(QString::number(LookSettings.BorderDarken) + u'%');
}

void TSettingsPanel::StepAlphaChange() {
    LookSettings.StepAlpha = FStepAlpha->Position();
    FStepAlphaValue->setText(QString::number(LookSettings.StepAlpha));
}

void TSettingsPanel::NextLightenChange() {
    LookSettings.NextLighten = FNextLighten->Position();
    FNextLightenValue->setText(QString::number(LookSettings.NextLighten) + u'%');
}

} // namespace app
