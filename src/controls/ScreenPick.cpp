#include "controls/ScreenPick.h"

#include "controls/Magnifier.h"
#include "controls/Panel.h"

ScreenPick::ScreenPick(TPanel* panel, TMagnifier* magnifier, QObject* parent)
    : QObject(parent), panel_(panel), magnifier_(magnifier), colorBeforePick_(panel->Color()) {
    magnifier_->setPanel(panel_);
    connect(panel_, &TPanel::OnMouseDown, this, &ScreenPick::ColorPanelMouseDown);
    connect(panel_, &TPanel::OnMouseMove, this, &ScreenPick::ColorPanelMouseMove);
    connect(panel_, &TPanel::OnMouseUp, this, &ScreenPick::ColorPanelMouseUp);
    connect(magnifier_, &TMagnifier::OnShow, this, &ScreenPick::MagnifierShow);
    // Enter, and the desktop's own picker (where the screen cannot be read), answer like a
    // release.
    connect(magnifier_, &TMagnifier::OnPick, this,
            [this] { emit colorPicked(magnifier_->OutColor()); });
    // Esc, or the loss of the window, ends a pick with nothing changed.
    connect(magnifier_, &TMagnifier::OnCancel, this,
            [this] { panel_->setColor(colorBeforePick_); });
}

void ScreenPick::ColorPanelMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers,
                                     qreal X, qreal Y) {
    // The right button opens the panel's pop-up menu, which would take the mouse from a
    // pick in progress.
    if (Button == Qt::RightButton)
        return;
    if (!magnifier_->Picking())
        colorBeforePick_ = panel_->Color();
    magnifier_->Start(X, Y);
}

void ScreenPick::ColorPanelMouseMove(QObject*, Qt::KeyboardModifiers, qreal X, qreal Y) {
    magnifier_->Continue(X, Y);
}

void ScreenPick::ColorPanelMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, qreal, qreal) {
    if (!magnifier_->Picking()) // no pick began, or Esc ended it
        return;
    magnifier_->Stop();
    emit colorPicked(magnifier_->OutColor());
}

void ScreenPick::MagnifierShow(QObject*, int, int, color::TColor Color) {
    panel_->setColor(Color);
}
