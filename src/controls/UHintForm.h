#pragma once
// The semi-transparent hint window beside the pointer over the chart: an
// element's name, its folder and file counts, and its size.

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace controls {

class THintForm : public QWidget {
public:
    explicit THintForm(QWidget *AOwner = nullptr);

    // Fills, sizes and moves the window to screen point (X, Y), showing it
    // if it is hidden. A count of 0 leaves its line out; Notes follow the
    // size, one line each.
    void ShowHint(int X, int Y, const QString &AName, int DirectorysCount, int FilesCount, const QString &Size,
                  const QStringList &Notes = {});

    QLabel *Label1;
};

} // namespace controls
