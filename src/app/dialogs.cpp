#include "dialogs.h"

#include <QMessageBox>

namespace velandor::app {

void Dialogs::Inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

bool Dialogs::Ask(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void Dialogs::Explain(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok, parent);
    box.exec();
}

Dialogs& ScreenDialogs() {
    static Dialogs dialogs;
    return dialogs;
}

}  // namespace velandor::app
