#pragma once

class QColor;
class QPainter;
class QRect;

// A colour swatch as the colour boxes, the recent picks and the readability list show
// one: `rect` filled with the colour inside a one-pixel frame of `frame`, so that a colour
// like the background around it still shows.
void PaintColorSwatch(QPainter& painter, const QRect& rect, const QColor& color,
                      const QColor& frame);
