#include "app/mainform_unit.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
}

TMainForm::~TMainForm() = default;

bool TMainForm::event(QEvent* e) {
    return QMainWindow::event(e);
}
