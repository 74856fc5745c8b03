#pragma once

#include <array>

class QColor;

namespace color {

// An sRGB channel value (0 to 255) as linear light (0 to 1).
double SrgbToLinear(int channel);
// Linear light (clamped to 0 to 1) as the nearest sRGB channel value.
int LinearToSrgb(double linear);

// A colour in linear light, each channel 0 to 1: what a simulation gives before it is
// rounded to 8 bits again, so that a measure of it is not moved by the rounding.
struct LinearRgb {
    double r;
    double g;
    double b;
};
LinearRgb ToLinear(const QColor& color);

// How much each linear channel adds to the luminance (sRGB primaries, as WCAG 2.x weighs
// them).
constexpr std::array<double, 3> kLuminanceWeights = {0.2126, 0.7152, 0.0722};

// WCAG 2.x relative luminance of a colour, 0 (black) to 1 (white); alpha is ignored.
double RelativeLuminance(const QColor& color);
double RelativeLuminance(const LinearRgb& color);
// WCAG 2.x contrast ratio (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 to 21,
// whichever colour is given first.
double ContrastRatio(const QColor& first, const QColor& second);
// The same from two relative luminances.
double ContrastRatio(double firstLuminance, double secondLuminance);
// Text of normal size below this ratio is hard to read (WCAG 2.x, success criterion
// 1.4.3, level AA).
constexpr double kMinimumContrast = 4.5;
// The stricter limit that older eyes need (WCAG 2.x, success criterion 1.4.6, level AAA).
constexpr double kEnhancedContrast = 7.0;

// CIELAB, relative to the D50 white of ICC colour management (see ToLab).
struct Lab {
    double L;
    double a;
    double b;
};

// The CIELAB value of an sRGB colour.
Lab ToLab(const QColor& color);
Lab ToLab(const LinearRgb& color);
// The CIEDE2000 colour difference ΔE00 (kL = kC = kH = 1).
double DeltaE2000(const Lab& first, const Lab& second);
double DeltaE2000(const QColor& first, const QColor& second);
// From this ΔE00 on, two colours count as clearly different. Mokrzycki and Tatol, "Colour
// difference ΔE - a survey", Machine Graphics & Vision 20(4), 2011: from ΔE 5 on "the
// observer notices two different colours" (3.5 to 5: a clear difference is noticed
// between two samples side by side). Their scale is given for ΔE*ab; ΔE00 comes out
// smaller than ΔE*ab for most pairs, above all saturated ones, so the same mark asks for
// at least as much as it does there.
constexpr double kClearDifference = 5.0;

} // namespace color
