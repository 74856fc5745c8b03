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
    m_caption = caption;
    // The caption is painted, not a child label: name the panel after it for screen readers.
    setAccessibleName(caption);
    update();
}

void TCaptionPanel::setCaptionColor(const QColor& color) {
    m_captionColor = color;
    update();
}

void TCaptionPanel::setCaptionFont(const QFont& font, const QColor& color) {
    m_captionFont = font;
    m_captionFontColor = color;
    update();
}

void TCaptionPanel::setCaptionHeight(int height) {
    m_captionHeight = height;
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
    const QRect bar(0, 0, width(), m_captionHeight);
    painter.fillRect(bar, m_captionColor);
    painter.setFont(m_captionFont);
    painter.setPen(m_captionFontColor);
    painter.drawText(bar.adjusted(kCaptionIndent, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}
