#pragma once

#include <string_view>

#include "engine/math/Vec.h"

// The floating damage numbers over the monster (pfb_Message). Reach it with
// Locator::Get<IDamageText>().
class IDamageText {
public:
    // The pool the numbers are taken from (ObjectPooling).
    static constexpr std::string_view kPopupTextKey = "PopupText";

    virtual void ShowDamage(std::string_view DmgText, engine::Vec3 position, bool isCrit) = 0;

protected:
    ~IDamageText() = default;
};
