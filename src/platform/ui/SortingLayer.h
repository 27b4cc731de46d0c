#pragma once
// Drawing layers of canvases, back to front.
#include <optional>
#include <string_view>

enum class SortingLayer { Default = 0, PanelPopup = 1, Popup = 2, Tutorial = 3 };

// "Default", "PanelPopup", "Popup", "Tutorial"; nullopt for another name.
inline std::optional<SortingLayer> SortingLayerFromName(std::string_view name) {
  if (name == "Default") return SortingLayer::Default;
  if (name == "PanelPopup") return SortingLayer::PanelPopup;
  if (name == "Popup") return SortingLayer::Popup;
  if (name == "Tutorial") return SortingLayer::Tutorial;
  return std::nullopt;
}
