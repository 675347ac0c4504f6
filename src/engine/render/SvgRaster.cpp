#include "engine/render/SvgRaster.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {

SDL_Surface* OnePass(std::string_view svg, int width, int height, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!surface) error = IMG_GetError();
    return surface;
}

std::optional<float> Number(std::string_view text) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    // from_chars for floats is missing from the browser build's standard library.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// The root element's tag, split into the attributes the bands rewrite and everything else.
struct Root {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past its '>'
    std::string otherAttributes;
    float width = 0.0f;
    float height = 0.0f;
    float view[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

std::optional<Root> ReadRoot(std::string_view svg) {
    Root root;
    root.begin = svg.find("<svg");
    if (root.begin == std::string_view::npos) return std::nullopt;
    std::size_t at = root.begin + 4;
    bool hasWidth = false;
    bool hasHeight = false;
    bool hasView = false;
    for (;;) {
        while (at < svg.size() && std::strchr(" \t\r\n", svg[at])) ++at;
        if (at >= svg.size()) return std::nullopt;
        if (svg[at] == '>' || svg[at] == '/') break;
        const std::size_t nameEnd = svg.find('=', at);
        if (nameEnd == std::string_view::npos || nameEnd + 1 >= svg.size()) return std::nullopt;
        const char quote = svg[nameEnd + 1];
        if (quote != '"' && quote != '\'') return std::nullopt;
        const std::size_t valueEnd = svg.find(quote, nameEnd + 2);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        const std::string_view name = svg.substr(at, nameEnd - at);
        const std::string_view value = svg.substr(nameEnd + 2, valueEnd - nameEnd - 2);
        if (name == "width" || name == "height") {
            const std::optional<float> number = Number(value);
            if (!number || *number <= 0.0f) return std::nullopt;
            (name == "width" ? root.width : root.height) = *number;
            (name == "width" ? hasWidth : hasHeight) = true;
        } else if (name == "viewBox") {
            std::string copy(value);
            if (std::sscanf(copy.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &root.view[0], &root.view[1], &root.view[2],
                            &root.view[3]) != 4 ||
                root.view[2] <= 0.0f || root.view[3] <= 0.0f)
                return std::nullopt;
            hasView = true;
        } else if (name == "preserveAspectRatio") {
            return std::nullopt;
        } else {
            root.otherAttributes += ' ';
            root.otherAttributes += svg.substr(at, valueEnd + 1 - at);
        }
        at = valueEnd + 1;
    }
    if (svg[at] == '/' || !hasWidth || !hasHeight) return std::nullopt;
    root.end = at + 1;
    if (!hasView) {
        root.view[2] = root.width;
        root.view[3] = root.height;
    }
    // The view's proportions must be the root's, or the document is letterboxed inside it.
    const float sx = root.width / root.view[2];
    const float sy = root.height / root.view[3];
    if (std::abs(sx - sy) > 1e-4f * std::max(sx, sy)) return std::nullopt;
    return root;
}

// The document with its root showing only the rows [top, top + rows) of the raster at `scale`.
std::string BandDocument(std::string_view svg, const Root& root, float scale, int top, int rows) {
    const float unitsPerPixel = root.view[2] / root.width / scale;
    char tag[256];
    std::snprintf(tag, sizeof tag, " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\">",
                  static_cast<double>(root.width), static_cast<double>(static_cast<float>(rows) / scale),
                  static_cast<double>(root.view[0]),
                  static_cast<double>(root.view[1] + static_cast<float>(top) * unitsPerPixel),
                  static_cast<double>(root.view[2]), static_cast<double>(static_cast<float>(rows) * unitsPerPixel));
    std::string band;
    band.reserve(svg.size() + 128);
    band.append(svg.substr(0, root.begin));
    band.append("<svg");
    band.append(root.otherAttributes);
    band.append(tag);
    band.append(svg.substr(root.end));
    return band;
}

}  // namespace

SDL_Surface* SvgRaster::Rasterise(std::string_view svg, int width, int height, std::string& error) {
    // As many bands on every machine, so that a picture's pixels do not depend on its cores.
    const long long pixels = static_cast<long long>(width) * height;
    return Rasterise(svg, width, height, pixels >= kBandedPixels ? kBands : 1, error);
}

SDL_Surface* SvgRaster::Rasterise(std::string_view svg, int width, int height, int bands, std::string& error) {
    const std::optional<Root> root =
        bands > 1 && width > 0 && height > 0 ? ReadRoot(svg) : std::optional<Root>{};
    if (!root) return OnePass(svg, width, height, error);
    // The size and scale SDL_image gives the whole document.
    const float scale = std::min(static_cast<float>(width) / root->width, static_cast<float>(height) / root->height);
    const int outWidth = static_cast<int>(std::ceil(root->width * scale));
    const int outHeight = static_cast<int>(std::ceil(root->height * scale));
    bands = std::min(bands, outHeight);
    if (bands < 2) return OnePass(svg, width, height, error);

    struct Band {
        int top = 0;
        int rows = 0;
        std::string document;
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        Band& band = parts[static_cast<std::size_t>(i)];
        band.top = outHeight * i / bands;
        band.rows = outHeight * (i + 1) / bands - band.top;
        band.document = BandDocument(svg, *root, scale, band.top, band.rows);
    }
    const auto draw = [outWidth](Band& band) {
        band.surface = OnePass(band.document, outWidth, band.rows, band.error);
    };
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the bands are drawn one after another, to the same pixels.
    for (Band& band : parts) draw(band);
#else
    std::vector<std::thread> helpers;
    helpers.reserve(parts.size() - 1);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        try {
            helpers.emplace_back(draw, std::ref(parts[i]));
        } catch (const std::system_error&) {
            draw(parts[i]);  // no thread to be had: drawn here
        }
    }
    draw(parts[0]);
    for (std::thread& helper : helpers) helper.join();
#endif

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outWidth, outHeight, 32, SDL_PIXELFORMAT_RGBA32);
    bool whole = out != nullptr;
    for (Band& band : parts) {
        if (whole && band.surface && band.surface->format->format == SDL_PIXELFORMAT_RGBA32) {
            // A band may come out a pixel wider or taller where its scale rounds up: its first rows and
            // columns are the band's.
            const int rows = std::min(band.rows, band.surface->h);
            const std::size_t bytes = static_cast<std::size_t>(std::min(outWidth, band.surface->w)) * 4u;
            for (int y = 0; y < rows; ++y)
                std::memcpy(static_cast<unsigned char*>(out->pixels) + (band.top + y) * out->pitch,
                            static_cast<const unsigned char*>(band.surface->pixels) + y * band.surface->pitch,
                            bytes);
            whole = rows == band.rows && band.surface->w >= outWidth;
        } else {
            whole = false;
        }
        if (band.surface) SDL_FreeSurface(band.surface);
    }
    if (whole) return out;
    if (out) SDL_FreeSurface(out);
    // Something a band could not draw: the one pass says what, or draws it after all.
    return OnePass(svg, width, height, error);
}

}  // namespace engine
