#include "color/ColorPerception.h"

#include <QColor>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace color {

namespace {

// The sRGB transfer function, encoded value (0 to 1) to linear light. Its knee at 0.04045
// is the sRGB standard's; the WCAG text gives 0.03928, and no 8-bit value lies between
// the two, so both give the same luminance.
double Linearize(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// The inverse of Linearize, unrounded.
double Encode(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Encoding searches from a coarse table onwards: a step of it is narrower than the
// distance between two thresholds even in the steep dark end, so the search takes at most
// one step, and a picture is encoded quickly.
constexpr int kCoarseSteps = 4096;

struct SrgbTables {
    std::array<double, 256> linear;
    // thresholds[k - 1]: the least linear value that encodes to k or more.
    std::array<double, 255> thresholds;
    // coarse[i]: the channel value of the linear value i / kCoarseSteps.
    std::array<int, kCoarseSteps> coarse;

    SrgbTables() {
        for (int v = 0; v < 256; ++v)
            linear[v] = Linearize(v / 255.0);
        for (int k = 1; k < 256; ++k)
            thresholds[k - 1] = Linearize((k - 0.5) / 255.0);
        for (int i = 0; i < kCoarseSteps; ++i) {
            const double v = double(i) / kCoarseSteps;
            coarse[i] =
                int(std::upper_bound(thresholds.begin(), thresholds.end(), v) - thresholds.begin());
        }
    }
};

const SrgbTables& Tables() {
    static const SrgbTables tables;
    return tables;
}

// sRGB to CIELAB through Little CMS, built on first use and shared by every thread (no
// one-pixel cache, which would make it per thread). The sRGB profile has a D65 white; ICC
// colour management adapts it to the D50 white of its connection space (Bradford), so
// sRGB white is L 100, a 0, b 0 and every Lab value here is relative to D50. That is what
// an eye adapted to the screen's white sees, and CIEDE2000 compares two colours under one
// adaptation: a difference needs both on the same white, not a particular one.
class LabTransform {
public:
    LabTransform() {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr); // D50
        m_transform = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL,
                                         INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        cmsCloseProfile(lab);
        cmsCloseProfile(srgb);
    }
    ~LabTransform() { cmsDeleteTransform(m_transform); }
    LabTransform(const LabTransform&) = delete;
    LabTransform& operator=(const LabTransform&) = delete;

    // Encoded sRGB, each channel 0 to 1.
    Lab operator()(double red, double green, double blue) const {
        const double in[3] = {red, green, blue};
        cmsCIELab out;
        cmsDoTransform(m_transform, in, &out, 1);
        return {out.L, out.a, out.b};
    }

private:
    cmsHTRANSFORM m_transform;
};

const LabTransform& Transform() {
    static const LabTransform transform;
    return transform;
}

} // namespace

double SrgbToLinear(int channel) {
    return Tables().linear[std::clamp(channel, 0, 255)];
}

int LinearToSrgb(double linear) {
    if (!(linear > 0))
        return 0;
    if (linear >= 1)
        return 255;
    const SrgbTables& t = Tables();
    int channel = t.coarse[int(linear * kCoarseSteps)];
    while (channel < 255 && linear >= t.thresholds[channel])
        ++channel;
    return channel;
}

LinearRgb ToLinear(const QColor& color) {
    const QColor rgb = color.toRgb();
    return {SrgbToLinear(rgb.red()), SrgbToLinear(rgb.green()), SrgbToLinear(rgb.blue())};
}

double RelativeLuminance(const QColor& color) {
    return RelativeLuminance(ToLinear(color));
}

double RelativeLuminance(const LinearRgb& color) {
    return kLuminanceWeights[0] * color.r + kLuminanceWeights[1] * color.g +
           kLuminanceWeights[2] * color.b;
}

double ContrastRatio(const QColor& first, const QColor& second) {
    return ContrastRatio(RelativeLuminance(first), RelativeLuminance(second));
}

double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Lab ToLab(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Transform()(rgb.redF(), rgb.greenF(), rgb.blueF());
}

Lab ToLab(const LinearRgb& color) {
    return Transform()(Encode(color.r), Encode(color.g), Encode(color.b));
}

double DeltaE2000(const Lab& first, const Lab& second) {
    const cmsCIELab x{first.L, first.a, first.b};
    const cmsCIELab y{second.L, second.a, second.b};
    return cmsCIE2000DeltaE(&x, &y, 1.0, 1.0, 1.0);
}

double DeltaE2000(const QColor& first, const QColor& second) {
    return DeltaE2000(ToLab(first), ToLab(second));
}

} // namespace color
