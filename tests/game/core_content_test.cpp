#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core_test_support.h"

namespace {

nlohmann::json ReadAsset(const std::string& relative) {
    std::ifstream file(std::filesystem::path(BLADESPIN_ASSETS) / relative);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, true, true);
}

const nlohmann::json& ComponentOf(const nlohmann::json& prefab, const std::string& type) {
    for (const auto& component : prefab.at("components"))
        if (component.at("type") == type) return component;
    throw std::runtime_error("no component " + type);
}

// Every monster and knife of the tables, and every effect the game asks for, has a pool key whose
// template is a prefab; the name pool's template too.
TEST(CoreContentTest, ThePoolListsCoverTheTablesAndTheirTemplatesExist) {
    std::set<std::string> expected = {"Fx_Hit",          "Fx_Hit_Coin",   "Fx_Reflect",
                                      "Fx_Hit_Critical", "Fx_Hit_Deadly", "Fx_Bottle_Broken",
                                      "Fx_Excalibur_Hit"};
    for (const auto& monster : ReadAsset("tables/MonsterConfig.json"))
        expected.insert(std::to_string(monster.at("Id").get<int>()));
    for (const auto& knife : ReadAsset("tables/KnifeConfig.json"))
        expected.insert(std::to_string(knife.at("Id").get<int>()));

    core_test::CoreWorld world(BLADESPIN_ASSETS);
    std::set<std::string> keys;
    const nlohmann::json createController = ReadAsset("prefabs/core/CreateController.json");
    for (const auto& item : ComponentOf(createController, "CreateController").at("ListItemPool")) {
        const std::string key = item.at("_name");
        EXPECT_TRUE(keys.insert(key).second) << "key listed twice: " << key;
        EXPECT_TRUE(world.rt.GetResources().Exists(item.at("poolObject").get<std::string>())) << key;
        EXPECT_GT(item.at("poolAmount").get<int>(), 0) << key;
    }
    EXPECT_EQ(keys, expected);

    // Held in a local: a range over a member of a temporary would outlive the temporary.
    const nlohmann::json objectPooling = ReadAsset("prefabs/core/ObjectPooling.json");
    for (const auto& item : ComponentOf(objectPooling, "ObjectPooling").at("itemsToPool"))
        EXPECT_TRUE(world.rt.GetResources().Exists(item.at("poolObject").get<std::string>()))
            << item.at("name");
}

}  // namespace
