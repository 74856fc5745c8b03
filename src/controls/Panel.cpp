#include "controls/Panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TPanel::TPanel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    caption.setTextFormat(Qt::PlainText);
}

void TPanel::setColor(core::TColor color) {
    if (color == FColor)
        return;
    FColor = color;
    update();
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit OnMouseMove(this, event->modifiers(), p.x(), p.y());
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), core::ToQColor(FColor));
    drawFrame(&painter);
    if (caption.text() != text() || captionFont != font()) {
        caption.setText(text());
        captionFont = font();
        caption.prepare(QTransform(), captionFont);
    }
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(option.palette.color(foregroundRole()));
    // Centred as a label centres its text: to the fraction of a pixel.
    const QRectF box = contentsRect();
    const QSizeF size = caption.size();
    painter.drawStaticText(QPointF(box.x() + (box.width() - size.width()) / 2,
                                   box.y() + (box.height() - size.height()) / 2),
                           caption);
}
