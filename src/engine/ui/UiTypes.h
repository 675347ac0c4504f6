#pragma once

#include <utility>

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"

namespace engine {

// Canvas space: canvas units (720 x 1280 at the reference resolution), y up. A rect transform's local
// space has its origin at its pivot; the root canvas's origin is the centre of the screen.

// An axis-aligned rectangle in a rect transform's local space: (x, y) is the lower-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;
};

constexpr Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Where content sits inside a rect: texts, layout children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The anchor as fractions of the rect: x 0 (left) .. 1 (right), y 0 (bottom) .. 1 (top).
constexpr Vec2 AnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// How an Image is drawn: whole, or the part a fill amount keeps.
enum class ImageFillMethod { None, Horizontal, Vertical, Radial360 };

// Both modes draw in screen space over the world; the camera mode follows the main camera's view.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Space kept free inside a layout group's rect, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("left", &Padding::left)
            .Add("right", &Padding::right)
            .Add("top", &Padding::top)
            .Add("bottom", &Padding::bottom);
    }
    constexpr bool operator==(const Padding&) const = default;
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<std::string_view, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};
template <>
struct EnumNames<ImageFillMethod> {
    static constexpr std::pair<std::string_view, ImageFillMethod> values[] = {
        {"None", ImageFillMethod::None},
        {"Horizontal", ImageFillMethod::Horizontal},
        {"Vertical", ImageFillMethod::Vertical},
        {"Radial360", ImageFillMethod::Radial360}};
};
template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::pair<std::string_view, CanvasRenderMode> values[] = {
        {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}};
};
template <>
struct EnumNames<GridCorner> {
    static constexpr std::pair<std::string_view, GridCorner> values[] = {
        {"UpperLeft", GridCorner::UpperLeft},
        {"UpperRight", GridCorner::UpperRight},
        {"LowerLeft", GridCorner::LowerLeft},
        {"LowerRight", GridCorner::LowerRight}};
};
template <>
struct EnumNames<GridAxis> {
    static constexpr std::pair<std::string_view, GridAxis> values[] = {{"Horizontal", GridAxis::Horizontal},
                                                                       {"Vertical", GridAxis::Vertical}};
};
template <>
struct EnumNames<GridConstraint> {
    static constexpr std::pair<std::string_view, GridConstraint> values[] = {
        {"Flexible", GridConstraint::Flexible},
        {"FixedColumnCount", GridConstraint::FixedColumnCount},
        {"FixedRowCount", GridConstraint::FixedRowCount}};
};

}  // namespace engine
