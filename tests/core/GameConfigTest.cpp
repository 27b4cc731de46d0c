/*
 * Checks where the game's configuration values come from and which source may change which field.
 * The defaults in code and the shipped asset have to agree; a remote document, applied through
 * GameConfigManager, may then replace eleven fields and no others. A remote document works as a
 * whole or not at all: one unusable value leaves the configuration as it was. ConvertToJson writes
 * the eleven fields as text, which the tests also use to compare the state before and after.
 */
#include "core/GameConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/GameConfigManager.h"
#include "core/LogCapture.h"
#include "core/RemoteValueConfig.h"
#include "platform/resources/Resources.h"

namespace {
// Names the eleven replaceable fields and, at the end, two that a remote document must not change.
const char* CompleteDocument = R"({
  "gameBalancingUpgradesPricesMultiplayerForBoard": 2.5,
  "gameBalancingUpgradesPricesMultiplayer": 2,
  "gameBalancingUpgradesTimeMultiplayer": 0.5,
  "percentShowRatePopup": 50,
  "stepRate": 5,
  "levelAllowShowPopupRate": 3,
  "levelAds": 8,
  "dayToSendNotification": 2,
  "dailyNotiValidTime": "10:00:00-12:00:00",
  "quitGameNotiValidTime": "08:00:00-09:00:00",
  "delayTimeForShowInterstitial": 30,
  "baseCriticalChance": 90,
  "exChangeCoinToRelics": 1
})";
}  // namespace

TEST(GameConfigTest, TheShippedAssetCarriesTheDefaults) {
  auto asset = Resources::LoadJson(GameConfig::PATH);
  // Asserted first, so that a missing asset is reported as such and not as a difference in some
  // field.
  ASSERT_TRUE(asset);
  GameConfig shipped = GameConfig::Load();
  GameConfig defaults;
  EXPECT_EQ(shipped.ConvertToJson(), defaults.ConvertToJson());
  // ConvertToJson covers only the eleven remote fields, so the comparison above can't see these
  // four; they are checked by value.
  EXPECT_EQ(shipped.baseCriticalChance, 5);
  EXPECT_EQ(shipped.baseCriticalDamageChance, 200);
  EXPECT_EQ(shipped.timeOfflineEarning, 30);
  EXPECT_EQ(shipped.exChangeCoinToRelics, 10000);
}

TEST(GameConfigTest, ACompleteRemoteDocumentReplacesTheElevenFieldsOnly) {
  GameConfigManager manager;
  manager.ApplyDataFromRemoteConfig(CompleteDocument);
  const GameConfig& c = manager.GameConfig();
  EXPECT_EQ(c.gameBalancingUpgradesPricesMultiplayerForBoard, 2.5);
  EXPECT_EQ(c.gameBalancingUpgradesPricesMultiplayer, 2);
  EXPECT_EQ(c.gameBalancingUpgradesTimeMultiplayer, 0.5);
  EXPECT_EQ(c.percentShowRatePopup, 50);
  EXPECT_EQ(c.stepRate, 5);
  EXPECT_EQ(c.levelAllowShowPopupRate, 3);
  EXPECT_EQ(c.levelAds, 8);
  EXPECT_EQ(c.dayToSendNotification, 2);
  EXPECT_EQ(c.dailyNotiValidTime, "10:00:00-12:00:00");
  EXPECT_EQ(c.quitGameNotiValidTime, "08:00:00-09:00:00");
  EXPECT_EQ(c.delayTimeForShowInterstitial, 30);
  // The document asks for 90 and 1, but the values stay at 5 and 10000.
  EXPECT_EQ(c.baseCriticalChance, 5);  // cannot be overridden
  EXPECT_EQ(c.exChangeCoinToRelics, 10000);
}

TEST(GameConfigTest, APartialDocumentKeepsWhatItLacks) {
  GameConfigManager manager;
  manager.Load();
  manager.ApplyDataFromRemoteConfig(R"({"stepRate": 7, "somethingElse": [1, 2]})");
  // A reference and not a copy, so it also shows the effect of the second document further down.
  const GameConfig& c = manager.GameConfig();
  const GameConfig shipped = GameConfig::Load();
  EXPECT_EQ(c.stepRate, 7);
  EXPECT_EQ(c.gameBalancingUpgradesPricesMultiplayer, shipped.gameBalancingUpgradesPricesMultiplayer);
  EXPECT_EQ(c.gameBalancingUpgradesTimeMultiplayer, shipped.gameBalancingUpgradesTimeMultiplayer);
  EXPECT_EQ(c.percentShowRatePopup, shipped.percentShowRatePopup);
  EXPECT_EQ(c.levelAllowShowPopupRate, shipped.levelAllowShowPopupRate);
  EXPECT_EQ(c.dailyNotiValidTime, shipped.dailyNotiValidTime);
  EXPECT_EQ(c.quitGameNotiValidTime, shipped.quitGameNotiValidTime);
  EXPECT_EQ(c.baseCriticalDamageChance, 200);
  // A second document builds on the first.
  manager.ApplyDataFromRemoteConfig(R"({"gameBalancingUpgradesPricesMultiplayer": 2})");
  EXPECT_EQ(c.stepRate, 7);
  EXPECT_EQ(c.gameBalancingUpgradesPricesMultiplayer, 2);
}

// Four of the documents pair the bad value with a valid stepRate of 7. If fields were applied one
// by one, that 7 would show up in the JSON compared afterwards.
TEST(GameConfigTest, ADocumentWithABadMultiplierOrANegativeCountIsRefusedAsAWhole) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"zero price multiplier", R"({"stepRate": 7, "gameBalancingUpgradesPricesMultiplayer": 0})"},
      {"negative time multiplier", R"({"stepRate": 7, "gameBalancingUpgradesTimeMultiplayer": -1})"},
      {"negative board multiplier", R"({"stepRate": 7, "gameBalancingUpgradesPricesMultiplayerForBoard": -0.5})"},
      {"negative count", R"({"stepRate": 7, "dayToSendNotification": -2})"},
      {"negative step", R"({"stepRate": -7})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameConfigManager manager;
    manager.Load();
    const std::string before = manager.GameConfig().ConvertToJson();
    LogCapture log;
    // A well-formed document with an unusable amount is refused with a log line and no exception,
    // unlike the malformed or wrongly typed ones in the next test.
    manager.ApplyDataFromRemoteConfig(c.text);
    EXPECT_EQ(manager.GameConfig().ConvertToJson(), before);
    EXPECT_TRUE(log.Contains("Remote configuration refused as a whole"));
  }
}

TEST(GameConfigTest, InvalidOrEmptyDocumentsChangeNothing) {
  struct Case {
    const char* name;
    const char* text;
    bool throws;
  };
  // An empty text and a JSON null count as "nothing sent" and pass quietly; the other cases throw
  // std::invalid_argument. 1.5 is refused rather than cut to 1, and 1e12 is a whole number but far
  // above 2147483647.
  const Case cases[] = {
      {"empty", "", false},
      {"json null", "null", false},
      {"malformed", "{\"stepRate\": ", true},
      {"not an object", "[1]", true},
      {"wrong type", R"({"stepRate": "often"})", true},
      {"fraction for an integer", R"({"stepRate": 1.5})", true},
      {"integer out of range", R"({"levelAds": 1e12})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameConfigManager manager;
    std::string before = manager.GameConfig().ConvertToJson();
    if (c.throws) {
      EXPECT_THROW(manager.ApplyDataFromRemoteConfig(c.text), std::invalid_argument);
    } else {
      EXPECT_NO_THROW(manager.ApplyDataFromRemoteConfig(c.text));
    }
    // Compared after a throw as well, so an exception must not leave a half-applied document
    // behind.
    EXPECT_EQ(manager.GameConfig().ConvertToJson(), before);
  }
}

TEST(GameConfigTest, ConvertToJsonListsTheElevenFieldsInOrder) {
  LogCapture log;
  std::string json = GameConfig().ConvertToJson();
  // Position 2 is right behind the opening brace and quote, so this field comes first and no white
  // space precedes it.
  EXPECT_EQ(json.find("gameBalancingUpgradesPricesMultiplayerForBoard"), 2u);
  EXPECT_LT(json.find("stepRate"), json.find("levelAllowShowPopupRate"));
  EXPECT_LT(json.find("quitGameNotiValidTime"), json.find("delayTimeForShowInterstitial"));
  EXPECT_EQ(json.find("baseCriticalChance"), std::string::npos);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  // ConvertToJson also logs the text it returns, which is why the capture has to exist before the
  // call.
  EXPECT_TRUE(log.Contains(json));
  auto back = RemoteValueConfig::FromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->stepRate, 15);
}

TEST(GameConfigTest, RateStepIsNeverDueWithoutAPositiveStepRate) {
  GameConfig c;
  // The default stepRate is 15: 30 is a multiple of it and 31 is not. With 0 or -3 the answer is
  // false even for 0 and 15, although 15 is a multiple of -3.
  EXPECT_TRUE(c.IsRateStep(30));
  EXPECT_FALSE(c.IsRateStep(31));
  for (int step : {0, -3}) {
    c.stepRate = step;
    EXPECT_FALSE(c.IsRateStep(0));
    EXPECT_FALSE(c.IsRateStep(15));
  }
}

TEST(GameConfigTest, TheStorePageIsASettingOfTheShippedAssetThatRemoteDocumentsLeaveAlone) {
  GameConfigManager manager;
  manager.Load();
  const std::string shipped = manager.GameConfig().storeListingUrl;
  EXPECT_EQ(shipped, GameConfig{}.storeListingUrl);
  EXPECT_TRUE(shipped.starts_with("https://"));
  // The address in the remote document is ignored, while the asset reader accepts one and raises
  // std::invalid_argument when the value isn't a string.
  manager.ApplyDataFromRemoteConfig(R"({"stepRate": 7, "storeListingUrl": "https://elsewhere.example/"})");
  EXPECT_EQ(manager.GameConfig().storeListingUrl, shipped);

  GameConfig read;
  read.ReadAsset(nlohmann::json::parse(R"({"storeListingUrl": "market://details?id=x"})"));
  EXPECT_EQ(read.storeListingUrl, "market://details?id=x");
  EXPECT_THROW(read.ReadAsset(nlohmann::json::parse(R"({"storeListingUrl": 5})")), std::invalid_argument);
}
