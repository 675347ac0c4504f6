#pragma once

namespace engine {

class RenderContext;

// Something that will draw texts later (a caption on a panel built hidden) and can ask for them ahead:
// the render context calls PrepareTexts between frames, a few a frame, so the frame that first shows
// them renders nothing. It must tell the context when it goes (RenderContext::ForgetTextPreparer).
class TextPreparer {
public:
    virtual void PrepareTexts(RenderContext& context) = 0;

protected:
    ~TextPreparer() = default;
};

}  // namespace engine
