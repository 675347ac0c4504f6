#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingPlacement.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

// One key of a colour-over-life gradient: the colour at `time` (0 = birth, 1 = death).
struct ColorKey {
    float time = 0.0f;
    Color color = Color::White();

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("time", &ColorKey::time).Add("color", &ColorKey::color);
    }
};

// Sparks, confetti and coins: a burst of `burstCount` particles at every start of emission and/or a
// steady `rate` per second for `duration` seconds (again and again when looping). Each particle gets a
// lifetime, speed, size, rotation and spin drawn from the authored ranges ([min, max]), flies in a cone
// of `spread` degrees around the object's up turned by `direction`, falls with `gravity` (world units/s²),
// and changes size (start and end multipliers) and colour (a gradient of up to four keys) over its life.
// Particles live in world space (they stay where they were emitted when the object moves) and are drawn
// with the sprite, or as plain squares without one. Advanced in the frame update with scaled time.
// The buffer of `capacity` particles is allocated at wake-up; playing never allocates.
class ParticleSystem : public Component, public Drawable {
public:
    static constexpr int kMaxColorKeys = 4;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("sprite", &ParticleSystem::m_Sprite)
            .AddSetter("sortingLayer", &ParticleSystem::SetSortingLayer)
            .AddSetter("sortingOrder", &ParticleSystem::SetSortingOrder)
            .Add("capacity", &ParticleSystem::m_Capacity)
            .Add("playOnEnable", &ParticleSystem::m_PlayOnEnable)
            .Add("looping", &ParticleSystem::m_Looping)
            .Add("duration", &ParticleSystem::m_Duration)
            .Add("burstCount", &ParticleSystem::m_BurstCount)
            .Add("rate", &ParticleSystem::m_Rate)
            .Add("lifetime", &ParticleSystem::m_Lifetime)
            .Add("startSpeed", &ParticleSystem::m_StartSpeed)
            .Add("direction", &ParticleSystem::m_Direction)
            .Add("spread", &ParticleSystem::m_Spread)
            .Add("emitRadius", &ParticleSystem::m_EmitRadius)
            .Add("startSize", &ParticleSystem::m_StartSize)
            .Add("sizeOverLife", &ParticleSystem::m_SizeOverLife)
            .Add("startRotation", &ParticleSystem::m_StartRotation)
            .Add("rotationSpeed", &ParticleSystem::m_RotationSpeed)
            .Add("gravity", &ParticleSystem::m_Gravity)
            .Add("color", &ParticleSystem::m_Color)
            .AddSetter("colorOverLife", &ParticleSystem::SetColorOverLife);
    }

    // Starts emission from the beginning (the burst fires now); particles already alive keep flying.
    void Play();
    // Ends emission; alive particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { m_AliveCount = 0; }
    // Emits n particles at once, on top of the authored emission (within the capacity).
    void Emit(int count);
    bool IsEmitting() const { return m_Emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_Emitting || m_AliveCount > 0; }
    int AliveCount() const { return m_AliveCount; }
    int Capacity() const { return m_Capacity; }

    void SetSprite(const SpriteRef& sprite) { m_Sprite.name = sprite.name; }
    void SetSortingLayer(std::string layer) { m_Sorting.SetLayer(std::move(layer)); }
    void SetSortingOrder(int order) { m_Sorting.SetOrder(order); }
    void SetBurstCount(int count) { m_BurstCount = count; }
    void SetRate(float rate) { m_Rate = rate; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    void SetLooping(bool looping) { m_Looping = looping; }
    void SetLifetime(Vec2 range) { m_Lifetime = range; }
    void SetStartSpeed(Vec2 range) { m_StartSpeed = range; }
    void SetStartSize(Vec2 range) { m_StartSize = range; }
    void SetSizeOverLife(Vec2 startEnd) { m_SizeOverLife = startEnd; }
    void SetGravity(float gravity) { m_Gravity = gravity; }
    void SetDirection(float degrees) { m_Direction = degrees; }
    void SetSpread(float degrees) { m_Spread = degrees; }
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }
    // Before wake-up only; later changes wait for the next wake-up.
    void SetCapacity(int capacity) { m_Capacity = capacity; }
    void SetColorOverLife(std::vector<ColorKey> keys);
    Color ColorAt(float lifeFraction) const;

    DrawOrder GetDrawOrder(const SortingLayers& layers) override { return m_Sorting.Resolve(layers); }
    void Draw(RenderContext& context) override;

    // Reads of one particle, for tests and tools.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        float rotation = 0.0f;
        float spin = 0.0f;
    };
    const Particle& ParticleAt(int index) const { return m_Particles[index]; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Spawn();
    void Simulate(float dt);
    void Emission(float dt);

    SpriteRef m_Sprite;
    SortingPlacement m_Sorting;
    int m_Capacity = 64;
    bool m_PlayOnEnable = true;
    bool m_Looping = false;
    float m_Duration = 1.0f;
    int m_BurstCount = 10;
    float m_Rate = 0.0f;
    Vec2 m_Lifetime{0.5f, 1.0f};
    Vec2 m_StartSpeed{2.0f, 4.0f};
    float m_Direction = 0.0f;
    float m_Spread = 360.0f;
    float m_EmitRadius = 0.0f;
    Vec2 m_StartSize{0.1f, 0.2f};
    Vec2 m_SizeOverLife{1.0f, 1.0f};
    Vec2 m_StartRotation{0.0f, 0.0f};
    Vec2 m_RotationSpeed{0.0f, 0.0f};
    float m_Gravity = 0.0f;
    Color m_Color = Color::White();
    ColorKey m_Keys[kMaxColorKeys];
    int m_KeyCount = 0;

    std::vector<Particle> m_Particles;
    int m_AliveCount = 0;
    bool m_Emitting = false;
    float m_EmitTime = 0.0f;
    float m_RateCarry = 0.0f;
};

}  // namespace engine
