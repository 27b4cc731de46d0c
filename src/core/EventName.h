#pragma once
// The game's events, each with the payload it carries. Each event's text equals its name.
#include <string>

#include "core/Event.h"

class PlantTreeData;
class PlantTreeView;

struct EventName {
  static constexpr Event<double> On_Coin_Changed{"On_Coin_Changed"};                       // coin balance
  static constexpr Event<double> On_Relics_Changed{"On_Relics_Changed"};                   // relic balance
  static constexpr Event<int> On_Level_Changed{"On_Level_Changed"};                        // new level index
  static constexpr Event<std::string> On_Start_Plant_Waitting{"On_Start_Plant_Waitting"};  // tree id
  static constexpr Event<std::string> On_Stop_Plant_Waitting{"On_Stop_Plant_Waitting"};    // tree id
  static constexpr Event<PlantTreeData> On_Upgrade_Tree{"On_Upgrade_Tree"};
  static constexpr Event<std::string> On_Watch_Video_Completed_From_TreeView{
      "On_Watch_Video_Completed_From_TreeView"};             // tree id
  static constexpr Event<std::string> SellTree{"SellTree"};  // tree id
  static constexpr Event<PlantTreeView*> On_Stop_Plant_Tree_Particle{"On_Stop_Plant_Tree_Particle"};
  static constexpr Event<> On_Stop_Move_Tree{"On_Stop_Move_Tree"};
  static constexpr Event<> On_Button_Show{"On_Button_Show"};
  static constexpr Event<> UpgradeTypeChanged{"UpgradeTypeChanged"};
  static constexpr Event<int> Theme_Changed{"Theme_Changed"};  // theme index
  static constexpr Event<> Booster_Activate{"Booster_Activate"};
  static constexpr Event<> Booster_Deactivate{"Booster_Deactivate"};
  static constexpr Event<> Booster_Remaining_Used{"Booster_Remaining_Used"};
  static constexpr Event<> Booster_Remaining_Ready{"Booster_Remaining_Ready"};
  static constexpr Event<> On_Invoke_Bug{"On_Invoke_Bug"};
  static constexpr Event<> On_Collected_Card{"On_Collected_Card"};
  static constexpr Event<> On_Start_Move_Tree{"On_Start_Move_Tree"};
  static constexpr Event<> ON_SCENE_START{"ON_SCENE_START"};
  static constexpr Event<> On_Tree_Tapped{"On_Tree_Tapped"};      // a grown tree was tapped
  static constexpr Event<> On_Booster_Fired{"On_Booster_Fired"};  // the player started a booster
  static constexpr Event<> On_Spin_Finished{"On_Spin_Finished"};  // the wheel stopped on a prize
};
