#pragma once

#include "core/ColorText.h"

#include <QLabel>
#include <QStaticText>

// A plain panel: a centred one-line caption on a raised one-pixel bevel over a background
// of its own Color, reporting the mouse's presses, moves (while a button is held or the
// panel holds the mouse) and releases in its own coordinates.
class TPanel : public QLabel {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    // The background; system colours are resolved when painted.
    core::TColor Color() const { return FColor; }
    void setColor(core::TColor color);

signals:
    void OnMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                     int y);
    void OnMouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    core::TColor FColor = core::clBtnFace;
    // Laid out once: a pick repaints the panel at every move of the pointer, in a new
    // colour only.
    QStaticText caption;
    QFont captionFont;
};
