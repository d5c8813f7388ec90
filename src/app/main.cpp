// Start-up: the command line, then the palette, the pictures and the main
// window, torn down in reverse order when the main window has closed.
#include "app/CommandLine.h"
#include "app/UDM.h"
#include "app/UPelmoraMainForm.h"

#include "chart/ChartColors.h"
#include "controls/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

using namespace controls;
using namespace app;

int main(int argc, char **argv) {
    // Help, version and refusals need no display, so they come first.
    const TCommandLine line = ReadCommandLine(QList<QByteArray>(argv, argv + argc));
    if (line.Action != TCommandLine::Open) {
        const bool refused = line.Action == TCommandLine::Refuse;
        std::fputs(qPrintable(line.Message), refused ? stderr : stdout);
        return refused ? 2 : 0;
    }
    // Qt sees only the program's name: a folder is never taken for one of its options.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(PELMORA_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(PELMORA_APP_ID)));
    RegisterProgramFonts();
    // ChartColors is made with the program, before any window.
    DM = new TDM;
    PelmoraMainForm = new TPelmoraMainForm;
    PelmoraMainForm->show();
    if (!line.FolderDrives.isEmpty()) PelmoraMainForm->OpenDrive(line.FolderDrives.first());
    const int result = app.exec();
    delete PelmoraMainForm;
    PelmoraMainForm = nullptr;
    delete DM;
    DM = nullptr;
    return result;
}
