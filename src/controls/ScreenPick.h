#pragma once

#include "color/ColorText.h"

#include <QObject>

class TMagnifier;
class TPanel;

// Picking a colour from the screen through a panel: a press on the panel starts the
// magnifier, the panel takes the colour under the pointer at every move, and the release
// ends the pick with one colorPicked. Esc ends it with the panel's colour of before the
// pick and no result. Where the desktop picks the colour itself, its answer counts as the
// release.
class ScreenPick : public QObject {
    Q_OBJECT

public:
    // Makes `magnifier` read its points in `panel`'s coordinates.
    ScreenPick(TPanel* panel, TMagnifier* magnifier, QObject* parent = nullptr);

signals:
    // Once for every pick that was not cancelled: the colour picked, a plain colour.
    void colorPicked(color::TColor color);

private:
    void ColorPanelMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                             qreal X, qreal Y);
    void ColorPanelMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, qreal X, qreal Y);
    void ColorPanelMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                           qreal X, qreal Y);
    void MagnifierShow(QObject* Sender, int XPos, int YPos, color::TColor Color);

    TPanel* m_panel;
    TMagnifier* m_magnifier;
    color::TColor m_colorBeforePick; // the panel's, for Esc
};
