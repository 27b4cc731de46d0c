#pragma once
// A developer scene, "Gallery", showing every control of the UI toolkit: images (plain, sprite,
// nine-sliced, filled three ways, rotated), labels (rich text, wrapping, alignments), buttons
// (normal and disabled), a masked scroll view, a slider, a number field, a faded group, a lifted
// canvas, a looping named animation and particles. Sprites that the assets lack are drawn as
// plain rectangles.
class UiGallery {
 public:
  static constexpr const char* SceneName = "Gallery";
  // Registers the scene with the SceneManager (again after an engine reset).
  static void Register();
  // Builds the gallery into the active scene.
  static void Build();
};
