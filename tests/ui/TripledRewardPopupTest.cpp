// The flow the reward popups share, on the real game screen: a reward taken once, whichever way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameScreenTestSupport.h"
#include "ui/BaseScene.h"
#include "ui/LevelUpBonusPopUp.h"
#include "ui/SellTreePopup.h"

namespace {

constexpr double Offer = 500;

class TripledRewardPopupTest : public GameScreenTest {
 protected:
  template <class Kind>
  static TripledRewardPopup* Open() {
    Menu::Instance()->OpenPopup<Kind>(Kind::Path, [](Kind* popup) {
      if (popup) popup->OnOpen(Offer);
    });
    Frames(2);
    BaseScene* scene = BaseScene::Instance();
    if (scene->OpenPopupPaths() != std::vector<std::string>{Kind::Path}) return nullptr;
    return scene->currentPopups.back()->GetComponent<Kind>();
  }
};

TEST_F(TripledRewardPopupTest, AVideoThatEndsAfterTheRewardWasCollectedTakesNothingMore) {
  struct Case {
    const char* popup;
    std::function<TripledRewardPopup*()> open;
    double creditedByCollect;  // a sale was paid when it was made
  };
  const Case cases[] = {
      {"sale", Open<SellTreePopup>, 0},
      {"level-up bonus", Open<LevelUpBonusPopUp>, Offer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    SetCoins(0);
    TripledRewardPopup* popup = c.open();
    ASSERT_NE(popup, nullptr);
    popup->Collect();
    popup->_isVideoCompleted = true;  // as the reward callback leaves it
    RunSeconds(3);
    EXPECT_DOUBLE_EQ(GameController::Instance()->GetCoin(), c.creditedByCollect);
    EXPECT_TRUE(BaseScene::Instance()->currentPopups.empty());
  }
}

}  // namespace
