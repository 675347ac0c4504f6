/*
 * Loads the knife and rarity pictures from one authored JSON text and looks them up by number.
 * LoadDataJsonFile fetches the text and UpdateDataConfig parses it into both lists, which the
 * lookups then search from the front, so the first match wins.
 */
#include "data/SpriteKnifeConfig.h"

#include <spdlog/spdlog.h>

#include "data/AuthoredTable.h"
#include "data/JsonFields.h"

namespace {

constexpr std::string_view kTableName = "SpriteKnifeConfig";

// The lookups return references, so the empty result has to outlive the call; one static object
// serves every miss.
const engine::SpriteRef& NoSprite() {
    static const engine::SpriteRef none;
    return none;
}

struct SpriteLists {
    std::vector<SpriteKnifeData> ListKnivesSprites;
    std::vector<RaritySpriteData> ListRaritySprite;
};

// The object form holds both lists; a missing list reads as empty (and anything but an object throws).
void from_json(const nlohmann::ordered_json& json, SpriteLists& lists) {
    json_fields::Read(json, "ListKnivesSprites", lists.ListKnivesSprites);
    json_fields::Read(json, "ListRaritySprite", lists.ListRaritySprite);
}

}  // namespace

void SpriteKnifeConfig::LoadDataJsonFile() {
    DataJsonFile = authored_table::ReadDataJsonFile(kTableName);
    UpdateDataConfig();
}

void SpriteKnifeConfig::UpdateDataConfig() {
    if (DataJsonFile.empty()) return;
    std::string error;
    auto lists = DataController::ParseTo<SpriteLists>(DataJsonFile, &error);
    if (!lists) {
        spdlog::error("Authored table {} does not parse: {}", kTableName, error);
        return;
    }
    // Both lists are replaced only after the whole text has parsed, so they never mix old and new
    // data. References and pointers handed out by earlier lookups do not survive this.
    ListKnivesSprites = std::move(lists->ListKnivesSprites);
    ListRaritySprite = std::move(lists->ListRaritySprite);
}

const engine::SpriteRef& SpriteKnifeConfig::GetSpiteById(const int value) const {
    if (const SpriteKnifeData* data = GetSpriteKnifeDataById(value)) return data->KnifeSprite;
    spdlog::warn("SpriteKnifeConfig has no sprite for knife {}", value);
    return NoSprite();
}

const SpriteKnifeData* SpriteKnifeConfig::GetSpriteKnifeDataById(const int value) const {
    for (const SpriteKnifeData& data : ListKnivesSprites)
        if (data.IdKnife == value) return &data;
    return nullptr;
}

const engine::SpriteRef& SpriteKnifeConfig::GetBGSpriteByRarity(const int value) const {
    // The rarity is compared as its enum number, so callers pass the plain number.
    for (const RaritySpriteData& data : ListRaritySprite)
        if (static_cast<int>(data.KNIFE_RARITY) == value) return data.RarityBGSprite;
    spdlog::warn("SpriteKnifeConfig has no tile background for rarity {}", value);
    return NoSprite();
}
