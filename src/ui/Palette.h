#pragma once
// The game's colours, named for what they colour, so the look is changed in one place. The
// loading screen and the video overlays keep theirs in ServicePalette.
#include "platform/render/Color.h"
#include "platform/render/TextPair.h"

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
  static constexpr Color TreeLevelNumber = Color::Rgb(0x1F7A3A);
  static constexpr Color TreeSeedText = Color::Rgb(0x6E5236);
  static constexpr Color TreeProductionText = Color::Rgb(0x1B6791);
  static constexpr Color RowButtonHeading = Color::Rgb(0xFFF1A8);

  // Board
  static constexpr Color LockedFloorPlateText = Color::Rgb(0x3A2212);
  static constexpr Color PlantProgressText = Color::Rgb(0xFFFFFF);
  static constexpr Color OxygenNumber = Color::Rgb(0xFFFFFF);
  static constexpr Color OxygenCriticalNumber = Color::Rgb(0xFFD23F);
  static constexpr Color OxygenNumberShadow = Color::Rgb(0x1B3A24).WithAlpha(0.9f);

  // What text sits on: the lightest colour of each face, where its text goes. The art is drawn
  // from the same colours (tools/art/palette.py).
  static constexpr Color ButtonGreenFace = Color::Rgb(0x2B752B);
  static constexpr Color ButtonBlueFace = Color::Rgb(0x166BA8);
  static constexpr Color ButtonOrangeFace = Color::Rgb(0xA44F00);
  static constexpr Color ButtonRedFace = Color::Rgb(0xCB1A12);
  static constexpr Color ButtonPurpleFace = Color::Rgb(0x8142D5);
  static constexpr Color ButtonDisabledFace = Color::Rgb(0x5B6877);
  static constexpr Color TitleRibbonFace = ButtonGreenFace;
  static constexpr Color GrowthBarFace = ButtonGreenFace;
  static constexpr Color PanelFace = Color::Rgb(0xFFF6E4);
  static constexpr Color PanelRowFace = Color::Rgb(0xFFFFFF);
  static constexpr Color HudFace = Color::Rgb(0x24304F);
  static constexpr Color TabBarFace = Color::Rgb(0xE2AE7C);
  static constexpr Color LockPlateFace = Color::Rgb(0xD9A06F);  // the wood under its light band
  static constexpr Color BoardGlass = Color::Rgb(0xE8FBFF);     // the lightest of a floor's glass

  // Every text and the face it sits on; each reads at 4.5:1, large text (56 units and more, or a
  // number with its shadow) at 3:1. Captions and prices on a button read on its disabled face too.
  static constexpr TextPair TextPairs[] = {
      {"button caption on green", Color::White(), ButtonGreenFace},
      {"button caption on blue", Color::White(), ButtonBlueFace},
      {"button caption on orange", Color::White(), ButtonOrangeFace},
      {"button caption on red", Color::White(), ButtonRedFace},
      {"button caption on purple", Color::White(), ButtonPurpleFace},
      {"button caption on a disabled button", Color::White(), ButtonDisabledFace},
      {"upgrade heading on green", RowButtonHeading, ButtonGreenFace},
      {"upgrade heading on a disabled button", RowButtonHeading, ButtonDisabledFace},
      {"popup title on its ribbon", Color::White(), TitleRibbonFace, TextPair::Size::Large},
      {"growth countdown on its bar", PlantProgressText, GrowthBarFace},
      {"row text", BodyText, PanelRowFace},
      {"tree level number", TreeLevelNumber, PanelRowFace},
      {"tree generation", TreeSeedText, PanelRowFace},
      {"tree production", TreeProductionText, PanelRowFace},
      {"panel title", PanelTitle, PanelFace, TextPair::Size::Large},
      {"panel text", BodyText, PanelFace},
      {"panel placeholder", PanelPlaceholderText, PanelFace},
      {"tab caption", TabCaption, TabBarFace},
      {"HUD counter", Color::White(), HudFace},
      {"HUD level number", HudLevelNumber, HudFace},
      {"locked floor's plate", LockedFloorPlateText, LockPlateFace},
      {"production number on the glass", OxygenNumber, OxygenNumberShadow, TextPair::Size::Large, BoardGlass},
      {"critical number on the glass", OxygenCriticalNumber, OxygenNumberShadow, TextPair::Size::Large, BoardGlass},
  };
};
