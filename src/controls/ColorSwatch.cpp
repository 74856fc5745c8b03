/*
 * Fills the rectangle with the frame colour, then its inside, one pixel in, with the swatch
 * colour.
 */
#include "controls/ColorSwatch.h"

#include <QPainter>

void PaintColorSwatch(QPainter& painter, const QRect& rect, const QColor& color,
                      const QColor& frame) {
    painter.fillRect(rect, frame);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), color);
}
