#pragma once

#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/SortingLayers.h"

namespace engine {

// A sorting layer by name and an order inside it, with the layer's position cached between frames.
class SortingPlacement {
public:
    const std::string& Layer() const { return m_Layer; }
    void SetLayer(std::string layer) {
        m_Layer = std::move(layer);
        m_Generation = 0;
    }
    int Order() const { return m_Order; }
    void SetOrder(int order) { m_Order = order; }

    DrawOrder Resolve(const SortingLayers& layers) {
        if (m_Generation != layers.Generation()) {
            m_LayerIndex = layers.OrderOf(m_Layer);
            m_Generation = layers.Generation();
        }
        return {m_LayerIndex, m_Order};
    }

private:
    std::string m_Layer = "Default";
    int m_Order = 0;
    int m_LayerIndex = 0;
    int m_Generation = 0;
};

}  // namespace engine
