/*
 * Paints a flat check box by hand: a square centred vertically at the left edge, a tick inside it
 * when checked, then the caption to its right with a dotted focus frame around the text. sizeHint
 * reserves the same square and gap that boxRect and paintEvent use, so layouts leave room for
 * everything drawn. The colour setters store their value and repaint.
 */
#include "controls/FlatCheckBox.h"

#include <QPainter>
#include <QPolygon>

namespace {
constexpr int kBoxSize = 13;
// Between the square and the caption.
constexpr int kTextGap = 4;
} // namespace

TFlatCheckBox::TFlatCheckBox(QWidget* parent) : QCheckBox(parent) {}

void TFlatCheckBox::setCheckMarkColor(const QColor& color) {
    m_checkMarkColor = color;
    update();
}

void TFlatCheckBox::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

QSize TFlatCheckBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // Two pixels spare each way; for a caption 60 pixels wide and a font 16 high the hint is 13 +
    // 4 + 60 + 2 = 79 by 18.
    return {kBoxSize + kTextGap + metrics.horizontalAdvance(text()) + 2,
            qMax(kBoxSize, metrics.height()) + 2};
}

QRect TFlatCheckBox::boxRect() const {
    // Centred vertically: in a control 20 pixels high the square's top is (20 - 13) / 2 = 3.
    return {0, (height() - kBoxSize) / 2, kBoxSize, kBoxSize};
}

bool TFlatCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void TFlatCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool enabled = isEnabled();
    const QRect box = boxRect();
    painter.fillRect(box, palette().color(enabled ? QPalette::Base : QPalette::Window));
    painter.setPen(enabled ? m_borderColor : palette().color(QPalette::Disabled, QPalette::Mid));
    // A one-pixel pen outlines one pixel past a rectangle's right and bottom edges, so the shrink
    // keeps the outline on the 13 x 13 square.
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    if (isChecked()) {
        // The classic 7 x 7 tick, three pixels thick, centred in the square.
        painter.setPen(enabled ? m_checkMarkColor
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
        const int x = box.left() + 3;
        const int y = box.top() + 5;
        for (int t = 0; t < 3; ++t)
            painter.drawPolyline(
                QPolygon({QPoint(x, y + t), QPoint(x + 2, y + 2 + t), QPoint(x + 6, y - 2 + t)}));
    }

    const QRect textRect = rect().adjusted(kBoxSize + kTextGap, 0, 0, 0);
    painter.setPen(
        palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        // The frame hugs the caption's drawn extent rather than the whole text area.
        QRect focus = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(focus.adjusted(-1, 0, 0, -1));
    }
}
