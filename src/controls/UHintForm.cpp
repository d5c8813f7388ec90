#include "controls/UHintForm.h"

#include "chart/VisibleText.h"

using namespace chart;

namespace controls {

THintForm::THintForm(QWidget *AOwner)
    // Transparent for input: a pointer moving quickly under the hint still
    // reaches the chart beneath it.
    : QWidget(AOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput), Label1(new QLabel(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(200.0 / 255.0);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    setPalette(colours);
    setAutoFillBackground(true);
    QFont face(QStringLiteral("Tahoma"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(16);
    setFont(face);
    Label1->setTextFormat(Qt::PlainText); // names are shown as they are, never as markup
    Label1->move(5, 5);
    resize(300, 100);
}

void THintForm::ShowHint(int X, int Y, const QString &AName, int DirectorysCount, int FilesCount, const QString &Size,
                         const QStringList &Notes) {
    move(X, Y);
    QString text = VisibleText(AName) + u'\r';
    if (DirectorysCount > 0) text += QStringLiteral("Directorys: ") + QString::number(DirectorysCount) + u'\r';
    if (FilesCount > 0) text += QStringLiteral("Files: ") + QString::number(FilesCount) + u'\r';
    text += Size;
    for (const QString &note : Notes) text += u'\r' + note;
    // The hint's lines end in carriage returns; a label breaks at line feeds.
    Label1->setText(text.replace(u'\r', u'\n'));
    Label1->adjustSize();
    resize(Label1->width() + 10, Label1->height() + 10);
    if (!isVisible()) show();
}

} // namespace controls
