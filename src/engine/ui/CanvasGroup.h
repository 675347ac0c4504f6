#pragma once

#include "engine/render/AlphaTarget.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class RectTransform;

// Group settings for an object and its descendants: an alpha that multiplies their graphics, whether
// their selectables are interactable, and whether they receive input at all. A group that ignores its
// parent groups starts afresh with its own values.
class CanvasGroup final : public Component, public AlphaTarget {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("alpha", &CanvasGroup::m_Alpha)
            .Add("interactable", &CanvasGroup::m_Interactable)
            .Add("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
            .Add("ignoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
    }

    float Alpha() const override { return m_Alpha; }
    void SetAlpha(float alpha) override { m_Alpha = alpha; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
    RectTransform* m_Rect = nullptr;
};

// The combined effect of the groups over an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The nearest group that switched interaction or input off (for messages).
    const CanvasGroup* interactionOffBy = nullptr;
    const CanvasGroup* raycastsOffBy = nullptr;

    // This state with `group` applied below it (a disabled or missing group changes nothing).
    GroupState With(const CanvasGroup* group) const;
    // Every group on the object and above it.
    static GroupState At(const GameObject& object);
};

}  // namespace engine
