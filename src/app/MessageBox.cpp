/*
 * Shows Text in a modal box titled Pelmora, with carriage returns as line breaks, and returns once
 * OK closes it.
 */
#include "app/MessageBox.h"

#include <QMessageBox>

namespace app {

void ShowMessage(QWidget *Owner, const QString &Text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelmora"), QString(Text).replace(u'\r', u'\n'),
                    QMessageBox::Ok, Owner);
    box.exec();
}

} // namespace app
