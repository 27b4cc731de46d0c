#pragma once
// The names of the game's events. Each constant's text equals its name.
struct EventName {
  static constexpr const char* On_Coin_Changed = "On_Coin_Changed";                // double: coin balance
  static constexpr const char* On_Relics_Changed = "On_Relics_Changed";            // double: relic balance
  static constexpr const char* On_Level_Changed = "On_Level_Changed";              // int: new level index
  static constexpr const char* On_Start_Plant_Waitting = "On_Start_Plant_Waitting";  // string: tree id
  static constexpr const char* On_Stop_Plant_Waitting = "On_Stop_Plant_Waitting";    // string: tree id
  static constexpr const char* On_Upgrade_Tree = "On_Upgrade_Tree";                // PlantTreeData
  static constexpr const char* On_Watch_Video_Completed_From_TreeView =
      "On_Watch_Video_Completed_From_TreeView";                                    // string: tree id
  static constexpr const char* SellTree = "SellTree";                              // string: tree id
  static constexpr const char* On_Stop_Plant_Tree_Particle = "On_Stop_Plant_Tree_Particle";  // the tree view
  static constexpr const char* On_Stop_Move_Tree = "On_Stop_Move_Tree";
  static constexpr const char* On_Button_Show = "On_Button_Show";
  static constexpr const char* UpgradeTypeChanged = "UpgradeTypeChanged";
  static constexpr const char* Theme_Changed = "Theme_Changed";                    // int: theme index
  static constexpr const char* Booster_Activate = "Booster_Activate";
  static constexpr const char* Booster_Deactivate = "Booster_Deactivate";
  static constexpr const char* Booster_Remaining_Used = "Booster_Remaining_Used";
  static constexpr const char* Booster_Remaining_Ready = "Booster_Remaining_Ready";
  static constexpr const char* On_Invoke_Bug = "On_Invoke_Bug";
  static constexpr const char* On_Collected_Card = "On_Collected_Card";
  static constexpr const char* On_Start_Move_Tree = "On_Start_Move_Tree";
  static constexpr const char* ON_SCENE_START = "ON_SCENE_START";
};
