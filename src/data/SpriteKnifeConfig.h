#pragma once

#include <string>
#include <vector>

#include "data/RaritySpriteData.h"
#include "data/SpriteKnifeData.h"

// The pictures of the knives and of the rarity tiles. Authored as one JSON object holding both lists
// ({"ListKnivesSprites": [...], "ListRaritySprite": [...]}); it has no data file.
class SpriteKnifeConfig {
public:
    std::vector<SpriteKnifeData> ListKnivesSprites;
    std::vector<RaritySpriteData> ListRaritySprite;
    std::string DataJsonFile;

    void LoadDataJsonFile();
    // Reloads both lists from DataJsonFile; without it, or when it does not parse (logged), both stay.
    void UpdateDataConfig();

    // The knife's sprite; an empty reference (with a warning) when the knife has no record.
    const engine::SpriteRef& GetSpiteById(int value) const;
    // The knife's record, or none.
    const SpriteKnifeData* GetSpriteKnifeDataById(int value) const;
    // The tile background of a rarity; an empty reference (with a warning) when it has none.
    const engine::SpriteRef& GetBGSpriteByRarity(int value) const;
};
