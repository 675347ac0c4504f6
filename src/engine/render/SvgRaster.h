#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>

namespace engine {

// An SVG document rasterised by SDL_image at a size (0 x 0: its own; otherwise scaled to fit, keeping
// its proportions, as IMG_LoadSizedSVG_RW does). A big raster (a full-screen background on a first
// start) is made in horizontal bands on a few threads at once (one after another where there are
// none): each band is the same document with its root's viewBox narrowed to the band's rows, so the
// bands join into the picture a single pass draws (up to the anti-aliasing of long slanted edges, which
// a pass steps along from their start, a band from its own top). A document whose root the bands
// cannot describe exactly (sizes in other units, a preserveAspectRatio, a viewBox of other proportions)
// is drawn in one pass. Null, with `error`, when it does not decode.
class SvgRaster {
public:
    // Below this many pixels one pass is quicker than starting threads.
    static constexpr long long kBandedPixels = 256 * 1024;
    static constexpr int kBands = 4;

    static SDL_Surface* Rasterise(std::string_view svg, int width, int height, std::string& error);
    // The same in exactly `bands` bands (1: one pass), whatever the size.
    static SDL_Surface* Rasterise(std::string_view svg, int width, int height, int bands, std::string& error);
};

}  // namespace engine
