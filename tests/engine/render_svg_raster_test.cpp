#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/SvgRaster.h"

namespace engine {
namespace {

// Sharp stripes one unit apart show a band drawn a row off; the diagonal and the gradient show the
// bands' scale and the document's fills surviving the rewritten root.
constexpr const char* kStriped =
    R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" id="root" width="72" height="128" viewBox="0 0 720 1280">
  <defs><radialGradient id="g" cx="360" cy="500" r="700" gradientUnits="userSpaceOnUse">
    <stop offset="0" stop-color="#6a8cff"/><stop offset="1" stop-color="#241a6a"/></radialGradient></defs>
  <rect width="720" height="1280" fill="url(#g)"/>
  <g fill="#ffcc00">
    <rect y="100" width="720" height="10"/><rect y="310" width="720" height="10"/>
    <rect y="630" width="720" height="10"/><rect y="950" width="720" height="10"/>
    <rect y="1270" width="720" height="10"/>
  </g>
  <polygon points="0,1280 720,0 720,200 100,1280" fill="#e0306a"/>
</svg>)svg";

// The stripes' tops, in the document's units (each 10 high).
constexpr int kStripeTops[] = {100, 310, 630, 950, 1270};

struct Compared {
    int width = 0;
    int height = 0;
    int worst = 0;
    double mean = 0.0;
    // The banded raster's red, green and blue at (x, y).
    std::function<std::array<int, 3>(int, int)> banded;
};

std::array<int, 3> At(const SDL_Surface& surface, int x, int y) {
    const auto* p = static_cast<const unsigned char*>(surface.pixels) + y * surface.pitch + x * 4;
    return {p[0], p[1], p[2]};
}

Compared Compare(const char* svg, int width, int height, int bands) {
    std::string error;
    SDL_Surface* one = SvgRaster::Rasterise(svg, width, height, 1, error);
    std::shared_ptr<SDL_Surface> banded(SvgRaster::Rasterise(svg, width, height, bands, error), SDL_FreeSurface);
    Compared out;
    if (!one || !banded) {
        ADD_FAILURE() << "not rasterised: " << error;
    } else if (one->w != banded->w || one->h != banded->h) {
        ADD_FAILURE() << "banded " << banded->w << "x" << banded->h << ", one pass " << one->w << "x" << one->h;
    } else {
        out.width = banded->w;
        out.height = banded->h;
        long long sum = 0;
        for (int y = 0; y < one->h; ++y)
            for (int x = 0; x < one->w * 4; ++x) {
                const int a = static_cast<const unsigned char*>(one->pixels)[y * one->pitch + x];
                const int b = static_cast<const unsigned char*>(banded->pixels)[y * banded->pitch + x];
                out.worst = std::max(out.worst, std::abs(a - b));
                sum += std::abs(a - b);
            }
        out.mean = static_cast<double>(sum) / (one->w * one->h * 4.0);
        out.banded = [banded](int x, int y) { return At(*banded, x, y); };
    }
    if (one) SDL_FreeSurface(one);
    return out;
}

bool Yellow(const std::array<int, 3>& rgb) {
    return rgb[0] > 200 && rgb[1] > 150 && rgb[2] < 80;
}

TEST(SvgRaster, BandsJoinIntoTheOnePassPicture) {
    // Sizes that split into uneven bands (stripes end on band edges at 540 x 960), a stretched request
    // (fitted, as in one pass) and more bands than the raster has rows.
    const struct {
        int width, height, bands, outWidth, outHeight;
    } cases[] = {{540, 960, 4, 540, 960}, {301, 533, 3, 300, 533}, {400, 500, 4, 282, 500}, {36, 3, 8, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Compared compared = Compare(kStriped, c.width, c.height, c.bands);
        ASSERT_EQ(compared.width, c.outWidth);
        ASSERT_EQ(compared.height, c.outHeight);
        if (c.outHeight < 100) continue;
        // Long slanted edges differ by a pixel's anti-aliasing (a pass steps along an edge from where it
        // starts, a band from its own top); a band out of place or scale moves whole stripes.
        EXPECT_LT(compared.mean, 0.5);
        const int column = compared.width * 100 / 540;
        for (const int top : kStripeTops) {
            const int middle = (top + 5) * compared.height / 1280;
            SCOPED_TRACE("stripe at " + std::to_string(top));
            EXPECT_TRUE(Yellow(compared.banded(column, middle)));
            EXPECT_FALSE(Yellow(compared.banded(column, middle - 4)));
            if (middle + 4 < compared.height) {
                EXPECT_FALSE(Yellow(compared.banded(column, middle + 4)));
            }
        }
    }
}

TEST(SvgRaster, RootsTheBandsCannotDescribeAreDrawnInOnePass) {
    const char* roots[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="72mm" height="128mm"><rect width="9" height="9"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="128" viewBox="0 0 100 100"><rect width="9" height="9"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="128" preserveAspectRatio="none" viewBox="0 0 72 128"><rect width="9" height="9"/></svg>)",
    };
    for (const char* svg : roots) {
        SCOPED_TRACE(svg);
        const Compared compared = Compare(svg, 540, 960, 4);
        EXPECT_EQ(compared.worst, 0);
    }
}

TEST(SvgRaster, ADocumentThatDoesNotDecodeSaysWhy) {
    std::string error;
    EXPECT_EQ(SvgRaster::Rasterise("not an svg", 540, 960, 4, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
