// Start-up: the palette, then the pictures, the main window and the hint
// window, torn down in reverse order when the main window has closed.
#include "UDM.h"
#include "UPelmoraMainForm.h"

#include <ChartColors.h>
#include <Fonts.h>
#include <UHintForm.h>

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    RegisterProgramFonts();
    // ChartColors is made with the program, before any window.
    DM = new TDM;
    PelmoraMainForm = new TPelmoraMainForm;
    HintForm = new THintForm;
    PelmoraMainForm->show();
    const int result = app.exec();
    delete HintForm;
    HintForm = nullptr;
    delete PelmoraMainForm;
    PelmoraMainForm = nullptr;
    delete DM;
    DM = nullptr;
    return result;
}
