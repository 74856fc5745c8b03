#pragma once

class QColor;
class QImage;
class QString;

namespace color {

struct LinearRgb;

// How a colour is seen. The three colour-vision deficiencies are simulated at full
// severity with the matrices of Machado, Oliveira and Fernandes (2009), applied to linear
// RGB; NoColor keeps only the luminance.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, NoColor };
constexpr int kVisionCount = 5;

// The vision's name as the window shows it ("protanopie").
QString VisionName(Vision vision);

// The colour as seen with the vision (alpha kept).
QColor SimulateVision(const QColor& color, Vision vision);
// The same in linear light, clamped to what a screen shows but not rounded: what a measure
// starts from.
LinearRgb SimulateVision(const LinearRgb& color, Vision vision);
// The picture as seen with the vision, in Format_RGB32, or Format_ARGB32 where it has an
// alpha channel (alpha kept).
QImage SimulateVision(const QImage& image, Vision vision);

} // namespace color
