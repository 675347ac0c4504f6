#pragma once

namespace engine {

// Anything whose opacity an animation track or a fade may drive: sprite renderers here, UI graphics and
// canvas groups in the UI toolkit. The animator finds the first component implementing it on the object
// of an alpha track.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
