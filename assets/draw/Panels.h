#pragma once
// The pictures of the progress panel and the settings panel, and the small
// pictures shown on them.

#include <QImage>

QImage ProgressPanelPicture(); // 376 x 376, with the bar's slot
QImage ProgressRamp();         // 3 x 32, the bar's fill
QImage ButtonFace();           // 115 x 28, Stop Scan and Save
QImage SettingsPanelPicture(); // 376 x 376, titled, with three value-box places
QImage ValueBox();             // 58 x 34
QImage SliderTrack(bool Done); // 169 x 5: the part before the thumb, or after it
QImage SliderThumb();          // 11 x 19, pointing down
// 20 x 20. The empty box is opaque: its corners show SettingsPanel as it
// lies under the box.
QImage CheckBox(bool Ticked, const QImage &SettingsPanel);
