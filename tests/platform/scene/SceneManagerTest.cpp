/*
 * Checks scene loading and the object tree behind it: which roots survive a load, when a load
 * takes effect, how objects are found by path, and how siblings and parents are rearranged. The
 * fixture registers two scenes as builder functions, and loading one of them runs its builder.
 * Probe components write their engine calls to the shared log, so tests clear it just before the
 * step they examine and then compare what was added.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/scene/SceneManager.h"

namespace {

using Names = std::vector<std::string>;

// The names come in the manager's root order, so comparisons check the order as well as the set.
Names RootNames() {
  Names names;
  for (GameObject* root : SceneManager::Roots()) names.push_back(root->Name());
  return names;
}

// Asks for a scene load from its Update.
class Loader : public Component {
 public:
  std::string target;

 protected:
  void Update() override {
    // The exchange empties the target while handing it over, so the request is made once and not
    // again in every later frame.
    if (!target.empty()) SceneManager::LoadScene(std::exchange(target, ""));
  }
};

class SceneManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Holds one object that survives loads and one that doesn't, so a single load shows both
    // outcomes.
    SceneManager::Register("Start", [] {
      GameObject* services = GameObject::Create("Services");
      services->AddComponent<Probe>("services");
      services->DontDestroyOnLoad();
      GameObject::Create("Loading")->AddComponent<Probe>("loading");
    });
    SceneManager::Register("GameScene", [] { GameObject::Create("Board")->AddComponent<Probe>("board"); });
  }
};

}  // namespace

TEST_F(SceneManagerTest, LoadKeepsSurvivorsAndReplacesTheRest) {
  SceneManager::LoadScene("Start");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
  EXPECT_EQ(RootNames(), (Names{"Services", "Loading"}));
  // Gets the first-frame calls out of the way, so that the cleared log holds only what the load
  // itself causes.
  Frames(1);
  CallLog().clear();
  SceneManager::LoadScene("GameScene");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
  EXPECT_EQ(RootNames(), (Names{"Services", "Board"}));
  EXPECT_EQ(CallsOf("loading"), (Names{"OnDisable", "OnDestroy"}));
  // Survivors are left alone: no disabling, destroying or waking again.
  EXPECT_TRUE(CallsOf("services").empty());
}

TEST_F(SceneManagerTest, LoadAskedDuringAFrameHappensAtItsEnd) {
  SceneManager::LoadScene("Start");
  // The first root is "Services", which survives the load, so the loader isn't destroyed by its
  // own request.
  auto* loader = SceneManager::Roots()[0]->AddComponent<Loader>();
  Frames(1);
  loader->target = "GameScene";
  CallLog().clear();
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
  // The old scene still updated in that frame; the new one was built after it.
  EXPECT_EQ(CallLog(), (Names{"services:Update", "loading:Update", "loading:OnDisable", "loading:OnDestroy",
                              "board:Awake", "board:OnEnable"}));
}

TEST_F(SceneManagerTest, UnknownSceneIsIgnored) {
  SceneManager::LoadScene("Start");
  // An unregistered name must leave the current scene standing, not tear it down first.
  SceneManager::LoadScene("Nowhere");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
  EXPECT_EQ(RootNames(), (Names{"Services", "Loading"}));
  EXPECT_FALSE(SceneManager::IsRegistered("Nowhere"));
}

TEST_F(SceneManagerTest, FindByPathSuffix) {
  GameObject* ui = GameObject::Create("UI");
  GameObject* menu = GameObject::Create("Menu", ui);
  GameObject* menuButton = GameObject::Create("Button", menu);
  GameObject* popup = GameObject::Create("Popup", ui);
  GameObject* popupButton = GameObject::Create("Button", popup);
  // Switches off only the popup; its button counts as inactive through the parent, which is why
  // the "Popup/Button" row with false finds nothing.
  popup->SetActive(false);
  GameObject* other = GameObject::Create("Other");
  GameObject* otherMenu = GameObject::Create("Menu", other);
  struct Case {
    const char* suffix;
    bool includeInactive;
    GameObject* fromUi;
    GameObject* anywhere;
  };
  // A suffix has to match whole names from the end of the path, so "nu/Button" fails. A leading
  // slash ties it to the top: "/UI" finds the root, while "/Menu" fails because both menus have
  // parents. Find looks only below the object it is called on, so "Other/Menu" is found just by
  // the global search.
  const Case cases[] = {
      {"Button", true, menuButton, menuButton},
      {"Popup/Button", true, popupButton, popupButton},
      {"Popup/Button", false, nullptr, nullptr},
      {"UI/Menu/Button", true, menuButton, menuButton},
      {"Menu", true, menu, menu},
      {"Other/Menu", true, nullptr, otherMenu},
      {"/Menu", true, nullptr, nullptr},
      {"/UI", true, nullptr, ui},
      {"nu/Button", true, nullptr, nullptr},
      {"", true, nullptr, nullptr},
      {"Missing", true, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui->Find(c.suffix, c.includeInactive), c.fromUi) << c.suffix;
    EXPECT_EQ(GameObject::FindAnywhere(c.suffix, c.includeInactive), c.anywhere) << c.suffix;
  }
  EXPECT_EQ(popupButton->Path(), "UI/Popup/Button");
  GameObject::Destroy(menuButton);
  // The destroyed button is skipped at once, without a frame in between. The match lies under the
  // inactive popup, so inactive objects are included by default.
  EXPECT_EQ(ui->Find("Button"), popupButton);
}

TEST_F(SceneManagerTest, SiblingOrder) {
  GameObject* parent = GameObject::Create("Parent");
  for (const char* name : {"A", "B", "C", "D"}) GameObject::Create(name, parent);
  auto order = [parent] {
    Names names;
    for (size_t i = 0; i < parent->ChildCount(); ++i) names.push_back(parent->Child(i)->Name());
    return names;
  };
  parent->Child(0)->SetAsLastSibling();
  EXPECT_EQ(order(), (Names{"B", "C", "D", "A"}));
  parent->Child(3)->SetAsFirstSibling();
  EXPECT_EQ(order(), (Names{"A", "B", "C", "D"}));
  // The index is the place after the move: D goes from 3 to 1, and B and C shift back by one.
  parent->Child(3)->SetSiblingIndex(1);
  EXPECT_EQ(order(), (Names{"A", "D", "B", "C"}));
  // An index past the end is limited to the last place.
  parent->Child(0)->SetSiblingIndex(99);
  EXPECT_EQ(order(), (Names{"D", "B", "C", "A"}));
  EXPECT_EQ(parent->Child(2)->SiblingIndex(), 2);
}

TEST_F(SceneManagerTest, ParentingIntoOwnSubtreeIsRefused) {
  GameObject* top = GameObject::Create("Top");
  GameObject* middle = GameObject::Create("Middle", top);
  GameObject* bottom = GameObject::Create("Bottom", middle);
  // Either call would make a loop in the tree; both must leave the parent links as they were.
  top->SetParent(bottom);
  top->SetParent(top);
  EXPECT_EQ(top->Parent(), nullptr);
  EXPECT_EQ(bottom->Path(), "Top/Middle/Bottom");
  // Moving up to an ancestor makes no loop and is allowed; Bottom then becomes a sibling of
  // Middle.
  bottom->SetParent(top);
  EXPECT_EQ(bottom->Path(), "Top/Bottom");
  EXPECT_EQ(top->ChildCount(), 2u);
}

TEST_F(SceneManagerTest, SurvivorOfAChildMarksItsRoot) {
  SceneManager::LoadScene("Start");
  GameObject* holder = GameObject::Create("Holder");
  GameObject* single = GameObject::Create("Single", holder);
  // Called on a child, this keeps the whole tree from its root down, so "Holder" survives the
  // load.
  single->DontDestroyOnLoad();
  SceneManager::LoadScene("GameScene");
  EXPECT_EQ(RootNames(), (Names{"Services", "Holder", "Board"}));
}
