// The authored tables as the game loads and uses them: the first byte picks the table, the rest is its
// JSON text. The lookups and draws that start-up and play make run on whatever loaded.

#include "FuzzRuntime.h"
#include "data/KnifeConfig.h"
#include "data/LevelConfig.h"
#include "data/LevelPrizeConfig.h"
#include "data/MonsterConfig.h"
#include "data/SpriteKnifeConfig.h"
#include "data/TutorialModeConfig.h"
#include "data/UserKnifeConfig.h"

namespace {

// Parses the text as the knife table, then looks up each knife that loaded. Results are dropped
// here and in the functions below: the calls only have to survive whatever the parser let through.
void UseKnives(const std::string_view text) {
    KnifeConfig knives;
    knives.DataJsonFile = text;
    knives.UpdateDataConfig();
    for (const KnifeData& knife : knives.ListKnifeData) {
        knives.GetRarityById(knife.Id);
        // The range runs one past MaxLevel(): a knife with MaxLevel() 3 is asked for levels 0 to
        // 4.
        for (int level = 0; level <= knife.MaxLevel() + 1; ++level) knife.GetPriceToLeaveLevel(level);
    }
    UserKnifeConfig user;
    user.CompleteWith(knives);
}

void UseLevels(const std::string_view text) {
    // Loaded on the first call and kept for later inputs. Being const, it stays the same table
    // whatever the level texts hold.
    static const MonsterConfig monsters = [] {
        MonsterConfig table;
        table.LoadDataJsonFile();
        return table;
    }();
    LevelConfig levels;
    levels.DataJsonFile = text;
    levels.UpdateDataConfig();
    std::vector<int> normal;
    std::vector<int> bosses;
    const int count = static_cast<int>(levels.ListLevelData.size());
    // Levels at and just past the end of the loaded list, then both ends of int. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int, and the list needs one
    // common type.
    for (const int level : {1, count, count + 1, count + 4, count + 5, 2147483647, -2147483647 - 1}) {
        levels.GetLevelDataById(level);
        levels.GetBonusHpRatioByLevel(level);
    }
    // Twelve levels past the table; 50 loaded levels give 51 to 62, and an empty list gives 1 to
    // 12. The same two vectors go into each draw, along with anything an earlier draw left in
    // them.
    for (int level = count + 1; level <= count + 12; ++level)
        levels.RandomLevelData(level, monsters, normal, bosses);
}

void UseMonsters(const std::string_view text) {
    MonsterConfig monsters;
    monsters.DataJsonFile = text;
    monsters.UpdateDataConfig();
    // The ids are fixed, not taken from the table, so a text that lacks them exercises the lookup
    // without a match.
    for (const int id : {1111, 2222, 2223, 1001, 0}) monsters.GetMonsterDataById(id);
}

void UseOthers(const std::string_view text, const int which) {
    if (which == 0) {
        SpriteKnifeConfig sprites;
        sprites.DataJsonFile = text;
        sprites.UpdateDataConfig();
        for (const SpriteKnifeData& data : sprites.ListKnivesSprites)
            sprites.GetSpriteKnifeDataById(data.IdKnife);
    } else if (which == 1) {
        LevelPrizeConfig prizes;
        prizes.DataJsonFile = text;
        prizes.UpdateDataConfig();
        for (const int level : {0, 1, 50, 2147483647}) prizes.GetNextLevelPrizeDataByLevel(level);
    } else {
        TutorialModeConfig tutorial;
        tutorial.DataJsonFile = text;
        tutorial.UpdateDataConfig();
        for (const LevelData& level : tutorial.ListLevelData) tutorial.GetLevelDataById(level.LevelId);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    fuzz::GameRuntime();
    // An empty input has no byte to pick a table, and size - 1 would wrap round to a huge length.
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            UseKnives(text);
            break;
        case 1:
            UseLevels(text);
            break;
        case 2:
            UseMonsters(text);
            break;
        default:
            // Remainders 3, 4 and 5 become 0, 1 and 2. A first byte of 10 leaves 4, so the prize
            // table is used.
            UseOthers(text, data[0] % 6 - 3);
            break;
    }
    return 0;
}
