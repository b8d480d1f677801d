#include "core/theme/tonal_palette.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace quorvane {

namespace {

using Vec3 = std::array<qreal, 3>;

constexpr qreal kEpsilon = 216.0 / 24389.0; // CIE: (6/29)^3
constexpr qreal kKappa = 24389.0 / 27.0;
constexpr int kBisections = 30;

qreal linearise(qreal channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

qreal delinearise(qreal channel) {
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

// Relative luminance (CIE Y, white = 1) of linear sRGB.
qreal luminance(const Vec3 &rgb) { return 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2]; }

qreal toneOfLuminance(qreal y) { return y > kEpsilon ? 116.0 * std::cbrt(y) - 16.0 : kKappa * y; }

qreal luminanceOfTone(qreal tone) {
    const qreal f = (tone + 16.0) / 116.0;
    return f * f * f > kEpsilon ? f * f * f : tone / kKappa;
}

constexpr qreal cube(qreal x) { return x * x * x; }

// Oklab (Björn Ottosson, 2020) to linear sRGB and back. The bisections below run this a few thousand
// times per palette colour, so the cubes are plain multiplications rather than calls to pow.
Vec3 oklabToLinearRgb(qreal lightness, qreal a, qreal b) {
    const qreal l = cube(lightness + 0.3963377774 * a + 0.2158037573 * b);
    const qreal m = cube(lightness - 0.1055613458 * a - 0.0638541728 * b);
    const qreal s = cube(lightness - 0.0894841775 * a - 1.2914855480 * b);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

Vec3 linearRgbToOklab(const Vec3 &rgb) {
    const qreal l = std::cbrt(0.4122214708 * rgb[0] + 0.5363325363 * rgb[1] + 0.0514459929 * rgb[2]);
    const qreal m = std::cbrt(0.2119034982 * rgb[0] + 0.6806995451 * rgb[1] + 0.1073969566 * rgb[2]);
    const qreal s = std::cbrt(0.0883024619 * rgb[0] + 0.2817188376 * rgb[1] + 0.6299787005 * rgb[2]);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

bool inGamut(const Vec3 &rgb) {
    constexpr qreal slack = 1e-6;
    return std::all_of(rgb.begin(), rgb.end(), [](qreal c) { return c >= -slack && c <= 1.0 + slack; });
}

// The linear sRGB colour of hue and chroma whose luminance is `targetY`: bisects Oklab lightness, along
// which luminance rises.
Vec3 atLuminance(qreal targetY, qreal a, qreal b) {
    qreal low = 0;
    qreal high = 1.5;
    for (int step = 0; step < kBisections; ++step) {
        const qreal middle = (low + high) / 2;
        if (luminance(oklabToLinearRgb(middle, a, b)) < targetY) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return oklabToLinearRgb((low + high) / 2, a, b);
}

} // namespace

ToneHueChroma toneHueChroma(const QColor &color) {
    const QColor c = color.toRgb();
    const Vec3 rgb{linearise(c.redF()), linearise(c.greenF()), linearise(c.blueF())};
    const Vec3 lab = linearRgbToOklab(rgb);
    qreal hue = qRadiansToDegrees(std::atan2(lab[2], lab[1]));
    if (hue < 0) {
        hue += 360.0;
    }
    return {toneOfLuminance(luminance(rgb)), std::hypot(lab[1], lab[2]), hue};
}

TonalPalette::TonalPalette(qreal hue, qreal chroma)
    : _hue(std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0)), _chroma(std::max<qreal>(0, chroma)) {}

TonalPalette TonalPalette::of(const QColor &color) {
    const ToneHueChroma thc = toneHueChroma(color);
    return TonalPalette(thc.hue, thc.chroma);
}

QColor TonalPalette::tone(qreal tone) const {
    const qreal targetY = luminanceOfTone(std::clamp<qreal>(tone, 0, 100));
    const qreal cosHue = std::cos(qDegreesToRadians(_hue));
    const qreal sinHue = std::sin(qDegreesToRadians(_hue));
    const auto withChroma = [&](qreal chroma) { return atLuminance(targetY, chroma * cosHue, chroma * sinHue); };

    Vec3 rgb = withChroma(_chroma);
    if (!inGamut(rgb)) {
        // The largest chroma that still fits; grey (chroma 0) always does.
        qreal low = 0;
        qreal high = _chroma;
        for (int step = 0; step < kBisections; ++step) {
            const qreal middle = (low + high) / 2;
            (inGamut(withChroma(middle)) ? low : high) = middle;
        }
        rgb = withChroma(low);
    }
    const auto channel = [](qreal linear) { return qRound(std::clamp<qreal>(delinearise(linear), 0, 1) * 255.0); };
    return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

} // namespace quorvane
