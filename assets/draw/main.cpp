// Draws every picture of the program and writes them as PNG files into the
// first folder given on the command line (the build embeds assets/png), and
// the program's desktop icons into the second (installed, not embedded):
//     pelmora-draw-assets assets/png assets/icons
// Image lists are strips of cells, left to right; single pictures are one
// file each. Each file is named after the picture container's member, and
// each is drawn twice: name.png for ordinary screens and name@2x.png, twice
// as many pixels each way, for high-density ones.

#include "Background.h"
#include "Buttons.h"
#include "DriveTabs.h"
#include "Icons.h"
#include "Paint.h"
#include "Panels.h"
#include "ProgramIcon.h"

#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void Write(const QDir &Folder, const QString &Name, const QImage &Picture) {
    const QString suffix = PictureScale() == 1 ? QString() : QStringLiteral("@%1x").arg(PictureScale());
    const QString path = Folder.filePath(Name + suffix + QStringLiteral(".png"));
    if (!Picture.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%-32s %4d x %d\n", qPrintable(Name + suffix), Picture.width(), Picture.height());
}

void DrawAll(const QDir &Folder) {
    const QImage background = BackgroundPicture();
    const QImage settingsPanel = SettingsPanelPicture();
    Write(Folder, "ImageListMinimizeClose", MinimizeCloseStrip());
    Write(Folder, "ImageFon", background);
    Write(Folder, "ImageProgressProgress", ProgressRamp());
    Write(Folder, "ImageDrawBorderChecked", CheckBox(true, settingsPanel));
    Write(Folder, "ImageDrawBorderUnChecked", CheckBox(false, settingsPanel));
    Write(Folder, "ImageListRecycleBin", RecycleBinStrip());
    Write(Folder, "ImageListRightMenu", RightMenuStrip());
    for (int slot = 0; slot < 9; ++slot)
        Write(Folder, QStringLiteral("ImageCollectionDiscFonItem%1").arg(slot + 1), DriveTab(slot));
    Write(Folder, "ImageListDisc", DiscKindStrip());
    Write(Folder, "ImageListPopup", PopupStrip());
    Write(Folder, "ImageListSettings", SettingsStrip(background));

    Write(Folder, "ImageProgressPanel", ProgressPanelPicture());
    Write(Folder, "ImageButtonFace", ButtonFace());
    Write(Folder, "ImageSettingsPanel", settingsPanel);
    Write(Folder, "ImageValueBox", ValueBox());
    Write(Folder, "ImageSliderTrackDone", SliderTrack(true));
    Write(Folder, "ImageSliderTrackRest", SliderTrack(false));
    Write(Folder, "ImageSliderThumb", SliderThumb());
}

void DrawIcons(const QDir &Folder) {
    for (const int size : ProgramIconSizes) Write(Folder, QStringLiteral("pelmora-%1").arg(size), ProgramIcon(size));
}

bool MakeFolder(const char *Path) {
    if (QDir().mkpath(QString::fromLocal8Bit(Path))) return true;
    std::fprintf(stderr, "cannot make %s\n", Path);
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE_FOLDER ICON_FOLDER\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // Text in the pictures is set in Liberation Sans; another face would
    // quietly change their look.
    if (QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family() != QStringLiteral("Liberation Sans")) {
        std::fprintf(stderr, "Liberation Sans is not installed (fonts-liberation)\n");
        return 1;
    }
    if (!MakeFolder(argv[1]) || !MakeFolder(argv[2])) return 1;
    try {
        for (int scale : {2, 1}) {
            SetPictureScale(scale);
            DrawAll(QDir(QString::fromLocal8Bit(argv[1])));
        }
        DrawIcons(QDir(QString::fromLocal8Bit(argv[2]))); // at their own sizes, scale 1
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
