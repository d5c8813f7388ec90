#pragma once
// Names as they are shown: Linux allows line breaks and other control
// characters in names, which would break a hint's lines or a caption. The
// paths used for the disk keep them; only what is shown changes.

#include <QString>
#include <QStringView>

namespace chart {

// Text with every control character made visible: C0 controls and DEL as
// their control pictures (U+2400 + c, U+2421), C1 controls as U+FFFD.
QString VisibleText(QStringView Text);

} // namespace chart
