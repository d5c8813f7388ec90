#pragma once

namespace controls {

// How assistive technology sees the program's own controls: picture
// buttons and drive buttons are buttons that can be pressed, the slider a
// slider with its value, the progress bar a progress bar with its
// percentage. Names and descriptions come from the widget's accessible
// name and description, else from its tooltip; a drive button is named
// after its drive.

// Makes Qt's accessibility ask this layer for the controls' interfaces;
// once per program, before the first control is queried.
void InstallAccessibleControls();

} // namespace controls
