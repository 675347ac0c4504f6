/*
 * Links a canvas group to its object's rect and works out the combined effect of the groups over
 * an object. With applies one group to a state carried down a walk, while At climbs from an object
 * through its parents; both multiply alphas and leave input or interaction off once a counted
 * group turns it off. The input system is told of changes to the switches and to the group's life.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
    m_Rect = &RectTransform::Of(GetGameObject());
    m_Rect->m_Group = this;
    GetRuntime().Input().NoteGroupChange();
}

void CanvasGroup::OnEnable() {
    GetRuntime().Input().NoteGroupChange();
}

void CanvasGroup::OnDisable() {
    GetRuntime().Input().NoteGroupChange();
}

void CanvasGroup::OnDestroy() {
    GetRuntime().Input().NoteGroupChange();
    if (m_Rect && !m_Rect->IsDestroyed() && m_Rect->m_Group == this) m_Rect->m_Group = nullptr;
}

// Its wake-up, going on and off, destruction and switches change what GroupState::At finds below the
// group (cached by selectables).
void CanvasGroup::SetInteractable(const bool interactable) {
    // Setting the value it already has returns early, so no change is reported.
    if (m_Interactable == interactable) return;
    m_Interactable = interactable;
    GetRuntime().Input().NoteGroupChange();
}

void CanvasGroup::SetBlocksRaycasts(const bool blocks) {
    if (m_BlocksRaycasts == blocks) return;
    m_BlocksRaycasts = blocks;
    GetRuntime().Input().NoteGroupChange();
}

void CanvasGroup::SetIgnoreParentGroups(const bool ignore) {
    if (m_IgnoreParentGroups == ignore) return;
    m_IgnoreParentGroups = ignore;
    GetRuntime().Input().NoteGroupChange();
}

GroupState GroupState::With(const CanvasGroup* group) const {
    if (!group || !group->IsActiveAndEnabled()) return *this;
    // A group that ignores its parents begins from a fresh state: with alpha 0.5 above and 0.8
    // here the result is 0.8, not 0.4.
    GroupState next = group->IgnoreParentGroups() ? GroupState{} : *this;
    next.alpha *= group->Alpha();
    if (!group->Interactable() && next.interactable) {
        next.interactable = false;
        next.interactionOffBy = group;
    }
    if (!group->BlocksRaycasts() && next.blocksRaycasts) {
        next.blocksRaycasts = false;
        next.raycastsOffBy = group;
    }
    return next;
}

GroupState GroupState::At(const GameObject& object) {
    // Bottom-up; the effects commute, and the first group met is the nearest one for messages.
    GroupState state;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        // An inactive group is passed over before its ignore flag is read, so it cannot end the
        // climb.
        if (!g || !g->IsActiveAndEnabled()) continue;
        state.alpha *= g->Alpha();
        if (!g->Interactable() && state.interactable) {
            state.interactable = false;
            state.interactionOffBy = g;
        }
        if (!g->BlocksRaycasts() && state.blocksRaycasts) {
            state.blocksRaycasts = false;
            state.raycastsOffBy = g;
        }
        // Stops only after this group's own values have been counted, which gives the same alpha
        // and switches as With starting afresh at it.
        if (g->IgnoreParentGroups()) break;
    }
    return state;
}

}  // namespace engine
