/*
 * Checks when components receive their calls and when objects really go away. Probe writes its
 * calls to CallLog under a tag, while Actor runs a test's own code in the middle of a walk to
 * create, destroy or rearrange objects. AddComponent delivers Awake, and OnEnable if the object is
 * active, at once; Start and Update wait for a frame. Destroy disables at once but frees at the
 * end of the frame, so tests look at a destroyed object through a Handle, which turns null, and
 * not through the raw pointer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SceneTestSupport.h"
#include "platform/scene/SceneManager.h"

namespace {

using Calls = std::vector<std::string>;

// Runs a callback from its Update (or Start) so tests can change the scene mid-walk.
class Actor : public Component {
 public:
  // The callbacks are optional. Calling an empty std::function throws, so each is tested before
  // use.
  std::function<void(Actor&)> onUpdate;
  std::function<void(Actor&)> onStart;
  std::function<void(Actor&)> onDestroy;
  int updates = 0;

 protected:
  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update() override {
    // Counted before the callback, so onUpdate sees 1 in its first frame and an update that throws
    // is counted as well.
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class LifecycleTest : public SceneTest {};

}  // namespace

TEST_F(LifecycleTest, SceneBuildAwakesEverythingBeforeAnyStart) {
  SceneManager::Register("Level", [] {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>("a");
    GameObject* b = GameObject::Create("B", a);
    b->AddComponent<Probe>("b");
  });
  SceneManager::LoadScene("Level");
  // The load runs at once outside a frame, so this is the log before any frame. A is enabled
  // before B even exists, because the calls come from inside AddComponent.
  EXPECT_EQ(CallLog(), (Calls{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  Frames(2);
  // Both Starts come before the first Update, so an Update may rely on every component of the
  // scene having started.
  EXPECT_EQ(CallLog(), (Calls{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update",
                              "b:Update", "a:Update", "b:Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsInTheNextFrame) {
  GameObject* spawner = GameObject::Create("Spawner");
  auto* actor = spawner->AddComponent<Actor>();
  actor->onUpdate = [](Actor& self) {
    // The counter limits this to one object; otherwise each frame would spawn another.
    if (self.updates == 1) GameObject::Create("Spawned")->AddComponent<Probe>("late");
  };
  Frames(1);
  // The frame's Start pass is over by the time Update spawns the object, so only the calls made by
  // AddComponent are there.
  EXPECT_EQ(CallLog(), (Calls{"late:Awake", "late:OnEnable"}));
  Frames(1);
  EXPECT_EQ(CallLog(), (Calls{"late:Awake", "late:OnEnable", "late:Start", "late:Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringStartWaitsForTheNextFrame) {
  auto* actor = GameObject::Create("Maker")->AddComponent<Actor>();
  // Here the Start pass itself is under way, and the component it gains must still wait, or
  // components that add others in Start could prolong one frame without limit.
  actor->onStart = [](Actor& self) { self.Owner().AddComponent<Probe>("made"); };
  Frames(1);
  EXPECT_EQ(CallsOf("made"), (Calls{"Awake", "OnEnable"}));
  Frames(1);
  EXPECT_EQ(CallsOf("made"), (Calls{"Awake", "OnEnable", "Start", "Update"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  // The child's component is added before the parent's although the parent object is older, so the
  // expected order follows the creation of components and not the hierarchy.
  child->AddComponent<Probe>("first");
  parent->AddComponent<Probe>("second");
  GameObject::Create("Other")->AddComponent<Probe>("third");
  Frames(1);
  CallLog().clear();
  Frames(1);
  EXPECT_EQ(CallLog(), (Calls{"first:Update", "second:Update", "third:Update"}));
}

TEST_F(LifecycleTest, InactiveComponentStartsWhenItFirstBecomesActive) {
  GameObject* object = GameObject::Create("Sleeper");
  // Switched off before the component is added, which is why Awake comes without OnEnable.
  object->SetActive(false);
  object->AddComponent<Probe>("s");
  Frames(2);
  // Two whole frames pass without a Start: it is put off while the object is inactive, not lost.
  EXPECT_EQ(CallsOf("s"), (Calls{"Awake"}));
  object->SetActive(true);
  Frames(1);
  EXPECT_EQ(CallsOf("s"), (Calls{"Awake", "OnEnable", "Start", "Update"}));
}

TEST_F(LifecycleTest, EnableAndDisableFollowHierarchyActivity) {
  struct Step {
    const char* what;
    std::function<void(GameObject&, GameObject&, Probe&)> change;
    Calls expected;
  };
  // The steps build on each other, so their order matters. A component counts as active only if
  // its own flag, its object and every parent are on, and it is called only when that combined
  // state changes. Reactivating the parent in the third step gives no call because the child was
  // switched off in the second.
  const Step steps[] = {
      {"deactivate parent", [](GameObject& p, GameObject&, Probe&) { p.SetActive(false); }, {"OnDisable"}},
      {"deactivate child under inactive parent", [](GameObject&, GameObject& c, Probe&) { c.SetActive(false); }, {}},
      {"reactivate parent, child still off", [](GameObject& p, GameObject&, Probe&) { p.SetActive(true); }, {}},
      {"reactivate child", [](GameObject&, GameObject& c, Probe&) { c.SetActive(true); }, {"OnEnable"}},
      {"same state again", [](GameObject&, GameObject& c, Probe&) { c.SetActive(true); }, {}},
      {"disable component", [](GameObject&, GameObject&, Probe& p) { p.SetEnabled(false); }, {"OnDisable"}},
      {"deactivate while disabled", [](GameObject& p, GameObject&, Probe&) { p.SetActive(false); }, {}},
      {"activate while disabled", [](GameObject& p, GameObject&, Probe&) { p.SetActive(true); }, {}},
      {"enable component", [](GameObject&, GameObject&, Probe& p) { p.SetEnabled(true); }, {"OnEnable"}},
  };
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  Probe* probe = child->AddComponent<Probe>("c");
  for (const Step& step : steps) {
    // Keeps only this step's calls, so an empty list really means that the change caused none.
    CallLog().clear();
    step.change(*parent, *child, *probe);
    EXPECT_EQ(CallsOf("c"), step.expected) << step.what;
  }
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  GameObject* object = GameObject::Create("Moved");
  object->AddComponent<Probe>("m");
  CallLog().clear();
  // The object's own flag is untouched; the inactive parent alone disables it, and so moving it
  // back to the top level enables it again.
  object->SetParent(hidden);
  EXPECT_EQ(CallsOf("m"), (Calls{"OnDisable"}));
  object->SetParent(nullptr);
  EXPECT_EQ(CallsOf("m"), (Calls{"OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* doomed = GameObject::Create("Doomed");
  GameObject* child = GameObject::Create("Kid", doomed);
  child->AddComponent<Probe>("kid");
  // Taken while the objects are alive, because after the second frame the raw pointers may not be
  // followed any more.
  Handle<GameObject> doomedHandle(doomed), childHandle(child);
  Handle<Probe> probeHandle(child->GetComponent<Probe>());
  auto* killer = GameObject::Create("Killer")->AddComponent<Actor>();
  killer->onUpdate = [doomed](Actor& self) {
    if (self.updates != 2) return;
    GameObject::Destroy(doomed);
    // The raw pointer may still be used here: Destroy has only marked the object, and its memory
    // stays until the end of the frame.
    EXPECT_TRUE(doomed->IsDestroying());
    EXPECT_FALSE(doomed->ActiveInHierarchy());
    // OnDisable is delivered inside the Destroy call, before it returns; OnDestroy is left for the
    // end of the frame.
    EXPECT_EQ(CallsOf("kid").back(), "OnDisable");
  };
  Frames(1);
  CallLog().clear();
  Frames(1);
  // The kid's component is older than the killer, so it had its Update in this frame before it was
  // destroyed.
  EXPECT_EQ(CallsOf("kid"), (Calls{"Update", "OnDisable", "OnDestroy"}));
  EXPECT_FALSE(doomedHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(probeHandle);
  EXPECT_EQ(SceneManager::Roots().size(), 1u);
}

TEST_F(LifecycleTest, SiblingDestroyedDuringUpdateGetsNoFurtherUpdate) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  auto* killer = first->AddComponent<Actor>();
  auto* victim = second->AddComponent<Actor>();
  Handle<Actor> victimHandle(victim);
  killer->onUpdate = [second](Actor& self) {
    if (self.updates == 2) GameObject::Destroy(second);
  };
  Frames(1);
  // Reading the raw pointer is allowed only here, as the second frame destroys the object;
  // afterwards the handle answers.
  EXPECT_EQ(victim->updates, 1);
  Frames(1);
  EXPECT_FALSE(victimHandle);
  Frames(1);
  EXPECT_EQ(killer->updates, 3);
}

TEST_F(LifecycleTest, DestroyingTheWalkedListDuringUpdateIsSafe) {
  // Every actor destroys every object, itself included, immediately and deferred.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 5; ++i) objects.push_back(GameObject::Create("O" + std::to_string(i)));
  std::vector<Handle<GameObject>> handles(objects.begin(), objects.end());
  int updates = 0;
  for (GameObject* object : objects) {
    auto* actor = object->AddComponent<Actor>();
    actor->onUpdate = [&objects, &updates](Actor&) {
      ++updates;
      // The first actor marks all five objects, its own included, and the walk skips marked ones.
      // The other four never run, which leaves the count at 1.
      for (GameObject* o : objects) GameObject::Destroy(o);
      // Adds to the list of components while it is being walked. The new actor has no callback, so
      // the next frame adds nothing more.
      GameObject::Create("Spawned")->AddComponent<Actor>();
    };
  }
  Frames(1);
  EXPECT_EQ(updates, 1);
  for (auto& handle : handles) EXPECT_FALSE(handle);
  EXPECT_EQ(SceneManager::Roots().size(), 1u);  // only what the one Update created
  // Walks the list once more after its entries were removed, which would bring out a leftover
  // pointer to a freed actor.
  Frames(1);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyOthersInTheSameEndOfFrame) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Probe>("b");
  auto* actor = a->AddComponent<Actor>();
  // Runs while the end-of-frame destruction is already at work, so that pass must also take
  // objects marked during it; B has to be gone after this one frame.
  actor->onDestroy = [b](Actor&) { GameObject::Destroy(b); };
  Handle<GameObject> bHandle(b);
  GameObject::Destroy(a);
  Frames(1);
  EXPECT_FALSE(bHandle);
  EXPECT_EQ(CallsOf("b").back(), "OnDestroy");
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
  GameObject* object = GameObject::Create("Holder");
  Probe* doomed = object->AddComponent<Probe>("doomed");
  object->AddComponent<Probe>("kept");
  Handle<Probe> handle(doomed);
  Frames(1);
  Component::Destroy(doomed);
  EXPECT_FALSE(doomed->Enabled() && doomed->IsActiveAndEnabled());
  // The doomed probe was added first and is still attached, so the lookup has to pass over
  // components that are being destroyed.
  EXPECT_EQ(object->GetComponent<Probe>()->tag, "kept");
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(object->ComponentCount(), 1u);
  // Only one Update although two frames ran: the second frame skips the component and frees it at
  // its end.
  EXPECT_EQ(CallsOf("doomed"), (Calls{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, HandleStaysNullAfterItsSlotIsReused) {
  GameObject* first = GameObject::Create("First");
  Handle<GameObject> stale(first);
  // Read before the object is destroyed, since the pointer is of no use afterwards.
  const uint32_t slot = first->SlotIndex();
  GameObject::DestroyImmediate(first);
  GameObject* reuser = nullptr;
  // The freed slot need not be the next one handed out, so a few objects are created until one
  // lands in it.
  for (int i = 0; i < 4 && (!reuser || reuser->SlotIndex() != slot); ++i) reuser = GameObject::Create("Reuser");
  // Without a reused slot the checks that follow would prove nothing about stale handles.
  ASSERT_EQ(reuser->SlotIndex(), slot);
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale.Get(), nullptr);
  // Both handles name the same slot, yet only the new one resolves, so a handle must hold more
  // than the slot's index.
  EXPECT_EQ(Handle<GameObject>(reuser).Get(), reuser);
}

TEST_F(LifecycleTest, PauseGoesToEveryLiveComponentOnlyOnChange) {
  GameObject::Create("A")->AddComponent<Probe>("a");
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<Probe>("off");
  off->SetActive(false);
  CallLog().clear();
  Engine::Instance().SetPaused(true);
  Engine::Instance().SetPaused(true);
  Engine::Instance().SetPaused(false);
  // The repeated SetPaused(true) leaves no mark. Inactive objects hear of pause and resume too,
  // unlike Start and Update.
  EXPECT_EQ(CallLog(), (Calls{"a:Pause", "off:Pause", "a:Resume", "off:Resume"}));
}

TEST_F(LifecycleTest, ShutdownQuitsEveryoneThenDestroysEverything) {
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Probe>("keeper");
  keeper->DontDestroyOnLoad();
  GameObject::Create("Plain")->AddComponent<Probe>("plain");
  CallLog().clear();
  Engine::Instance().Shutdown();
  // Every component hears Quit before the first one is destroyed, so a Quit handler can still
  // reach the others. DontDestroyOnLoad protects from scene loads only, not from shutdown.
  EXPECT_EQ(CallLog(), (Calls{"keeper:Quit", "plain:Quit", "keeper:OnDisable", "keeper:OnDestroy", "plain:OnDisable",
                              "plain:OnDestroy"}));
  EXPECT_TRUE(SceneManager::Roots().empty());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsContained) {
  auto* thrower = GameObject::Create("Thrower")->AddComponent<Actor>();
  thrower->onUpdate = [](Actor&) { throw std::runtime_error("update broke"); };
  GameObject::Create("Next")->AddComponent<Probe>("next");
  Frames(2);
  // The count of 2 shows that a component that threw is called again in the next frame and not
  // dropped.
  EXPECT_EQ(thrower->updates, 2);
  EXPECT_EQ(CallsOf("next").back(), "Update");
  // The exception must not leave the engine marked as being in a frame, because scene loads depend
  // on that state.
  EXPECT_FALSE(Engine::Instance().InFrame());
}

TEST_F(LifecycleTest, DisabledComponentStartsOnceWhenEnabled) {
  GameObject* object = GameObject::Create("Holder");
  Probe* probe = object->AddComponent<Probe>("p");
  // Disabled before any frame has run, so the two frames that follow must not start it.
  probe->SetEnabled(false);
  Frames(2);
  probe->SetEnabled(true);
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  Frames(2);
  // Enabling twice still leads to a single Start, given in the third frame; the two Updates belong
  // to the third and fourth.
  EXPECT_EQ(CallsOf("p"), (Calls{"Awake", "OnEnable", "OnDisable", "OnEnable", "OnDisable", "OnEnable", "Start",
                                 "Update", "Update"}));
}

TEST_F(LifecycleTest, SiblingComponentsStayReachableDuringOnDestroy) {
  GameObject* object = GameObject::Create("Holder");
  object->AddComponent<Probe>("sibling");
  // Added after the probe, so the probe must remain reachable even if its own OnDestroy has
  // already run.
  auto* actor = object->AddComponent<Actor>();
  bool found = false;
  actor->onDestroy = [&found](Actor& self) { found = self.Owner().GetComponent<Probe>() != nullptr; };
  GameObject::Destroy(object);
  Frames(1);
  EXPECT_TRUE(found);
}

namespace {

// Changes its parent's children from OnDisable: removes a sibling at once and adds a new child.
class Rearranger : public Component {
 public:
  // Set by the test once the sibling exists, since this component is created first.
  GameObject* sibling = nullptr;

 protected:
  void OnDisable() override {
    CallLog().push_back("rearrange:OnDisable");
    // Takes an entry out of the child list that the parent's deactivation is walking; the field is
    // emptied first so that it does not keep a pointer to a freed object.
    GameObject::DestroyImmediate(std::exchange(sibling, nullptr));
    // The parent is already inactive, so the new child gets Awake but no OnEnable.
    GameObject::Create("Added", Owner().Parent())->AddComponent<Probe>("added");
  }
};

}  // namespace

TEST_F(LifecycleTest, ChildrenChangedDuringADeactivationWalk) {
  GameObject* parent = GameObject::Create("Parent");
  auto* rearranger = GameObject::Create("First", parent)->AddComponent<Rearranger>();
  GameObject* sibling = GameObject::Create("Second", parent);
  sibling->AddComponent<Probe>("second");
  GameObject::Create("Third", parent)->AddComponent<Probe>("third");
  rearranger->sibling = sibling;
  CallLog().clear();
  parent->SetActive(false);
  // "second" is disabled and destroyed by its sibling, not by the walk. The walk must then still
  // reach "third" and must not send "added" an OnDisable, since it was never enabled.
  EXPECT_EQ(CallLog(),
            (Calls{"rearrange:OnDisable", "second:OnDisable", "second:OnDestroy", "added:Awake", "third:OnDisable"}));
  // First, Third and Added: three children, less one removed, plus one created.
  EXPECT_EQ(parent->ChildCount(), 3u);
  CallLog().clear();
  parent->SetActive(true);
  // The first child has no mark because Rearranger logs only OnDisable; the others follow in child
  // order, with the late one last.
  EXPECT_EQ(CallLog(), (Calls{"third:OnEnable", "added:OnEnable"}));
}

namespace {

// A second instance of a single-instance service removes its whole object while being added.
class SelfRemover : public Component {
 protected:
  // Frees the object and this component while AddComponent is still running, so AddComponent has
  // to notice before it goes on to OnEnable.
  void Awake() override { GameObject::DestroyImmediate(&Owner()); }
  void OnEnable() override { CallLog().push_back("remover:OnEnable"); }
};

}  // namespace

TEST_F(LifecycleTest, ObjectMayDestroyItselfFromAwake) {
  GameObject* object = GameObject::Create("Duplicate");
  Handle<GameObject> handle(object);
  // The returned pointer is left unused, because the component is already gone when the call
  // returns.
  object->AddComponent<SelfRemover>();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(CallLog().empty());
  // Gives the Start and Update passes a chance to run, which must hold no trace of the removed
  // component.
  Frames(2);
  EXPECT_TRUE(SceneManager::Roots().empty());
}
