#pragma once
// The game's colours, named for what they colour, so the look is changed in one place. The
// loading screen and the video overlays keep theirs in ServicePalette.
#include "platform/render/Color.h"

class Palette {
 public:
  // Text
  static constexpr Color BodyText{0.231f, 0.227f, 0.290f, 1};  // about #3B3A4A
  static constexpr Color PanelTitle = Color::Rgb(0x5A3E2B);
  static constexpr Color TabCaption = Color::Rgb(0x5A3E2B);
  static constexpr Color TabBarBase = Color::Rgb(0xC98B5B);  // the bar's body, carried on under a home indicator
  static constexpr Color PanelPlaceholderText = Color::Rgb(0x8A6A4A);

  // HUD
  static constexpr Color HudLevelNumber = Color::Rgb(0xFFE27A);

  // Tree shop rows
  static constexpr Color TreeRowHighlight = Color::Rgb(0xFFE27A);
  static constexpr Color TreeLevelNumber = Color::Rgb(0x31BE63);
  static constexpr Color TreeSeedText = Color::Rgb(0x8A6A4A);
  static constexpr Color TreeProductionText = Color::Rgb(0x2E8BC0);
  static constexpr Color RowButtonHeading = Color::Rgb(0xFFF1A8);

  // Board
  static constexpr Color LockedFloorPlateText = Color::Rgb(0xFFF6E0);
  static constexpr Color PlantProgressText = Color::Rgb(0xFFFFFF);
  static constexpr Color OxygenNumber = Color::Rgb(0xFFFFFF);
  static constexpr Color OxygenCriticalNumber = Color::Rgb(0xFFD23F);
  static constexpr Color OxygenNumberShadow = Color::Rgb(0x1B3A24).WithAlpha(0.75f);
};
