#pragma once

#include <QColor>

namespace quorvane {

// Where a colour sits for the palette generator: its tone (CIE L*, 0 black … 100 white) and its chroma and
// hue angle (degrees) in Oklab.
struct ToneHueChroma {
    qreal tone = 0;
    qreal chroma = 0;
    qreal hue = 0;
};

ToneHueChroma toneHueChroma(const QColor &color);

// One hue at every tone from 0 (black) to 100 (white), the way Material's tonal palettes work.
//
// A tone is the CIE L* of the colour, so equal tones have equal perceived lightness across palettes and a
// fixed tone distance gives a predictable contrast. Hue and chroma are those of Oklab (OKLCH), a simple
// stand-in for Material's HCT that, unlike CIE LCh, keeps blues blue as they lighten. A colour that
// would fall outside sRGB keeps its hue and tone and gives up chroma until it fits. Deterministic: the
// same hue, chroma and tone always give the same colour.
class TonalPalette {
public:
    TonalPalette(qreal hue, qreal chroma);

    // The palette through `color`: its hue and its chroma.
    static TonalPalette of(const QColor &color);

    qreal hue() const { return _hue; }
    qreal chroma() const { return _chroma; }

    // The opaque sRGB colour of this palette at `tone`, clamped to 0..100.
    QColor tone(qreal tone) const;

private:
    qreal _hue;
    qreal _chroma;
};

} // namespace quorvane
