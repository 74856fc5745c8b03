#include "controls/CaptionPanel.h"

#include <QPainter>

namespace {
// Room between the panel's left edge and the caption text.
constexpr int kCaptionIndent = 6;
} // namespace

TCaptionPanel::TCaptionPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
}

void TCaptionPanel::setCaption(const QString& caption) {
    FCaption = caption;
    // The caption is painted, not a child label: name the panel after it for screen readers.
    setAccessibleName(caption);
    update();
}

void TCaptionPanel::setCaptionColor(const QColor& color) {
    FCaptionColor = color;
    update();
}

void TCaptionPanel::setCaptionFont(const QFont& font, const QColor& color) {
    FCaptionFont = font;
    FCaptionFontColor = color;
    update();
}

void TCaptionPanel::setCaptionHeight(int height) {
    FCaptionHeight = height;
    update();
}

QColor TCaptionPanel::Color() const {
    return palette().color(QPalette::Window);
}

void TCaptionPanel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TCaptionPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect bar(0, 0, width(), FCaptionHeight);
    painter.fillRect(bar, FCaptionColor);
    painter.setFont(FCaptionFont);
    painter.setPen(FCaptionFontColor);
    painter.drawText(bar.adjusted(kCaptionIndent, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
}
