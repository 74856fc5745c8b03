/*
 * Paints a caption bar: a vertical gradient over the whole panel, bevel strips on the chosen
 * edges, then the caption inside them. Each setter stores its value and asks for a repaint, so all
 * drawing happens in paintEvent.
 */
#include "controls/GradientPanel.h"

#include <QLinearGradient>
#include <QPainter>

TGradientPanel::TGradientPanel(QWidget* parent) : QFrame(parent) {}

void TGradientPanel::setCaption(const QString& caption) {
    m_caption = caption;
    // The caption is painted, not a child label: name the bar after it for screen readers.
    setAccessibleName(caption);
    update();
}

void TGradientPanel::setGradient(const QColor& from, const QColor& to) {
    m_from = from;
    m_to = to;
    update();
}

void TGradientPanel::setBevelEdges(Qt::Edges edges) {
    m_bevelEdges = edges;
    update();
}

void TGradientPanel::setBevelWidth(int width) {
    m_bevelWidth = width;
    update();
}

void TGradientPanel::setBevelColors(const QColor& highlight, const QColor& shadow) {
    m_highlight = highlight;
    m_shadow = shadow;
    update();
}

void TGradientPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The gradient runs from the top edge in the first colour to the bottom edge in the second,
    // recomputed from the current height on every paint.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.fillRect(rect(), gradient);

    const int w = m_bevelWidth;
    // Strips are filled in top, left, bottom, right order, so where two meet the later one wins:
    // the bottom-left and top-right corners take the shadow colour.
    if (m_bevelEdges & Qt::TopEdge)
        painter.fillRect(0, 0, width(), w, m_highlight);
    if (m_bevelEdges & Qt::LeftEdge)
        painter.fillRect(0, 0, w, height(), m_highlight);
    if (m_bevelEdges & Qt::BottomEdge)
        painter.fillRect(0, height() - w, width(), w, m_shadow);
    if (m_bevelEdges & Qt::RightEdge)
        painter.fillRect(width() - w, 0, w, height(), m_shadow);

    // The text keeps clear of the bevels on the edges that have one.
    const QRect textRect = rect().adjusted(
        m_bevelEdges & Qt::LeftEdge ? w : 0, m_bevelEdges & Qt::TopEdge ? w : 0,
        m_bevelEdges & Qt::RightEdge ? -w : 0, m_bevelEdges & Qt::BottomEdge ? -w : 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}
