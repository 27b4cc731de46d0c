/*
 * Runs the core scene from creation to quitting on an engine and preferences provided by
 * CoreSceneFixture. GameScene::Build creates the configuration, Excute, the controller and
 * Bootstrap in that order; the controller reads the balances from the preferences as it is created
 * and announces later changes as events. The tests follow those balances through the autosave,
 * pausing, quitting and the exit paths, and back into a newly built scene. The others cover the
 * click guard, the script commands and singletons.
 */
#include "session/GameScene.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "core/CoreSceneFixture.h"
#include "core/EventName.h"
#include "core/Excute.h"
#include "core/GameConfigManager.h"
#include "core/GameController.h"
#include "core/LogCapture.h"
#include "core/Singleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "session/Bootstrap.h"
#include "session/GameEvents.h"

namespace {
std::vector<std::string> RootNames() {
  std::vector<std::string> names;
  for (GameObject* root : SceneManager::Roots()) names.push_back(root->Name());
  return names;
}

class GameSceneTest : public CoreSceneFixture {
 protected:
  // Fetches both pointers again on each call, because a reset or shutdown of the engine ends the
  // objects they pointed to. The ASSERT macros only leave this helper and not the calling test.
  void BuildScene() {
    GameScene::Build();
    controller = GameController::Instance();
    bootstrap = Bootstrap::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(bootstrap, nullptr);
  }
  // Records every coin announcement.
  void ListenToCoins() {
    // The fixture itself is the target. Listening starts after the scene is built, so the list
    // holds only changes made from then on.
    GameEvents::AddListener(EventName::On_Coin_Changed,
                            Callback<double>(this, [this](double coins) { coinEvents.push_back(coins); }));
  }
  // Not owned: the scene's objects hold both, and the pointers are stale after a reset or shutdown
  // until BuildScene runs again.
  GameController* controller = nullptr;
  Bootstrap* bootstrap = nullptr;
  std::vector<double> coinEvents;
};

// Notes what already exists when the catalogues' step would run.
class OrderProbe : public Component {
 public:
  // Static, so the notes can be read without the component. It has to be cleared before a probe is
  // created, or older notes would remain.
  static inline std::vector<std::string> seen;

 protected:
  void Awake() override {
    seen.push_back(GameConfigManager::Instance ? "config" : "no config");
    seen.push_back(Excute::Instance() ? "excute" : "no excute");
    seen.push_back(GameController::Instance() ? "controller" : "no controller");
  }
  void Start() override { seen.push_back("first frame"); }
};

// A minimal singleton that counts how often its initialisation runs, to show that a rejected
// second instance never gets that far.
class Service : public Singleton<Service> {
 public:
  int inits = 0;

 protected:
  void InitInAwake() override { ++inits; }
};
}  // namespace

TEST_F(GameSceneTest, CreatesTheCoreObjectsInOrderBeforeAnyFrame) {
  BuildScene();
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"GameConfigManager", "Excute", "GameController", "Bootstrap"}));
  EXPECT_NE(GameConfigManager::Instance, nullptr);
  EXPECT_NE(Excute::Instance(), nullptr);
  EXPECT_EQ(GameConfigManager::Instance->GameConfig().stepRate, 15);  // loaded at creation
  EXPECT_TRUE(GameConfigManager::Instance->Owner().SurvivesSceneLoad());

  // Whatever Bootstrap's steps create sees the three before it, and no first frame has run.
  OrderProbe::seen.clear();
  // Awake runs inside AddComponent, so the three notes are there before any frame; Start has to
  // wait for the first one.
  GameObject::Create("Probe")->AddComponent<OrderProbe>();
  EXPECT_EQ(OrderProbe::seen, (std::vector<std::string>{"config", "excute", "controller"}));
  Frames(1);
  EXPECT_EQ(OrderProbe::seen.back(), "first frame");
}

TEST_F(GameSceneTest, BalancesAreReadAtCreation) {
  struct Case {
    const char* name;
    const char* coins;  // null: absent
    double expectedCoins;
    bool logsCoinError;
  };
  // A null pointer stands for a key that isn't there, which is a normal first run and gives 0
  // without a log line. A stored text that can't be read also gives 0, but is logged. "12,5" is
  // refused as a whole and not read as 12.
  const Case cases[] = {
      {"absent", nullptr, 0, false},
      {"plain", "1234567.5", 1234567.5, false},
      {"exponent", "1.5E+20", 1.5e20, false},
      {"not a number", "lots", 0, true},
      {"empty", "", 0, true},
      {"locale comma", "12,5", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the engine leaves the preferences alone, so they are cleared separately before the
    // next case.
    Engine::Instance().Reset();
    Prefs().DeleteAll();
    if (c.coins) Prefs().SetString("Key_Money", c.coins);
    Prefs().SetString("Key_Relics", "7");
    LogCapture log;
    BuildScene();
    EXPECT_EQ(controller->GetCoin(), c.expectedCoins);
    EXPECT_EQ(controller->GetRelics(), 7);
    EXPECT_EQ(log.Contains("Can't get coin???"), c.logsCoinError);
  }
  Engine::Instance().Reset();
  Prefs().DeleteAll();
  Prefs().SetString("Key_Relics", "x");
  LogCapture log;
  BuildScene();
  EXPECT_EQ(controller->GetRelics(), 0);
  EXPECT_TRUE(log.Contains("Can't get Relics???"));
}

TEST_F(GameSceneTest, AddingAndSpendingAnnounceTheNewBalance) {
  BuildScene();
  ListenToCoins();
  controller->AddCoin(100);
  controller->AddCoin(0);   // announced, unchanged
  controller->AddCoin(-1);  // ignored
  controller->SpendCoin(30);
  controller->SpendCoin(500);  // more than the balance: exactly 0
  // 100 is added, adding 0 announces 100 again, -1 announces nothing, 30 spent leaves 70, and
  // spending 500 stops at 0. Relics follow the same rules: 5, then nothing for -2, then 0 after
  // spending 8.
  EXPECT_EQ(coinEvents, (std::vector<double>{100, 100, 70, 0}));
  EXPECT_EQ(controller->GetCoin(), 0);

  std::vector<double> relicEvents;
  GameEvents::AddListener(EventName::On_Relics_Changed,
                          Callback<double>(&relicEvents, [&](double r) { relicEvents.push_back(r); }));
  controller->AddRelics(5);
  controller->AddRelics(-2);
  controller->SpendRelics(8);
  EXPECT_EQ(relicEvents, (std::vector<double>{5, 0}));
  EXPECT_EQ(coinEvents.size(), 4u);  // relics do not touch the coin bus
}

TEST_F(GameSceneTest, StoredBalancesThatAreNoAmountStartAtZeroWithALogLine) {
  // NaN would be saved back for good; a debt could never be paid off.
  for (const char* stored : {"-5", "NaN", "inf", "-inf", "-1E+300"}) {
    SCOPED_TRACE(stored);
    Engine::Instance().Reset();
    Prefs().DeleteAll();
    Prefs().SetString("Key_Money", stored);
    Prefs().SetString("Key_Relics", stored);
    LogCapture log;
    BuildScene();
    EXPECT_EQ(controller->GetCoin(), 0);
    EXPECT_EQ(controller->GetRelics(), 0);
    EXPECT_TRUE(log.Contains("Can't get coin???"));
    EXPECT_TRUE(log.Contains("Can't get Relics???"));
    // Saving replaces the unusable text, so the next start reads a plain 0.
    controller->Save();
    EXPECT_EQ(Prefs().GetString("Key_Money"), "0");
  }
}

TEST_F(GameSceneTest, BothBalancesAreAutosavedEveryTenSeconds) {
  BuildScene();
  Frames(1);  // first frame: the autosave starts
  controller->AddCoin(42);
  controller->AddRelics(3);
  int flushes = memory->FlushCount();
  // The ten seconds count from the first frame. After 9.5 nothing is stored; one more second
  // passes the mark and both balances are there. The coin added at 10.5 seconds is stored by the
  // second save, before 20.5.
  RunSeconds(9.5, 0.5f);
  EXPECT_FALSE(Prefs().HasKey("Key_Money"));
  RunSeconds(1.0, 0.5f);
  EXPECT_EQ(Prefs().GetString("Key_Money"), "42");
  EXPECT_EQ(Prefs().GetString("Key_Relics"), "3");
  // The values can be read from the preferences before they are committed, so the flush count
  // means something only after this wait.
  Bootstrap::Instance()->WaitForBackgroundSave();  // the autosave commits on a worker
  EXPECT_GT(memory->FlushCount(), flushes);
  controller->AddCoin(1);
  RunSeconds(10.0, 0.5f);
  EXPECT_EQ(Prefs().GetString("Key_Money"), "43");
}

TEST_F(GameSceneTest, PausingSavesTheGameAndResumingDoesNot) {
  BuildScene();
  Frames(1);
  controller->AddCoin(1e15);
  controller->AddRelics(2.5);
  int flushes = memory->FlushCount();
  Engine::Instance().SetPaused(true);
  EXPECT_EQ(Prefs().GetString("Key_Money"), "1E+15");
  EXPECT_EQ(Prefs().GetString("Key_Relics"), "2.5");
  // Exactly one flush, and checked without waiting for the worker: the save on pausing is complete
  // when SetPaused returns. Resuming adds none.
  EXPECT_EQ(memory->FlushCount(), flushes + 1);
  Engine::Instance().SetPaused(false);
  EXPECT_EQ(memory->FlushCount(), flushes + 1);
}

TEST_F(GameSceneTest, QuittingSavesAndTheNextStartRestoresTheBalances) {
  BuildScene();
  Frames(1);
  controller->AddCoin(1234567.5);
  controller->AddRelics(9);
  // Nothing saves explicitly here, so the balances in the second scene can only come from the save
  // made during shutdown. The old controller pointer is invalid from here until BuildScene sets it
  // again.
  Engine::Instance().Shutdown();
  EXPECT_EQ(GameController::Instance(), nullptr);

  BuildScene();
  EXPECT_EQ(controller->GetCoin(), 1234567.5);
  EXPECT_EQ(controller->GetRelics(), 9);
}

TEST_F(GameSceneTest, SavedBalancesDoNotDependOnTheLocale) {
  BuildScene();
  controller->AddCoin(1234.5);
  // Copied into a string, because a later setlocale call may overwrite the buffer this one
  // returns.
  std::string previous = std::setlocale(LC_ALL, nullptr);
  // A locale with a decimal comma, where one is installed.
  const char* comma = std::setlocale(LC_ALL, "de_DE.UTF-8");
  // Where the locale isn't installed, setlocale returns null and changes nothing, so the checks
  // still run under the current one. Elsewhere a locale-dependent writer would produce "1234,5"
  // here.
  bootstrap->SaveGame();
  EXPECT_EQ(Prefs().GetString("Key_Money"), "1234.5");
  EXPECT_EQ(SectionSettings::GetCoin(), 1234.5);
  // The locale belongs to the whole process and would otherwise carry over into later tests.
  std::setlocale(LC_ALL, previous.c_str());
  if (!comma) GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked under the default one";
}

TEST_F(GameSceneTest, SaveGameWithoutControllerSkipsTheBalances) {
  // The wallet belongs to the game session: a save point outside one has no balances to write.
  auto* bootstrap = GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
  ASSERT_EQ(GameController::Instance(), nullptr);
  int flushes = memory->FlushCount();
  bootstrap->SaveGame();
  EXPECT_FALSE(Prefs().HasKey("Key_Money"));
  // The flush still takes place: a missing controller skips the balances and not the rest of the
  // save.
  EXPECT_EQ(memory->FlushCount(), flushes + 1);
}

TEST_F(GameSceneTest, ExitPathsSaveAndQuit) {
  BuildScene();
  controller->AddCoin(5);
  bootstrap->SaveGameFromExitPopup();
  EXPECT_EQ(Prefs().GetString("Key_Money"), "5");
  EXPECT_TRUE(Engine::Instance().QuitRequested());

  // Clears the quit request but not the preferences, so the rebuilt controller starts with the 5
  // saved above.
  Engine::Instance().Reset();
  BuildScene();
  controller->AddCoin(6);
  // The routine runs up to its first wait inside StartRoutine, so the save is done before any
  // frame. The quit follows later: not yet after 2.5 seconds, but by 3.5.
  bootstrap->StartRoutine(bootstrap->IESaveGame());
  EXPECT_EQ(Prefs().GetString("Key_Money"), "11");  // 5 restored plus 6
  RunSeconds(2.5, 0.5f);
  EXPECT_FALSE(Engine::Instance().QuitRequested());
  RunSeconds(1.0, 0.5f);
  EXPECT_TRUE(Engine::Instance().QuitRequested());
}

TEST_F(GameSceneTest, TheClickGuardSwallowsASecondPressWithinATenthOfASecond) {
  BuildScene();
  LogCapture log;
  EXPECT_TRUE(bootstrap->TryGuardedClick("Level up"));
  EXPECT_TRUE(log.Contains("StartWaitForCanClick nameParam = Level up"));
  EXPECT_FALSE(bootstrap->TryGuardedClick("Level up"));
  Frames(1, 0.05f);
  EXPECT_FALSE(bootstrap->IsCanClick());
  // At the first check after this, 0.12 seconds have passed since the first press but only 0.07
  // since the restart, so clicks stay blocked. Another 0.05 makes 0.12 since the restart and opens
  // the guard.
  bootstrap->StartWaitForCanClick("");  // restarts the 0.1 second
  Frames(1, 0.07f);
  EXPECT_FALSE(bootstrap->IsCanClick());
  Frames(1, 0.05f);
  EXPECT_TRUE(bootstrap->IsCanClick());
  // Neither the refused press nor the restart adds another such line.
  EXPECT_EQ(log.CountStartingWith("StartWaitForCanClick"), 1);
}

TEST_F(GameSceneTest, ScriptCommandsAndStateDumpReachTheBalances) {
  BuildScene();
  auto coins = ScriptCommands::Find("dev coins");
  auto relics = ScriptCommands::Find("dev relics");
  ASSERT_TRUE(coins);
  ASSERT_TRUE(relics);
  // A command answers with an empty text on success and with a message otherwise. 50 and then -20
  // leave 30, so a negative amount lowers the balance; the three refused calls leave it unchanged.
  EXPECT_EQ(coins({"50"}), "");
  EXPECT_EQ(coins({"-20"}), "");
  EXPECT_EQ(relics({"4"}), "");
  EXPECT_NE(coins({"many"}), "");
  EXPECT_NE(coins({}), "");
  EXPECT_NE(coins({"NaN"}), "");
  auto state = StateDump::Build();
  EXPECT_EQ(state["coins"], 30);
  EXPECT_EQ(state["relics"], 4);
}

TEST_F(GameSceneTest, ASingletonKeepsTheFirstInstance) {
  GameObject* first = GameObject::Create("First");
  Service* service = first->AddComponent<Service>();
  EXPECT_EQ(Service::Instance, service);
  EXPECT_TRUE(first->SurvivesSceneLoad());
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<Service>();
  // The second object is marked for destruction while its component is being added, and its
  // InitInAwake never runs. Destroying the first one clears Instance.
  EXPECT_TRUE(second->IsDestroying());
  Frames(1);
  EXPECT_EQ(Service::Instance, service);
  EXPECT_EQ(service->inits, 1);
  GameObject::DestroyImmediate(first);
  EXPECT_EQ(Service::Instance, nullptr);
}

TEST_F(GameSceneTest, ASecondBuildKeepsTheSurvivingConfiguration) {
  BuildScene();
  GameConfigManager::Instance->ApplyDataFromRemoteConfig(R"({"stepRate": 3})");
  SceneManager::Register(GameScene::Name, [] { GameScene::Build(); });
  SceneManager::LoadScene(GameScene::Name);
  ASSERT_NE(GameConfigManager::Instance, nullptr);
  // 3 comes from the remote document. A configuration created anew by the second build would show
  // 15 again.
  EXPECT_EQ(GameConfigManager::Instance->GameConfig().stepRate, 3);
  ASSERT_NE(GameController::Instance(), nullptr);
}
