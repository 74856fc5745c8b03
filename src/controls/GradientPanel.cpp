#include "controls/GradientPanel.h"

#include <QLinearGradient>
#include <QPainter>

TGradientPanel::TGradientPanel(QWidget* parent) : QFrame(parent) {}

void TGradientPanel::setCaption(const QString& caption) {
    caption_ = caption;
    // The caption is painted, not a child label: name the bar after it for screen readers.
    setAccessibleName(caption);
    update();
}

void TGradientPanel::setGradient(const QColor& from, const QColor& to) {
    from_ = from;
    to_ = to;
    update();
}

void TGradientPanel::setBevelEdges(Qt::Edges edges) {
    bevelEdges_ = edges;
    update();
}

void TGradientPanel::setBevelWidth(int width) {
    bevelWidth_ = width;
    update();
}

void TGradientPanel::setBevelColors(const QColor& highlight, const QColor& shadow) {
    highlight_ = highlight;
    shadow_ = shadow;
    update();
}

void TGradientPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, from_);
    gradient.setColorAt(1, to_);
    painter.fillRect(rect(), gradient);

    const int w = bevelWidth_;
    if (bevelEdges_ & Qt::TopEdge)
        painter.fillRect(0, 0, width(), w, highlight_);
    if (bevelEdges_ & Qt::LeftEdge)
        painter.fillRect(0, 0, w, height(), highlight_);
    if (bevelEdges_ & Qt::BottomEdge)
        painter.fillRect(0, height() - w, width(), w, shadow_);
    if (bevelEdges_ & Qt::RightEdge)
        painter.fillRect(width() - w, 0, w, height(), shadow_);

    // The text keeps clear of the bevels on the edges that have one.
    const QRect textRect = rect().adjusted(
        bevelEdges_ & Qt::LeftEdge ? w : 0, bevelEdges_ & Qt::TopEdge ? w : 0,
        bevelEdges_ & Qt::RightEdge ? -w : 0, bevelEdges_ & Qt::BottomEdge ? -w : 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}
