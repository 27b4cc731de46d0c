#pragma once
// The wheel asset ("Spin/SpinData"): the slots in wheel order, the countdown between free spins,
// how the panel turns (full circles added, seconds, easing) and what gold and card prizes pay.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "spin/SpinCurve.h"
#include "spin/SpinItem.h"

class SpinData {
 public:
  static constexpr const char* Path = "Spin/SpinData";

  // The shipped asset; a missing or unreadable one gives an empty wheel (logged).
  static SpinData Load(const std::string& path = Path);
  static SpinData FromJson(const nlohmann::json& asset);

  std::string wheelFace = "ui/wheel_6";  // the wheel's picture, its slices in wheel order
  int timeToSpin = 20;                   // seconds of the countdown between free spins
  std::vector<SpinItem> spinItem;        // the slots, in wheel order
  int circleSpin = 3;                    // full turns added to every spin
  float spinTime = 3;                    // seconds a spin takes
  SpinCurve animationCurve;              // easing of a spin on 0..1
  // A gold prize pays this share of the current level's oxygen target (index^1.75 * 500) in coins.
  double goldLevelShare = 0.5;
  // A card prize pays this many relics.
  double cardRelics = 3;
};
