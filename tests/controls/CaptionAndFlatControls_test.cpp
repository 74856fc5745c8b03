// The caption panel, the gradient caption bar, the flat check box and the flat group box:
// what they paint where, and what takes a click.

#include "controls/CaptionPanel.h"
#include "controls/FlatCheckBox.h"
#include "controls/FlatGroupBox.h"
#include "controls/GradientPanel.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

bool contains(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixel(image, x, y) == color)
                return true;
    return false;
}

TEST(CaptionPanel, PaintsTheBarAboveTheBody) {
    TCaptionPanel panel;
    panel.resize(120, 60);
    panel.setCaption(QStringLiteral("kleuren"));
    panel.setCaptionHeight(28);
    panel.setCaptionColor(QColor(0xBC, 0x7A, 0x7F));
    panel.setColor(QColor(0xF0, 0xF0, 0xF0));
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(pixel(image, 110, 0), QColor(0xBC, 0x7A, 0x7F));
    EXPECT_EQ(pixel(image, 110, 27), QColor(0xBC, 0x7A, 0x7F));
    EXPECT_EQ(pixel(image, 110, 28), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(pixel(image, 110, 59), QColor(0xF0, 0xF0, 0xF0));
}

TEST(GradientPanel, DrawsTheBevelOnlyOnTheNamedEdges) {
    const QColor face(0xF0, 0xF0, 0xF0);
    struct Case {
        Qt::Edges edges;
        bool top, bottom;
    };
    for (const Case c :
         {Case{Qt::BottomEdge, false, true}, Case{Qt::TopEdge | Qt::BottomEdge, true, true}}) {
        SCOPED_TRACE(int(c.edges));
        TGradientPanel bar;
        bar.resize(100, 22);
        bar.setGradient(face, face);
        bar.setBevelWidth(2);
        bar.setBevelColors(Qt::white, Qt::white);
        bar.setBevelEdges(c.edges);
        const QImage image = bar.grab().toImage();
        const int x = 95; // clear of the caption
        for (int y : {0, 1})
            EXPECT_EQ(pixel(image, x, y), c.top ? QColor(Qt::white) : face) << y;
        for (int y : {20, 21})
            EXPECT_EQ(pixel(image, x, y), c.bottom ? QColor(Qt::white) : face) << y;
        EXPECT_EQ(pixel(image, x, 10), face);
        EXPECT_EQ(pixel(image, 0, 10), face);  // never on the left edge
        EXPECT_EQ(pixel(image, 99, 10), face); // nor on the right one
    }
}

TEST(FlatCheckBox, WholeControlTakesTheClickAndTheMarkHasItsColor) {
    TFlatCheckBox box;
    box.setText(QStringLiteral("inclusief lijsten"));
    box.setGeometry(0, 0, 215, 17);
    box.setCheckMarkColor(QColor(0x80, 0, 0));
    box.setBorderColor(QColor(0x93, 0x87, 0x71));
    box.show();
    const QRect square(0, 2, 13, 13);
    EXPECT_FALSE(contains(box.grab().toImage(), square, QColor(0x80, 0, 0)));
    EXPECT_TRUE(contains(box.grab().toImage(), square, QColor(0x93, 0x87, 0x71)));

    QSignalSpy toggled(&box, &QCheckBox::toggled);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(200, 8)); // right of the caption
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(toggled.size(), 1);
    EXPECT_TRUE(contains(box.grab().toImage(), square, QColor(0x80, 0, 0)));
}

TEST(FlatGroupBox, FramesInItsBorderColorAroundTheCaption) {
    TFlatGroupBox box;
    box.setTitle(QStringLiteral(" Genarbo map "));
    box.resize(220, 53);
    box.setBorderColor(QColor(0x93, 0x87, 0x71));
    const QImage image = box.grab().toImage();
    const QColor border(0x93, 0x87, 0x71);
    const int lineY = box.fontMetrics().height() / 2;
    EXPECT_EQ(pixel(image, 0, 30), border);
    EXPECT_EQ(pixel(image, 219, 30), border);
    EXPECT_EQ(pixel(image, 100, 52), border);
    EXPECT_EQ(pixel(image, 2, lineY), border);
    EXPECT_EQ(pixel(image, 215, lineY), border);
    EXPECT_NE(pixel(image, 10, lineY), border); // the caption's gap in the top line
}

} // namespace
