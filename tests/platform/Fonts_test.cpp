#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The ink of the text per pixel of its advance: how heavy its strokes are.
double inkPerColumn(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += (255 - qGray(image.pixel(x, y))) / 255.0;
    }
    return ink / image.width();
}

// Bold texts of the window keep Tahoma Bold's advances (those of the metric-compatible
// Tahoma Bold of Wine, measured at these sizes) and are drawn with heavier strokes than
// regular ones: neither thin letters spread out nor heavy letters run into each other.
TEST(Fonts, BoldTextIsHeavierAtTahomaBoldAdvances) {
    platform::LoadApplicationFonts();
    struct {
        int pixelSize;
        const char* text;
        int advance;
    } cases[] = {
        {11, "Code", 28},           {11, "Naam", 32},
        {11, "Huwelijk", 49},       {11, "Kinderen (4)", 70},
        {11, "Zwolle", 36},         {11, "Hendrik Jan", 66},
        {17, "Genarbo model", 130}, {17, "kleuren instellen", 143},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QFont bold = platform::Tahoma(c.pixelSize, true);
        EXPECT_NEAR(QFontMetrics(bold).horizontalAdvance(text), c.advance, 2);
        EXPECT_GT(inkPerColumn(bold, text),
                  1.2 * inkPerColumn(platform::Tahoma(c.pixelSize), text));
    }
}

} // namespace
