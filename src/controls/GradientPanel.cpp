#include "controls/GradientPanel.h"

#include <QLinearGradient>
#include <QPainter>

TGradientPanel::TGradientPanel(QWidget* parent) : QFrame(parent) {}

void TGradientPanel::setCaption(const QString& caption) {
    FCaption = caption;
    // The caption is painted, not a child label: name the bar after it for screen readers.
    setAccessibleName(caption);
    update();
}

void TGradientPanel::setGradient(const QColor& from, const QColor& to) {
    FFrom = from;
    FTo = to;
    update();
}

void TGradientPanel::setBevelEdges(Qt::Edges edges) {
    FBevelEdges = edges;
    update();
}

void TGradientPanel::setBevelWidth(int width) {
    FBevelWidth = width;
    update();
}

void TGradientPanel::setBevelColors(const QColor& highlight, const QColor& shadow) {
    FHighlight = highlight;
    FShadow = shadow;
    update();
}

void TGradientPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, FFrom);
    gradient.setColorAt(1, FTo);
    painter.fillRect(rect(), gradient);

    const int w = FBevelWidth;
    if (FBevelEdges & Qt::TopEdge)
        painter.fillRect(0, 0, width(), w, FHighlight);
    if (FBevelEdges & Qt::LeftEdge)
        painter.fillRect(0, 0, w, height(), FHighlight);
    if (FBevelEdges & Qt::BottomEdge)
        painter.fillRect(0, height() - w, width(), w, FShadow);
    if (FBevelEdges & Qt::RightEdge)
        painter.fillRect(width() - w, 0, w, height(), FShadow);

    // The text keeps clear of the bevels on the edges that have one.
    const QRect textRect = rect().adjusted(
        FBevelEdges & Qt::LeftEdge ? w : 0, FBevelEdges & Qt::TopEdge ? w : 0,
        FBevelEdges & Qt::RightEdge ? -w : 0, FBevelEdges & Qt::BottomEdge ? -w : 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
}
