/*
 * Writes a coin amount into the tile's label, when set.
 */
#include "ui/challenge/UI_ItemCoin.h"

#include <string>

#include "engine/ui/Text.h"

void UI_ItemCoin::SetUp(const int numberPiece) {
    if (NumberPiece) NumberPiece->SetText(std::to_string(numberPiece));
}
