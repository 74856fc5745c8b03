#pragma once

#include "color/ColorText.h"

#include <QLabel>
#include <QStaticText>

#include <memory>

namespace platform {
class WidgetCover;
}

// A plain panel: a centred one-line caption on a raised one-pixel bevel over a background
// of its own Color, reporting the mouse's presses, moves (while a button is held or the
// panel holds the mouse) and releases in its own coordinates, with the fraction that a
// scaled screen's physical pixels give them.
class TPanel : public QLabel {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);
    ~TPanel() override;

    // The background; system colours are resolved when painted. While the panel holds
    // the mouse (grabMouse), a new colour is shown at once on a cover over the panel, and
    // the panel repaints itself once the mouse is released.
    color::TColor Color() const { return m_color; }
    void setColor(color::TColor color);

signals:
    void OnMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, qreal x,
                     qreal y);
    void OnMouseMove(QObject* sender, Qt::KeyboardModifiers shift, qreal x, qreal y);
    void OnMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, qreal x,
                   qreal y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintFace(QPainter& painter);
    bool showOnCover();
    void removeCover();

    color::TColor m_color = color::clBtnFace;
    // Laid out once: a pick repaints the panel at every move of the pointer, in a new
    // colour only.
    QStaticText m_caption;
    QFont m_captionFont;
    std::unique_ptr<platform::WidgetCover> m_cover;
    bool m_noCover = false; // the windowing system has none
};
