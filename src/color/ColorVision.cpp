#include "color/ColorVision.h"

#include "color/ColorPerception.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>

namespace color {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE TVCG 15(6), 2009: the matrices for severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix kTritanopia = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};
constexpr Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Every channel takes the luminance.
constexpr Matrix kNoColor = {kLuminanceWeights, kLuminanceWeights, kLuminanceWeights};

const Matrix& MatrixOf(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return kNormal;
    case Vision::Protanopia:
        return kProtanopia;
    case Vision::Deuteranopia:
        return kDeuteranopia;
    case Vision::Tritanopia:
        return kTritanopia;
    case Vision::NoColor:
        break;
    }
    return kNoColor;
}

// Multiplied in linear light and clamped.
LinearRgb Simulate(const LinearRgb& in, const Matrix& m) {
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in.r + m[i][1] * in.g + m[i][2] * in.b, 0.0, 1.0);
    return {out[0], out[1], out[2]};
}

// Decoded, simulated and encoded again.
QRgb Simulate(QRgb rgb, const Matrix& m) {
    const LinearRgb seen =
        Simulate({SrgbToLinear(qRed(rgb)), SrgbToLinear(qGreen(rgb)), SrgbToLinear(qBlue(rgb))}, m);
    return qRgba(LinearToSrgb(seen.r), LinearToSrgb(seen.g), LinearToSrgb(seen.b), qAlpha(rgb));
}

} // namespace

QString VisionName(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return QStringLiteral("normaal zicht");
    case Vision::Protanopia:
        return QStringLiteral("protanopie");
    case Vision::Deuteranopia:
        return QStringLiteral("deuteranopie");
    case Vision::Tritanopia:
        return QStringLiteral("tritanopie");
    case Vision::NoColor:
        break;
    }
    return QStringLiteral("grijs (afdruk)");
}

QColor SimulateVision(const QColor& color, Vision vision) {
    return QColor::fromRgba(Simulate(color.rgba(), MatrixOf(vision)));
}

LinearRgb SimulateVision(const LinearRgb& color, Vision vision) {
    return Simulate(color, MatrixOf(vision));
}

QImage SimulateVision(const QImage& image, Vision vision) {
    QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
    if (vision == Vision::Normal)
        return out;
    const Matrix& m = MatrixOf(vision);
    // A picture of a window is mostly runs of one colour: a pixel like the one before it
    // takes the same result.
    QRgb last = 0;
    QRgb seen = Simulate(last, m);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] != last) {
                last = line[x];
                seen = Simulate(last, m);
            }
            line[x] = seen;
        }
    }
    return out;
}

} // namespace color
