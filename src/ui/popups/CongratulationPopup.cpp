/*
 * Fills the view for one won knife; the animator, picture and number are each optional, and a
 * missing one leaves the others working.
 */
#include "ui/popups/CongratulationPopup.h"

#include <string>

#include "core/Locator.h"
#include "data/ConfigController.h"
#include "data/KnifeData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupSupport.h"

void CongratulationPopup::OnUpdateReward(const KnifeData& data, const int number) {
    popup_support::PlayClip(PD_GetNewKnife, GetNewKnifeClip);
    if (const ConfigController* configs = Locator::Get<ConfigController>(); configs && KnifeImg)
        KnifeImg->SetSprite(configs->SpriteKnifeConfig.GetSpiteById(data.Id));
    if (numKnife) numKnife->SetText(std::to_string(number));
}
