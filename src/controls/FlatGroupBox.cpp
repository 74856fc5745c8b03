#include "controls/FlatGroupBox.h"

#include <QPainter>

namespace {
// Where the caption starts on the top line.
constexpr int kCaptionLeft = 8;
} // namespace

TFlatGroupBox::TFlatGroupBox(QWidget* parent) : QGroupBox(parent) {}

void TFlatGroupBox::setBorderColor(const QColor& color) {
    m_borderColor = color;
    update();
}

void TFlatGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lineY = metrics.height() / 2;
    const int textWidth = metrics.horizontalAdvance(title());
    const int right = width() - 1;
    const int bottom = height() - 1;

    // The frame leaves a gap in its top line for the caption, so the box needs no
    // background of its own behind the text.
    painter.setPen(m_borderColor);
    painter.drawLine(0, lineY, kCaptionLeft - 1, lineY);
    painter.drawLine(kCaptionLeft + textWidth, lineY, right, lineY);
    painter.drawLine(0, lineY, 0, bottom);
    painter.drawLine(right, lineY, right, bottom);
    painter.drawLine(0, bottom, right, bottom);

    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QRect(kCaptionLeft, 0, textWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}
