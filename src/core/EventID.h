#pragma once

#include <string_view>

// The names of the game's events, with the argument each is raised with.
struct EventID {
    static constexpr std::string_view m_deactive = "deactive";                    // none
    static constexpr std::string_view m_start_game = "start_game";                // none
    static constexpr std::string_view m_choose_skin_knife = "choose_skin_knife";  // const KnifeData*
    static constexpr std::string_view m_update_ChosenSkin = "update_ChosenSkin";  // none
    static constexpr std::string_view m_update_coin = "update_coin";              // none
    static constexpr std::string_view m_save_data = "save_data";                  // none
    static constexpr std::string_view m_update_knife_data = "update_knife_data";  // int knife id
    static constexpr std::string_view m_levelup = "levelup";                      // int new level
    static constexpr std::string_view m_Update_After_Receiving_Gift_LevelUnLock =
        "UARGL";                                                      // int unlock level
    static constexpr std::string_view m_Change_Game_Mode = "CGM";     // none
    static constexpr std::string_view m_reset_level = "reset_level";  // none
};
