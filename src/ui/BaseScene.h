#pragma once
// Owns the open popups and their dark background panels. One popup at a time: a request while a
// panel exists is dropped. Popups come from templates registered under their resource path.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "session/SessionInstance.h"
#include "ui/Popup.h"

class GameObject;
class Image;

class BaseScene : public Component, public SessionInstance<BaseScene> {
 public:
  static constexpr const char* popUpSortinglayer = "Popup";
  static constexpr const char* panelSortinglayer = "PanelPopup";
  static constexpr float PanelAlpha = 200.0f / 255.0f;

  // Parent of panels and popups.
  Handle<GameObject> canvas;
  // Most recent last.
  std::vector<Handle<GameObject>> currentPopups;
  std::vector<Handle<GameObject>> currentPanels;

  // T is the popup's class. Ignored while a panel exists; onOpened gets the popup before its
  // first frame. Darkening is always on.
  template <class T>
  void OpenPopup(std::string popupName, std::function<void(T*)> onOpened, bool darkenBackground = true) {
    OpenPopupByPath(
        std::move(popupName),
        [onOpened](Popup* popup) {
          if (onOpened) onOpened(dynamic_cast<T*>(popup));
        },
        darkenBackground);
  }
  void OpenPopupByPath(std::string popupName, std::function<void(Popup*)> onOpened, bool darkenBackground = true);
  Routine OpenPopupAsync(std::string popupName, std::function<void(Popup*)> onOpened, bool darkenBackground);

  void ClosePopup();
  void FadePanel(float time);
  void CloseCurrentPopup();
  void ClearAllPopup();

  Routine FadeIn(Handle<Image> image, float time, std::function<void()> callback);
  Routine FadeOut(Handle<Image> image, float time, std::function<void()> onComplete);

  // Resource paths of the open popups, oldest first.
  std::vector<std::string> OpenPopupPaths() const;
  bool HasPanel() const { return !currentPanels.empty(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FadeTopPanel(float time);
};
