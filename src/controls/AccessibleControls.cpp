/*
 * Gives the custom controls accessible interfaces through one factory registered with Qt. Image
 * buttons get a name, a description and a press action; the track bar and the progress bar expose
 * a number between bounds. The factory picks the wrapper by the object's dynamic type, and each
 * wrapper reads its widget on every query instead of holding state. InstallAccessibleControls
 * registers the factory once per process, however often it is called.
 */
#include "controls/AccessibleControls.h"

#include "controls/DiscControls.h"
#include "controls/TrackBar.h"
#include "controls/UProgress.h"

#include <QAccessibleWidget>

namespace controls {

namespace {

class TButtonAccessible : public QAccessibleWidget {
public:
    explicit TButtonAccessible(TImagePanel *Button) : QAccessibleWidget(Button, QAccessible::Button) {}

    QString text(QAccessible::Text Kind) const override {
        QString own = QAccessibleWidget::text(Kind);
        // Text set on the widget itself, such as an accessible name, wins over the text derived
        // below.
        if (!own.isEmpty()) return own;
        const auto *drive = dynamic_cast<const TImagePanelDisc *>(widget());
        if (drive && !drive->Caption().isEmpty()) {
            if (Kind == QAccessible::Name) return QStringLiteral("Drive ") + drive->Caption();
            if (Kind == QAccessible::Description) return QStringLiteral("Scan or show drive ") + drive->Caption();
            // A caption "C" gives "Drive C", "Scan or show drive C" and "Alt+C"; a longer caption
            // contributes only its first character to the shortcut.
            if (Kind == QAccessible::Accelerator) return QStringLiteral("Alt+") + drive->Caption().left(1);
        }
        // Other buttons, and drives without a caption, fall back to the tooltip for both name and
        // description; any other kind stays as Qt gave it.
        if (Kind == QAccessible::Name || Kind == QAccessible::Description) return widget()->toolTip();
        return own;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &Action) override {
        auto *button = static_cast<TImagePanel *>(widget());
        // Behaves like a click: a disabled button, or one with no handler, ignores the action.
        if (Action == pressAction() && button->isEnabled() && button->OnClick) button->OnClick();
    }
};

// A slider and a progress bar report a number between two bounds.
class TValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TValueAccessible(QWidget *Widget, QAccessible::Role Role) : QAccessibleWidget(Widget, Role) {}

    void *interface_cast(QAccessible::InterfaceType Type) override {
        // Answering the value-interface query with this object is what makes currentValue and the
        // other value methods reachable.
        if (Type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(Type);
    }
    QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Value) return ValueText();
        return QAccessibleWidget::text(Kind);
    }
    QVariant minimumStepSize() const override { return 1; }

protected:
    virtual QString ValueText() const = 0;
};

class TTrackBarAccessible : public TValueAccessible {
public:
    explicit TTrackBarAccessible(TTrackBar *Slider) : TValueAccessible(Slider, QAccessible::Slider) {}
    QVariant currentValue() const override { return Slider()->Position(); }
    void setCurrentValue(const QVariant &Value) override { Slider()->SetPosition(Value.toInt()); }
    QVariant maximumValue() const override { return Slider()->Max(); }
    QVariant minimumValue() const override { return Slider()->Min(); }

protected:
    QString ValueText() const override { return QString::number(Slider()->Position()); }

private:
    TTrackBar *Slider() const { return static_cast<TTrackBar *>(widget()); }
};

class TProgressAccessible : public TValueAccessible {
public:
    explicit TProgressAccessible(TProgress *Bar) : TValueAccessible(Bar, QAccessible::ProgressBar) {}
    QVariant currentValue() const override { return Bar()->Progress(); }
    void setCurrentValue(const QVariant &) override {} // only the scan moves it
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }

protected:
    // A progress of 42.6 reads as "43 %", rounded to no decimals by QString::number.
    QString ValueText() const override { return QString::number(Bar()->Progress(), 'f', 0) + QStringLiteral(" %"); }

private:
    TProgress *Bar() const { return static_cast<TProgress *>(widget()); }
};

QAccessibleInterface *controlsFactory(const QString &, QObject *Object) {
    // The controls have no meta-objects of their own; Qt asks by their base's name.
    if (auto *button = dynamic_cast<TImagePanel *>(Object)) return new TButtonAccessible(button);
    if (auto *slider = dynamic_cast<TTrackBar *>(Object)) return new TTrackBarAccessible(slider);
    if (auto *bar = dynamic_cast<TProgress *>(Object)) return new TProgressAccessible(bar);
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    // The static's initialiser runs only on the first call, so repeated calls never register the
    // factory twice.
    static const bool installed = (QAccessible::installFactory(controlsFactory), true);
    (void)installed;
}

} // namespace controls
