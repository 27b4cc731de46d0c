#pragma once
// The player's options in the settings popup: volume sliders beside the sound and music
// switches, the reduced-motion switch, the number notation button and the preview of an
// absence ("If you leave now for N hours ..."; a tap changes N). Every option takes effect at
// once and is stored when it is set (a slider when it is let go).
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GameObject;
class Image;
class Label;
class Slider;

class SettingsOptions : public Component {
 public:
  static constexpr int PreviewHours[] = {1, 8, 24, 48};

  Handle<Slider> musicVolumeSlider;
  Handle<Slider> effectsVolumeSlider;
  Handle<Image> reducedMotionButtonImage;
  Handle<Label> notationText;
  Handle<Label> offlinePreviewText;
  int previewIndex = 1;

  // Shows the stored options.
  void Refresh();
  void OnVolumeChanged();
  void CommitVolumes();
  void ReducedMotionButtonClick();
  void NotationButtonClick();
  void OfflinePreviewClick();

  // Adds the controls to the popup `root`: the sliders into the rows named `soundRow` and
  // `musicRow`, the switch row and the notation row at `rowsTop` (rows of `rowStep`), the preview
  // line at `previewTop`.
  static SettingsOptions* Build(GameObject* root, GameObject* soundRow, GameObject* musicRow, float rowsTop,
                                float rowStep, float previewTop);
};
