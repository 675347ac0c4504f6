#pragma once

#include <memory>

#include "engine/scene/Component.h"

class Pool;

// Put on every copy a template pool made: the pool the copy goes back to.
class PoolIdentify : public engine::Component {
public:
    // The owning pool; none once the pools are gone.
    Pool* GetPool() const { return pool.lock().get(); }
    void SetPool(std::weak_ptr<Pool> owner) { pool = std::move(owner); }

    std::weak_ptr<Pool> pool;
};
