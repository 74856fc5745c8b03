#include "controls/ScreenPick.h"

#include "controls/Magnifier.h"
#include "controls/Panel.h"

ScreenPick::ScreenPick(TPanel* panel, TMagnifier* magnifier, QObject* parent)
    : QObject(parent), m_panel(panel), m_magnifier(magnifier), m_colorBeforePick(panel->Color()) {
    m_magnifier->setPanel(m_panel);
    connect(m_panel, &TPanel::OnMouseDown, this, &ScreenPick::ColorPanelMouseDown);
    connect(m_panel, &TPanel::OnMouseMove, this, &ScreenPick::ColorPanelMouseMove);
    connect(m_panel, &TPanel::OnMouseUp, this, &ScreenPick::ColorPanelMouseUp);
    connect(m_magnifier, &TMagnifier::OnShow, this, &ScreenPick::MagnifierShow);
    // Enter, and the desktop's own picker (where the screen cannot be read), answer like a
    // release.
    connect(m_magnifier, &TMagnifier::OnPick, this,
            [this] { emit colorPicked(m_magnifier->OutColor()); });
    // Esc, or the loss of the window, ends a pick with nothing changed.
    connect(m_magnifier, &TMagnifier::OnCancel, this,
            [this] { m_panel->setColor(m_colorBeforePick); });
}

void ScreenPick::ColorPanelMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers,
                                     qreal X, qreal Y) {
    // The right button opens the panel's pop-up menu, which would take the mouse from a
    // pick in progress.
    if (Button == Qt::RightButton)
        return;
    if (!m_magnifier->Picking())
        m_colorBeforePick = m_panel->Color();
    m_magnifier->Start(X, Y);
}

void ScreenPick::ColorPanelMouseMove(QObject*, Qt::KeyboardModifiers, qreal X, qreal Y) {
    m_magnifier->Continue(X, Y);
}

void ScreenPick::ColorPanelMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, qreal, qreal) {
    if (!m_magnifier->Picking()) // no pick began, or Esc ended it
        return;
    m_magnifier->Stop();
    emit colorPicked(m_magnifier->OutColor());
}

void ScreenPick::MagnifierShow(QObject*, int, int, color::TColor Color) {
    m_panel->setColor(Color);
}
