// Templates build real object trees, and asynchronous loads arrive through the frame loop.
#include <gtest/gtest.h>

#include "platform/prefs/PrefsTestFolder.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneTestSupport.h"

namespace {

// Points Resources at a temporary folder on top of the scene set-up, with one data file holding
// three levels for the asynchronous load.
class ResourcesSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The root is static state that outlives the test, so it is kept here and put back in TearDown
    // for whatever runs next in the process.
    previousRoot = Resources::Root();
    Resources::SetRoot(folder.Path());
    std::filesystem::create_directories(folder.Path() + "/data");
    PrefsTestFolder::WriteBytes(folder.Path() + "/data/LevelData.json", R"({"levels": [1, 2, 3]})");
  }
  void TearDown() override {
    Resources::SetRoot(previousRoot);
    SceneTest::TearDown();
  }

  PrefsTestFolder folder;
  std::string previousRoot;
};

// Both buttons sit two levels below the root, which lets the tests look them up by path and by
// bare name.
GameObject* BuildTestPopup(GameObject* parent) {
  GameObject* root = GameObject::Create("TestPopup", parent);
  GameObject* panel = GameObject::Create("panel", root);
  GameObject::Create("closeButton", panel);
  GameObject::Create("levelUpButton", panel);
  return root;
}

TEST_F(ResourcesSceneTest, ATemplateBuildsItsTreeUnderTheParentEachTimeAnew) {
  Resources::RegisterTemplate("Popups/TestPopup", BuildTestPopup);
  ASSERT_TRUE(Resources::HasTemplate("Popups/TestPopup"));
  GameObject* canvas = GameObject::Create("Canvas");

  GameObject* first = Resources::Instantiate("Popups/TestPopup", canvas);
  GameObject* second = Resources::Instantiate("Popups/TestPopup", canvas);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Parent(), canvas);
  EXPECT_EQ(canvas->ChildCount(), 2u);
  EXPECT_NE(first->Find("panel/closeButton"), nullptr);
  // A bare name is found although the button is not a direct child; the line before needs the path
  // through the panel.
  EXPECT_NE(second->Find("levelUpButton"), nullptr);
  EXPECT_NE(first->Find("closeButton"), second->Find("closeButton"));
}

TEST_F(ResourcesSceneTest, ABuilderMayRegisterTemplatesWhileItRuns) {
  // Captured by reference in a registry that outlives this test; the builder replaces its own
  // entry on its first run, so the entry left behind no longer refers to this local.
  int built = 0;
  // Replacing its own entry destroys the registered builder while it runs unless it is copied.
  Resources::RegisterTemplate("Tests/SelfReplacing", [&built](GameObject* parent) {
    std::string name = "built" + std::to_string(++built);
    Resources::RegisterTemplate("Tests/SelfReplacing", BuildTestPopup);
    // Twenty more entries give the registry reason to grow while the builder it is calling has not
    // returned yet.
    for (int i = 0; i < 20; ++i) Resources::RegisterTemplate("Tests/Other" + std::to_string(i), BuildTestPopup);
    return GameObject::Create(name, parent);
  });
  GameObject* made = Resources::Instantiate("Tests/SelfReplacing", nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "built1");
  GameObject* again = Resources::Instantiate("Tests/SelfReplacing", nullptr);
  ASSERT_NE(again, nullptr);
  // The second call goes to the replacement, so the name comes from BuildTestPopup and not from
  // the counter.
  EXPECT_EQ(again->Name(), "TestPopup");
}

// Asks for an asset in its first update and notes the frame the answer arrives in.
class AssetRequester : public Component {
 public:
  int frame = 0;
  // Stays at -1 until the callback runs, which tells "no answer yet" from any real frame number.
  int answeredInFrame = -1;
  bool loaded = false;

 protected:
  void Update() override {
    ++frame;
    if (frame != 1) return;
    // The callback holds a bare pointer to this component, so the component has to live until the
    // queue delivers the answer.
    Resources::LoadJsonAsync("LevelData", [this](std::optional<nlohmann::json> json) {
      answeredInFrame = frame;
      // A failed load arrives as an empty optional; testing it first keeps the dereference from
      // running on nothing.
      loaded = json && (*json)["levels"].size() == 3;
    });
  }
};

TEST_F(ResourcesSceneTest, AnAsyncLoadAskedForInAFrameArrivesInTheNextFrame) {
  auto* requester = GameObject::Create("Requester")->AddComponent<AssetRequester>();
  Frames(1);
  EXPECT_EQ(requester->answeredInFrame, -1);
  Frames(1);
  EXPECT_EQ(requester->answeredInFrame, 1);  // delivered before the second update ran
  EXPECT_TRUE(requester->loaded);
}

}  // namespace
