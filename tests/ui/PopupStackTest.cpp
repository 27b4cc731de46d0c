// The popup layer: one popup at a time over a darkened panel, opening order, closing once, and
// the press animation of buttons.
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestSupport.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/BaseButton.h"
#include "ui/BaseScene.h"
#include "ui/Popup.h"

namespace {
constexpr const char* TestPath = "Popups/TestPopup";

// Records when Start runs, so that tests can place it before or after the opening callback.
class TestPopup : public Popup {
 public:
  // Shared by all instances and kept between tests, which is why SetUp clears it.
  static inline std::vector<std::string> log;
  int startCalls = 0;

 protected:
  void Start() override {
    ++startCalls;
    log.push_back("start");
    Popup::Start();
  }
};

class PopupStackTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    TestPopup::log.clear();
    // Registers the popup under the path the tests ask for. The component must be on the returned
    // root, where Top looks for it.
    Resources::RegisterTemplate(TestPath, [](GameObject* parent) {
      GameObject* root = GameObject::Create("TestPopup", parent);
      root->AddComponent<TestPopup>();
      return root;
    });
    // A bare canvas with a BaseScene is enough for the popup layer; the game screen is not built.
    GameObject* root = GameObject::Create("GameScreen");
    root->AddComponent<Canvas>();
    scene = root->AddComponent<BaseScene>();
    scene->canvas = root;
  }

  // Returns the popup handed to the callback, or null when the request was dropped. The callback
  // writes to a local variable by reference, so it has to run within the two frames below.
  TestPopup* Open(int* opened = nullptr) {
    TestPopup* made = nullptr;
    scene->OpenPopup<TestPopup>(TestPath, [&made, opened](TestPopup* popup) {
      made = popup;
      if (opened) ++*opened;
    });
    Frames(2);
    return made;
  }
  static TestPopup* Top(BaseScene* scene) {
    if (scene->currentPopups.empty()) return nullptr;
    return scene->currentPopups.back()->GetComponent<TestPopup>();
  }

  BaseScene* scene = nullptr;
};

TEST_F(PopupStackTest, ARequestWhileOneIsOpenIsDroppedAndNeverCallsBack) {
  int firstOpened = 0, secondOpened = 0;
  ASSERT_NE(Open(&firstOpened), nullptr);
  // The second request is dropped, not queued: the later second of frames does not open it either.
  EXPECT_EQ(Open(&secondOpened), nullptr);
  RunSeconds(1);
  EXPECT_EQ(firstOpened, 1);
  EXPECT_EQ(secondOpened, 0);
  EXPECT_EQ(scene->currentPopups.size(), 1u);
  EXPECT_EQ(scene->currentPanels.size(), 1u);
  EXPECT_EQ(scene->OpenPopupPaths(), std::vector<std::string>{TestPath});
}

TEST_F(PopupStackTest, TwoRequestsInOneFrameBothOpenAndClosingRemovesTheMostRecent) {
  int opened = 0;
  auto count = [&opened](TestPopup*) { ++opened; };
  scene->OpenPopup<TestPopup>(TestPath, count);
  // Neither request has opened anything when the other is made, so both are accepted, unlike a
  // request made while a popup is already open.
  scene->OpenPopup<TestPopup>(TestPath, count);
  Frames(2);
  ASSERT_EQ(opened, 2);
  ASSERT_EQ(scene->currentPopups.size(), 2u);
  // Remembers the lower popup before closing, to prove that the upper one is removed and not
  // merely that one entry is gone.
  GameObject* first = scene->currentPopups[0].Get();
  scene->ClosePopup();
  EXPECT_EQ(scene->currentPopups.size(), 1u);
  EXPECT_EQ(scene->currentPopups[0].Get(), first);
  EXPECT_EQ(scene->currentPanels.size(), 1u);
}

TEST_F(PopupStackTest, OnOpenedSeesTheParentSceneBeforeTheOpeningAnimation) {
  bool hadScene = false;
  // Starts at -1, a value the callback cannot produce, so a callback that never ran cannot pass as
  // zero starts.
  int startsBefore = -1;
  float scaleWhenMade = -1;
  scene->OpenPopup<TestPopup>(TestPath, [&](TestPopup* popup) {
    hadScene = popup->parentScene.Get() == scene;
    startsBefore = popup->startCalls;
    scaleWhenMade = popup->Owner().Transform().LocalScale().x;
    TestPopup::log.push_back("opened");
  });
  Frames(2);
  EXPECT_TRUE(hadScene);
  EXPECT_EQ(startsBefore, 0);
  EXPECT_EQ(scaleWhenMade, 0);  // never drawn at full size before it grows
  // The order lets a caller set up the popup in its callback before Start runs.
  EXPECT_EQ(TestPopup::log, (std::vector<std::string>{"opened", "start"}));
  // The opening animation: from nothing to full size in 0.3 s.
  TestPopup* popup = Top(scene);
  ASSERT_NE(popup, nullptr);
  EXPECT_LT(popup->Owner().Transform().LocalScale().x, 0.5f);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(popup->Owner().Transform().LocalScale().x, 1.0f);
}

TEST_F(PopupStackTest, PanelAndPopupSortOnTheirOwnLayersAndThePanelDarkensTo200Of255) {
  Open();
  ASSERT_EQ(scene->currentPanels.size(), 1u);
  GameObject* panel = scene->currentPanels[0].Get();
  GameObject* popup = scene->currentPopups[0].Get();
  EXPECT_EQ(panel->GetComponent<Canvas>()->Layer(), SortingLayer::PanelPopup);
  EXPECT_TRUE(panel->GetComponent<Canvas>()->OverrideSorting());
  EXPECT_EQ(popup->GetComponent<Canvas>()->Layer(), SortingLayer::Popup);
  // The panel darkens over time, so its alpha is read only after 0.3 s; the final value is about
  // 0.78.
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->GetColor().a, 200.0f / 255.0f);
}

TEST_F(PopupStackTest, ClosingTwiceClosesOnce) {
  // Two popups open (two requests of one frame): a second Close of the top one must not take
  // the other one's entry.
  scene->OpenPopup<TestPopup>(TestPath, nullptr);
  scene->OpenPopup<TestPopup>(TestPath, nullptr);
  Frames(2);
  ASSERT_EQ(scene->currentPopups.size(), 2u);
  TestPopup* top = Top(scene);
  top->Close();
  // The popup is already closed here, so this call must not remove whatever is now last in the
  // stacks.
  top->Close();
  EXPECT_EQ(scene->currentPopups.size(), 1u);
  EXPECT_EQ(scene->currentPanels.size(), 1u);
}

TEST_F(PopupStackTest, APopupThatFadesItsPanelAndClosesLeavesNothingBehind) {
  TestPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Takes the panel off the stack at once, though its object may still be fading; the later Close
  // must therefore cope with a popup that has no panel entry.
  popup->FadePanel(0.5f);
  EXPECT_TRUE(scene->currentPanels.empty());
  // A faded panel no longer blocks a new popup.
  RunSeconds(0.5);
  popup->Close();
  RunSeconds(0.3);
  EXPECT_TRUE(scene->currentPopups.empty());
  EXPECT_TRUE(scene->currentPanels.empty());
  // Empty stacks are not enough: the objects themselves must be gone from the scene as well.
  EXPECT_EQ(scene->Owner().Find("Panel"), nullptr);
  EXPECT_EQ(scene->Owner().Find("TestPopup"), nullptr);
  EXPECT_NE(Open(), nullptr);
}

TEST_F(PopupStackTest, AnUnknownTemplateOpensNothing) {
  int opened = 0;
  scene->OpenPopup<TestPopup>("Popups/Missing", [&opened](TestPopup*) { ++opened; });
  Frames(3);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(scene->currentPanels.empty());
  // A panel left behind by the failed request would block this one, so a successful opening shows
  // that nothing remained.
  EXPECT_NE(Open(), nullptr);
}

TEST_F(PopupStackTest, ClearAllPopupEmptiesBothStacksAtOnce) {
  Open();
  scene->ClearAllPopup();
  Frames(1);
  EXPECT_TRUE(scene->currentPopups.empty());
  EXPECT_TRUE(scene->currentPanels.empty());
  EXPECT_EQ(scene->Owner().Find("Panel"), nullptr);
}

TEST_F(PopupStackTest, ABaseButtonPressedTwiceWithinItsAnimationActsOnceAfterTheAnimation) {
  GameObject* object = GameObject::Create("button", &scene->Owner());
  auto* button = object->AddComponent<BaseButton>();
  int actions = 0;
  // The action hangs on the end of the press animation, not on the click itself.
  button->completedAnimCallback = [&actions] { ++actions; };
  Frames(1);
  button->ButtonClick();
  // Three frames are 0.05 s, so the second press falls inside the first animation and is ignored.
  Frames(3);
  button->ButtonClick();
  EXPECT_EQ(actions, 0);
  EXPECT_GT(object->Transform().LocalScale().x, 1.0f);
  // Nine more frames bring the total to 0.2 s: the action has run once and the scale is back to 1.
  RunSeconds(0.15);
  EXPECT_EQ(actions, 1);
  EXPECT_FLOAT_EQ(object->Transform().LocalScale().x, 1.0f);
  // A press after the animation counts again, so the guard lasts no longer than the animation.
  button->ButtonClick();
  RunSeconds(0.15);
  EXPECT_EQ(actions, 2);
}
}  // namespace
