#pragma once

namespace engine {
class Image;
}
class SpriteKnifeConfig;

namespace knife_look {

// The knife's picture on `image`, rotated and scaled as its sprite record says for lists and tiles.
void Show(engine::Image* image, const SpriteKnifeConfig& sprites, int knifeId);

}  // namespace knife_look
