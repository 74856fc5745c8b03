// The pop-up menu of the colour slots: copy, paste and a colour of one's own.

#include "app/MainForm.h"

#include "controls/ColorComboBox.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>

void TMainForm::cbColorStandardMouseDown(QObject* sender) {
    if (auto* box = qobject_cast<TColorComboBox*>(sender))
        m_addressedBox = box;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse button on a colour box records it; so does the context-menu key.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::ContextMenu)
        cbColorStandardMouseDown(watched);
    // A box pressed or entered again starts a new series of moves.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        m_movingBox = nullptr;
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::CopytoClipboard() {
    // The scheme's colour in the text its box gives it.
    if (m_addressedBox)
        QGuiApplication::clipboard()->setText(
            color::HtmlColorName(color::ColorToHtml(m_colorScheme.color(m_addressedBox->Tag()))));
}

void TMainForm::PastefromClipboard() {
    if (!m_addressedBox)
        return;
    m_addressedBox->PasteFromClipBoard();
    cbColorStandardChange();
}

void TMainForm::CustomColor() {
    if (!m_addressedBox)
        return;
    m_addressedBox->CustomColor();
    cbColorStandardChange();
}
