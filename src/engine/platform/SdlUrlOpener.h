#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens addresses with SDL_OpenURL (the desktop's default browser; the store app on phones).
class SdlUrlOpener final : public IUrlOpener {
protected:
    bool OnOpen(const std::string& url) override;
};

}  // namespace engine
