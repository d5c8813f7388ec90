// The main window's construction, face, dragging and teardown.
#include "app/UPelmoraMainForm.h"

#include "app/Accessibility.h"
#include "app/KeyboardNavigation.h"
#include "app/UDM.h"
#include "app/WindowShape.h"

#include "controls/Fonts.h"
#include "controls/WindowLayout.h"
#include "platform/PathMapping.h"
#include "fileinfo/UFileInfo.h"
#include "controls/UHintForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

using namespace controls;
using namespace fileinfo;
using namespace chart;
using namespace scan;

namespace app {

// The program's main window, null until it is assigned.
TPelmoraMainForm *PelmoraMainForm = nullptr;

// A frameless top-level window; the hint form is created with it and held by a unique_ptr.
TPelmoraMainForm::TPelmoraMainForm(QWidget *Parent)
    : QWidget(Parent, Qt::Window | Qt::FramelessWindowHint), HintForm(std::make_unique<THintForm>()) {
    setWindowTitle(QStringLiteral("PelmoraMainForm"));
    // The window cannot be resized, and the controls below sit at fixed coordinates inside it.
    setFixedSize(750, 750);
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    // The window takes the keys; none of its controls takes focus.
    setFocusPolicy(Qt::StrongFocus);
    InstallAccessibility();
    FormCreate();
    // Parented to the form, so Qt deletes it with the window; no pointer to it is kept.
    new TKeyboardNavigation(*this);
}

TPelmoraMainForm::~TPelmoraMainForm() { FormDestroy(); }

// Hint serves as tooltip, accessible name and accessible description; an empty hint sets no
// tooltip. The four indices choose the button's pictures from Images.
TImagePanelEllipse *TPelmoraMainForm::CreateEllipseButton(QWidget *Parent, QRect Bounds, const QString &Hint,
                                                          const TImageList &Images, int Normal, int Hot, int Pressed,
                                                          int Disabled, TImagePanel::TNotifyEvent OnClick) {
    auto *b = new TImagePanelEllipse(Parent);
    b->setGeometry(Bounds);
    if (!Hint.isEmpty()) b->setToolTip(Hint);
    SetAccessibleText(b, Hint, Hint);
    b->SetImageList(&Images);
    b->SetImageIndex(Normal);
    b->SetHotImageIndex(Hot);
    b->SetPressImageIndex(Pressed);
    b->SetDisableImageIndex(Disabled);
    // A null OnClick leaves the button to ConnectMenuAndShellButtons, which wires Recycle Bin,
    // Installed Programs and Web Site.
    b->OnClick = std::move(OnClick);
    return b;
}

void TPelmoraMainForm::FormCreate() {
    // Version label, right-aligned so that its right edge stays on its plate's.
    VersionLabel = new QLabel(this);
    QFont labelFont = PixelFont(QStringLiteral("Tahoma"), 13, true);
    VersionLabel->setFont(labelFont);
    VersionLabel->setStyleSheet(QStringLiteral("color: rgb(149, 149, 149)"));
    VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QString version;
    // The version is read from the program's own file; an exception leaves the version text empty.
    try {
        TFileInfo info(platform::GetModuleFileName());
        version = info.VersionString();
    } catch (const std::exception &) {
        // The program file could not be read: the label shows no version.
    }
    VersionLabel->setText(VersionCaption(version));
    // adjustSize sizes the label to its text, and the geometry below moves it so its right edge
    // sits on the plate's: x = plate.right() + 1 - width, e.g. a plate ending at 699 and a
    // 60-pixel label give x = 640.
    VersionLabel->adjustSize();
    const QRect plate = Layout::VersionLabel;
    VersionLabel->setGeometry(plate.right() + 1 - VersionLabel->width(), plate.y(), VersionLabel->width(),
                              plate.height());

    // Outline.
    FFace = DM->ImageFon.Picture();
    // The mask gives the window the face picture's outline, so the window takes that shape and not
    // a square.
    const QRegion outline = RegionFromPicture(FFace);
    setMask(outline);
    // A Wayland compositor does not cut a window by its mask (Qt makes the
    // mask the input region there): the window is translucent and its face
    // is painted only inside the outline.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        setAttribute(Qt::WA_TranslucentBackground);
        FFace = PictureInsideOutline(FFace, outline);
    }

    FProgressTimer = new QTimer(this);
    // The selected drive's progress is redrawn every 100 ms while the timer runs; it starts at the
    // end of FormCreate and FormDestroy stops it first.
    FProgressTimer->setInterval(100);
    QObject::connect(FProgressTimer, &QTimer::timeout, this, [this] { ShowSelectedProgress(); });

    auto *minimize = new TImagePanel(this);
    minimize->setGeometry(Layout::Minimize);
    auto *close = new TImagePanel(this);
    close->setGeometry(Layout::Close);
    // The two buttons share one list: Minimize uses pictures 0 to 2, Close 3 to 5, as normal, hot
    // and pressed.
    int first = 0;
    for (TImagePanel *b : {minimize, close}) {
        b->SetImageList(&DM->ImageListMinimizeClose);
        b->SetImageIndex(first);
        b->SetHotImageIndex(first + 1);
        b->SetPressImageIndex(first + 2);
        first += 3;
    }
    ImagePanelMinimize = minimize;
    ImagePanelClose = close;
    SetAccessibleText(minimize, QStringLiteral("Minimize"), QStringLiteral("Minimize the window"));
    SetAccessibleText(close, QStringLiteral("Close"), QStringLiteral("Close Pelmora (Ctrl+Q)"));
    ImagePanelMinimize->OnClick = [this] { ImagePanelMinimizeClick(); };
    ImagePanelClose->OnClick = [this] { ImagePanelCloseClick(); };

    const TImageList &menu = DM->ImageListRightMenu;
    ImagePanelRecycleBin = CreateEllipseButton(this, Layout::RecycleBin, QStringLiteral("Go to Recycle Bin"),
                                               DM->ImageListRecycleBin, 0, 1, 2, -1, nullptr);
    ImagePanelPrev = CreateEllipseButton(this, Layout::Prev, QStringLiteral("Back"), menu, 0, 1, 2, 3,
                                         [this] { ImagePanelPrevClick(); });
    ImagePanelNext = CreateEllipseButton(this, Layout::Next, QStringLiteral("Forward"), menu, 4, 5, 6, 7,
                                         [this] { ImagePanelNextClick(); });
    ImagePanelBack = CreateEllipseButton(this, Layout::Back, QStringLiteral("Go to Parent Folder"), menu, 8, 9, 10, 11,
                                         [this] { ImagePanelBackClick(); });
    ImagePanelRefresh = CreateEllipseButton(this, Layout::Refresh, QStringLiteral("Go to Installed Prorgams"), menu, 12,
                                            13, 14, -1, nullptr);
    ImagePanelWWW =
        CreateEllipseButton(this, Layout::WWW, QStringLiteral("Go to Web Site"), menu, 15, 16, 17, -1, nullptr);
    // Back, Forward and Parent start disabled.
    for (TImagePanel *b : {ImagePanelPrev, ImagePanelNext, ImagePanelBack}) b->SetEnabled(false);

    DiscControls = std::make_unique<TDiscControls>(this);
    DiscControls->SetImageCollection(DM->ImageCollectionDiscFon.Pictures());
    DiscControls->SetImageList(&DM->ImageListDisc);
    DiscControls->OnDiscClick = [this](QChar, int index) { DiscClick(index); };
    // Owned by the form; DrivesChanged runs whenever the watcher reports a change in the drive
    // table.
    FDriveWatcher = new platform::TDriveTableWatcher([this] { DrivesChanged(); }, this);

    GDIChart = new TGDIChart(this);
    // The chart stays hidden until something shows it.
    GDIChart->hide();
    GDIChart->setGeometry(106, 113, 550, 550);
    GDIChart->SetImageList(&menu);
    GDIChart->SetImageIndex1(21);
    GDIChart->SetImageIndex2(18);
    GDIChart->OnMouseOverPie = [this](TDiscElement *link, int64_t size) { GDIChartMouseOverPie(link, size); };
    GDIChart->OnClick = [this] { GDIChartClick(); };
    GDIChart->OnMouseLeave = [this] { GDIChartMouseLeave(); };
    SetAccessibleText(GDIChart, QStringLiteral("Ring chart"),
                      QStringLiteral("The folder in view as rings; the arrow keys move between its segments"));

    // The two centre buttons meet on the chart's vertical centre line.
    const int rescanLeft = GDIChart->width() / 2 - 54;
    ImagePanelRescan = CreateEllipseButton(GDIChart, {rescanLeft, 298, 54, 54}, QStringLiteral("Rescan Now"), menu, 21,
                                           22, 23, -1, [this] { ImagePanelRescanClick(); });
    ImagePanelOpen =
        CreateEllipseButton(GDIChart, {GDIChart->width() / 2, ImagePanelRescan->y(), 54, 54},
                            QStringLiteral("Open Folder"), menu, 18, 19, 20, -1, [this] { ImagePanelOpenClick(); });
    for (TImagePanel *b : {ImagePanelRescan, ImagePanelOpen}) {
        // Both centre buttons start hidden.
        b->hide();
        // Replaces the button's own hot picture on entering.
        b->OnMouseEnter = [this] { ImagePanelMouseEnter(); };
    }

    ImagePanelSettings = CreateEllipseButton(this, Layout::Settings, QStringLiteral("Settings"), DM->ImageListSettings,
                                             0, 1, 2, -1, nullptr);

    ProgressPanel = new TProgressPanel(this);
    // Stop acts on whichever drive is selected at the moment of the press.
    ProgressPanel->OnStop = [this] { TDisc::StopScan(DiscControls->SelectedDisc()); };

    CreateSettingsPanel();

    ContextMenu = new QMenu(this);
    const auto popupIcon = [](int i) { return QIcon(QPixmap::fromImage(DM->ImageListPopup.Image(i))); };
    // Rescan and Open run the same handlers as the centre buttons; Recycle and Remove are
    // connected in ConnectMenuAndShellButtons.
    FRescanAction =
        ContextMenu->addAction(popupIcon(0), QStringLiteral("Rescan"), this, [this] { ImagePanelRescanClick(); });
    FOpenAction = ContextMenu->addAction(popupIcon(1), QStringLiteral("Open"), this, [this] { ImagePanelOpenClick(); });
    FMenuSeparator = ContextMenu->addSeparator();
    RecycleAction = ContextMenu->addAction(popupIcon(2), QStringLiteral("Recycle"));
    RemoveAction = ContextMenu->addAction(popupIcon(3), QStringLiteral("Remove"));
    // Must follow the creation of the actions and the shell buttons, since it assigns their
    // handlers.
    ConnectMenuAndShellButtons();

    // The scan listener is attached and the timer started only once every control exists, so
    // neither reaches a missing one; settings load last.
    DiscControls->SetScanListener(this);
    FProgressTimer->start();
    LoadSettings();
}

void TPelmoraMainForm::FormDestroy() {
    // Undone first, so no scan notice or timer tick reaches the controls deleted below.
    DiscControls->SetScanListener(nullptr);
    FProgressTimer->stop();
    // Closing completed every scan already; a slot destroyed while scanning
    // stops its walk, which frees what it still holds when it ends.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ImagePanelMinimize, ImagePanelClose, ImagePanelRecycleBin, ImagePanelPrev, ImagePanelNext, ImagePanelBack,
             ImagePanelRefresh, ImagePanelWWW, ImagePanelOpen, ImagePanelRescan, ImagePanelSettings})
        delete w;
    // The disc controls go after the buttons, and the chart last.
    DiscControls.reset();
    delete GDIChart;
}

void TPelmoraMainForm::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform); // the 2x face on a 1.5x screen
    // The face is drawn at the window's top-left corner.
    p.drawImage(0, 0, FFace);
}

void TPelmoraMainForm::showEvent(QShowEvent *Event) {
    QWidget::showEvent(Event);
    // Only the first show places the window; later shows, such as restoring from minimized, keep
    // where it is. The placement gets the screen's free area, the window size and the rectangle
    // spanning Minimize and Close.
    if (FFirstShow) {
        FFirstShow = false;
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(FirstWindowPosition(screen->availableGeometry(), size(),
                                     ImagePanelMinimize->geometry().united(ImagePanelClose->geometry())));
    }
    // Every show raises, activates and focuses the form, so its key filter receives the keys.
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TPelmoraMainForm::closeEvent(QCloseEvent *Event) {
    // Every scan is stopped and waited for before the window closes, which FormDestroy counts on.
    StopAllScansAndWait();
    Event->accept();
}

// A press on the face itself (no control took it) moves the window, as a
// caption bar would.
void TPelmoraMainForm::mousePressEvent(QMouseEvent *Event) {
    // Only the window's own face: a press a control let through (a label,
    // a panel's bare face) is not one on the face.
    if (Event->button() != Qt::LeftButton || childAt(Event->position().toPoint())) return;
    // startSystemMove hands the drag to the window system; false where it cannot, and the drag is
    // followed here instead.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    FDragging = true; // no window manager to do it: follow the pointer ourselves
    // The pointer's offset from the window's corner stays fixed while dragging: pointer at (500,
    // 300) with the window at (400, 250) gives (100, 50).
    FDragOffset = Event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TPelmoraMainForm::mouseMoveEvent(QMouseEvent *Event) {
    // Moves only during a drag this window runs itself.
    if (FDragging) move(Event->globalPosition().toPoint() - FDragOffset);
}

// Any button's release ends the drag.
void TPelmoraMainForm::mouseReleaseEvent(QMouseEvent *) { FDragging = false; }

void TPelmoraMainForm::ImagePanelMinimizeClick() { showMinimized(); }

void TPelmoraMainForm::ImagePanelCloseClick() { close(); }

} // namespace app
