/*
 * Simulates and draws particles held in a fixed pool whose first m_AliveCount entries are the live
 * ones. Awake sizes the pool, Play and Emission fill it through Emit, and Simulate removes the
 * expired. Draw only reads this state, so it can run more than once in a frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

float Pick(Random& random, Vec2 range) {
    return random.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void ParticleSystem::Awake() {
    m_Capacity = std::max(0, m_Capacity);
    m_Particles.assign(static_cast<std::size_t>(m_Capacity), Particle{});
    m_AliveCount = 0;
}

void ParticleSystem::OnEnable() {
    if (m_PlayOnEnable) Play();
}

// Restarts the emission cycle and fires its opening burst; particles still alive from an earlier
// run stay.
void ParticleSystem::Play() {
    m_Emitting = true;
    m_EmitTime = 0.0f;
    m_RateCarry = 0.0f;
    Emit(m_BurstCount);
}

// Without `clear`, live particles play out their remaining time, because Simulate runs whether or
// not the system is emitting.
void ParticleSystem::Stop(bool clear) {
    m_Emitting = false;
    if (clear) Clear();
}

// Once the pool is full the rest of `count` is dropped, not queued.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && m_AliveCount < static_cast<int>(m_Particles.size()); ++i) Spawn();
}

void ParticleSystem::SetColorOverLife(std::vector<ColorKey> keys) {
    std::sort(keys.begin(), keys.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    // Sorting came first, so when there are too many keys the latest ones are lost.
    m_KeyCount = std::min<int>(static_cast<int>(keys.size()), kMaxColorKeys);
    std::copy(keys.begin(), keys.begin() + m_KeyCount, m_Keys);
}

Color ParticleSystem::ColorAt(float t) const {
    if (m_KeyCount == 0) return m_Color;
    if (t <= m_Keys[0].time) return m_Color * m_Keys[0].color;
    for (int i = 1; i < m_KeyCount; ++i) {
        if (t > m_Keys[i].time) continue;
        const float span = m_Keys[i].time - m_Keys[i - 1].time;
        // Between keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way to the later
        // colour.
        const float f = span > 0.0f ? (t - m_Keys[i - 1].time) / span : 1.0f;
        return m_Color * Lerp(m_Keys[i - 1].color, m_Keys[i].color, f);
    }
    return m_Color * m_Keys[m_KeyCount - 1].color;
}

// Takes the next pool slot without a check, so the caller must make sure there is room, as Emit
// does.
void ParticleSystem::Spawn() {
    Random& random = GetRandom();
    const Transform& t = GetTransform();
    Particle& p = m_Particles[static_cast<std::size_t>(m_AliveCount++)];
    const float angle = t.Rotation() + m_Direction + random.Range(-m_Spread * 0.5f, m_Spread * 0.5f);
    const Vec2 heading = Rotate({0.0f, 1.0f}, angle);
    const Vec2 offset = m_EmitRadius > 0.0f
                            ? Rotate({0.0f, m_EmitRadius * random.Value()}, random.Range(0.0f, 360.0f))
                            : Vec2{};
    // The position is fixed in world space at birth; moving the object later does not drag the
    // particle along.
    p.position = t.Position().XY() + offset;
    p.velocity = heading * Pick(random, m_StartSpeed);
    p.age = 0.0f;
    // The floor keeps the division by lifetime in Draw from dividing by zero.
    p.lifetime = std::max(0.001f, Pick(random, m_Lifetime));
    p.size = Pick(random, m_StartSize);
    p.rotation = Pick(random, m_StartRotation);
    p.spin = Pick(random, m_RotationSpeed);
}

void ParticleSystem::Update() {
    const float dt = GetTime().DeltaTime();
    // Simulating first means particles emitted this frame are not aged until the next one.
    Simulate(dt);
    Emission(dt);
}

void ParticleSystem::Simulate(float dt) {
    for (int i = 0; i < m_AliveCount;) {
        Particle& p = m_Particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and `i` stays put so that the moved one still
            // gets its step. Pool order is therefore not birth order.
            p = m_Particles[static_cast<std::size_t>(--m_AliveCount)];
            continue;
        }
        p.velocity.y -= m_Gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

void ParticleSystem::Emission(float dt) {
    if (!m_Emitting) return;
    m_EmitTime += dt;
    if (m_Rate > 0.0f) {
        // Counts only the part of the frame inside the cycle: at 0.95 s of a 1 s duration, a 0.1 s
        // frame emits for 0.05 s.
        m_RateCarry += m_Rate * std::min(dt, std::max(0.0f, m_Duration - (m_EmitTime - dt)));
        // The fraction carries over to later frames: 30 per second at 60 frames per second adds
        // 0.5 a frame, so one particle appears every second frame.
        const int whole = static_cast<int>(m_RateCarry);
        m_RateCarry -= static_cast<float>(whole);
        Emit(whole);
    }
    if (m_EmitTime < m_Duration) return;
    if (!m_Looping) {
        m_Emitting = false;
        return;
    }
    // Subtracting keeps the overshoot, so a 1 s cycle that ends at 1.05 s starts the next at 0.05
    // s.
    m_EmitTime -= m_Duration;
    Emit(m_BurstCount);
}

void ParticleSystem::Draw(RenderContext& context) {
    if (m_AliveCount == 0) return;
    const float ppu = context.PixelsPerUnit();
    // One texture for every particle of the frame, at the largest size any of them can reach.
    const float largest =
        std::max(m_StartSize.x, m_StartSize.y) * std::max(m_SizeOverLife.x, m_SizeOverLife.y) * ppu;
    TextureView texture;
    if (!m_Sprite.Empty()) {
        const int px = std::max(1, static_cast<int>(std::ceil(largest)));
        texture = context.GetSprite(m_Sprite.name, px, px).view;
    }
    const float aspect =
        texture ? static_cast<float>(texture.height) / static_cast<float>(texture.width) : 1.0f;
    for (int i = 0; i < m_AliveCount; ++i) {
        const Particle& p = m_Particles[static_cast<std::size_t>(i)];
        // Stays below 1, since Simulate removes a particle once its age reaches its lifetime.
        const float life = p.age / p.lifetime;
        const float size = p.size * Lerp(m_SizeOverLife.x, m_SizeOverLife.y, life) * ppu;
        TextureDraw draw;
        draw.position = context.WorldToScreen(p.position);
        draw.size = {size, size * aspect};
        draw.rotation = p.rotation;
        draw.color = ColorAt(life);
        context.DrawTexture(texture.texture, draw);
    }
}

}  // namespace engine
