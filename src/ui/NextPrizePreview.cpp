/*
 * Copies the prize record into whichever of the preview's widgets are set, on request only, so a
 * changed BigData stays unseen until the next UpdateUI.
 */
#include "ui/NextPrizePreview.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void NextPrizePreview::UpdateUI() {
    if (Icon) {
        if (BigData.IsCoinPrize())
            Icon->SetSprite(CoinSprite);
        else
            Icon->SetSprite("knife_" + std::to_string(BigData.IdPrize));
        Icon->SetPreserveAspect(true);
    }
    if (AmountText) AmountText->SetText("x" + std::to_string(BigData.NumberPrize));
    if (LevelText) LevelText->SetText("Lv " + std::to_string(BigData.LevelUnlock));
}
