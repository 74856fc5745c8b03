/*
 * Paints a coloured panel with its frame and centred caption through paintFace, which paintEvent
 * uses and which showOnCover also uses to draw the same face into an image at the screen's pixel
 * ratio for a cover. setColor shows a new colour on the cover only while the panel holds the
 * mouse; otherwise, and when the panel hides or the mouse is released, the cover goes and the
 * panel repaints. The mouse handlers pass on positions, fractions included, as signals.
 */
#include "controls/Panel.h"

#include "platform/screen/WidgetCover.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TPanel::TPanel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // paintFace fills the whole rect, so the background need not be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_caption.setTextFormat(Qt::PlainText);
}

TPanel::~TPanel() = default;

void TPanel::setColor(color::TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    // A drag on the panel changes its colour at every move of the pointer.
    if (mouseGrabber() == this && showOnCover())
        return;
    removeCover();
    update();
}

bool TPanel::showOnCover() {
    if (!m_cover && !m_noCover) {
        m_cover = platform::WidgetCover::create(this);
        // A null cover is remembered, so creation is not tried again at every move.
        m_noCover = !m_cover;
    }
    if (!m_cover)
        return false;
    const qreal ratio = devicePixelRatioF();
    // Physical size: a 100 x 30 panel at ratio 1.5 gives a 150 x 45 image.
    QImage face(size() * ratio, QImage::Format_RGB32);
    face.setDevicePixelRatio(ratio);
    QPainter painter(&face);
    painter.setFont(font()); // as a painter on the panel itself starts
    paintFace(painter);
    painter.end();
    m_cover->show(face);
    return true;
}

// The panel paints itself again, in the colour the cover showed.
void TPanel::removeCover() {
    if (!m_cover)
        return;
    m_cover.reset();
    update();
}

void TPanel::hideEvent(QHideEvent* event) {
    removeCover();
    QLabel::hideEvent(event);
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit OnMouseMove(this, event->modifiers(), p.x(), p.y());
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    if (mouseGrabber() != this)
        removeCover();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFace(painter);
}

void TPanel::paintFace(QPainter& painter) {
    painter.fillRect(rect(), color::ToQColor(m_color));
    drawFrame(&painter);
    // The caption is laid out again only when its text or font has changed.
    if (m_caption.text() != text() || m_captionFont != font()) {
        m_caption.setText(text());
        m_captionFont = font();
        m_caption.prepare(QTransform(), m_captionFont);
    }
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(option.palette.color(foregroundRole()));
    // Centred as a label centres its text: to the fraction of a pixel.
    const QRectF box = contentsRect();
    const QSizeF size = m_caption.size();
    painter.drawStaticText(QPointF(box.x() + (box.width() - size.width()) / 2,
                                   box.y() + (box.height() - size.height()) / 2),
                           m_caption);
}
