/*
 * Writes the coin amount into the tile's label, if one is set.
 */
#include "ui/popups/UI_RewardCoinItem.h"

#include <string>

#include "engine/ui/Text.h"

void UI_RewardCoinItem::Setup(const int numberCoin) {
    if (NumberCoin) NumberCoin->SetText(std::to_string(numberCoin));
}
