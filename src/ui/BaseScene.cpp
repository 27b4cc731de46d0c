/*
 * Opens popups over a dimming panel and takes them away again, with separate stacks for panels and
 * popups. A request passes the panel check, waits a frame, then puts up the panel, creates the
 * popup and runs the caller's callback, in that order. Closing takes the panel off its stack at
 * once and leaves a routine to fade and destroy it. The panel stack is what blocks new requests;
 * the popup stack feeds the list of open paths.
 */
#include "ui/BaseScene.h"

#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"

namespace {
constexpr float PanelFadeSeconds = 0.2f;

// The stack must not be empty, so callers check first: back() on an empty vector is undefined.
Handle<GameObject> PopTop(std::vector<Handle<GameObject>>& stack) {
  Handle<GameObject> top = stack.back();
  stack.pop_back();
  return top;
}
}  // namespace

void BaseScene::Awake() {
  BindInstance(this);
  StateDump::Register("popups", [] {
    return Instance() ? nlohmann::json(Instance()->OpenPopupPaths()) : nlohmann::json::array();
  });
}

void BaseScene::OnDestroy() {
  // A scene that is no longer the bound instance leaves the binding and the dump entry to the one
  // that is.
  if (Instance() != this) return;
  UnbindInstance(this);
  StateDump::Unregister("popups");
}

void BaseScene::OpenPopupByPath(std::string popupName, std::function<void(Popup*)> onOpened, bool darkenBackground) {
  if (!currentPanels.empty()) return;
  StartRoutine(OpenPopupAsync(std::move(popupName), std::move(onOpened), darkenBackground));
}

// The arguments are taken by value because the routine goes on after its caller has returned.
Routine BaseScene::OpenPopupAsync(std::string popupName, std::function<void(Popup*)> onOpened,
                                  bool /*darkenBackground*/) {
  // Templates are built from code; the load still completes in a later frame, as a load from
  // storage would, so that requests of one frame all pass the panel check.
  co_await NextFrame();
  GameObject* parent = canvas.Get() ? canvas.Get() : &Owner();
  // Checked before the panel is made, since a panel left without a popup would block later
  // requests.
  if (!Resources::HasTemplate(popupName)) {
    Log::Error("No popup template at {}", popupName);
    co_return;
  }

  GameObject* panel = GameObject::Create("Panel", parent);
  panel->Transform().Stretch();
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->SetColor(Color::Black().WithAlpha(0));
  // Its own raycaster and sorting canvas: the panel swallows touches meant for what is behind.
  panel->AddComponent<GraphicRaycaster>();
  panel->AddComponent<Canvas>()->SetSorting(SortingLayer::PanelPopup);
  currentPanels.emplace_back(panel);
  StartRoutine(FadeIn(panelImage, PanelFadeSeconds, nullptr));

  GameObject* object = Resources::Instantiate(popupName, parent);
  if (!object) co_return;
  object->SetParent(parent, false);
  if (!object->GetComponent<GraphicRaycaster>()) object->AddComponent<GraphicRaycaster>();
  if (!object->GetComponent<Canvas>()) object->AddComponent<Canvas>();
  object->GetComponent<Canvas>()->SetSorting(SortingLayer::Popup);
  auto* popup = object->GetComponent<Popup>();
  if (popup) {
    popup->parentScene = this;
    popup->resourcePath = popupName;
    if (popup->GrowsWhenOpened()) object->Transform().SetLocalScale({0, 0});
  } else {
    Log::Error("Template {} has no popup", popupName);
  }
  // Runs before the popup joins currentPopups, so OpenPopupPaths does not list it yet; the pointer
  // is null when the template has no popup.
  if (onOpened) onOpened(popup);
  currentPopups.emplace_back(object);
}

void BaseScene::FadeTopPanel(float time) {
  // Popped before the fade, so a new popup can be requested while the old panel is still fading.
  Handle<GameObject> panel = PopTop(currentPanels);
  GameObject* object = panel.Get();
  if (!object) return;
  auto* image = object->GetComponent<Image>();
  StartRoutine(FadeOut(image, time, [panel] {
    if (auto* o = panel.Get()) GameObject::Destroy(o);
  }));
}

void BaseScene::ClosePopup() {
  if (currentPopups.empty()) return;
  // Only the entry goes; the popup's object is not destroyed here.
  currentPopups.pop_back();
  if (!currentPanels.empty()) FadeTopPanel(PanelFadeSeconds);
}

void BaseScene::FadePanel(float time) {
  if (!currentPanels.empty()) FadeTopPanel(time);
}

void BaseScene::CloseCurrentPopup() {
  if (!currentPanels.empty()) FadeTopPanel(PanelFadeSeconds);
  if (currentPopups.empty()) return;
  GameObject* top = currentPopups.back().Get();
  Popup* popup = top ? top->GetComponent<Popup>() : nullptr;
  // A popup is told to close and its entry is not popped here; an entry without one, or whose
  // object is gone, is dropped directly.
  if (popup) {
    popup->Close();
  } else {
    currentPopups.pop_back();
  }
}

void BaseScene::ClearAllPopup() {
  for (auto& panel : currentPanels)
    if (auto* o = panel.Get()) GameObject::Destroy(o);
  for (auto& popup : currentPopups)
    if (auto* o = popup.Get()) GameObject::Destroy(o);
  currentPanels.clear();
  currentPopups.clear();
}

Routine BaseScene::FadeIn(Handle<Image> image, float time, std::function<void()> callback) {
  float elapsed = 0;
  while (elapsed < time) {
    if (!image) co_return;
    // With a time of 0.2 seconds, the opacity after 0.1 is about 0.39, half of 200/255.
    image->SetAlpha(PanelAlpha * (elapsed / time));
    co_await NextFrame();
    elapsed += Time::DeltaTime();
  }
  if (!image) co_return;
  image->SetAlpha(PanelAlpha);
  if (callback) callback();
}

Routine BaseScene::FadeOut(Handle<Image> image, float time, std::function<void()> onComplete) {
  const float start = image ? image->GetColor().a : 0.0f;
  float t = 0;
  while (t < 1) {
    if (image) image->SetAlpha(start + (0.0f - start) * t);
    co_await NextFrame();
    // A time of zero or less ends the fade after one frame and avoids the division.
    t += time > 0 ? Time::DeltaTime() / time : 1.0f;
  }
  // Runs even if the image is gone, unlike the callback of FadeIn.
  if (onComplete) onComplete();
}

std::vector<std::string> BaseScene::OpenPopupPaths() const {
  std::vector<std::string> paths;
  for (const auto& entry : currentPopups) {
    GameObject* object = entry.Get();
    if (!object) continue;
    auto* popup = object->GetComponent<Popup>();
    paths.push_back(popup ? popup->resourcePath : object->Name());
  }
  return paths;
}
