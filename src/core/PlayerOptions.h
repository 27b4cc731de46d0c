#pragma once
// The player's options of the settings popup, stored the moment they change: how numbers are
// shown, the music and effects volumes, and reduced motion. A stored value out of range counts as
// the default.
#include <string>

#include "core/StringExtension.h"

class PlayerOptions {
 public:
  static constexpr const char* NumberNotationKey = "NumberNotation";
  static constexpr const char* MusicVolumeKey = "MusicVolume";
  static constexpr const char* EffectsVolumeKey = "EffectsVolume";
  static constexpr const char* ReducedMotionKey = "ReducedMotion";

  static StringExtension::Notation NumberNotation();
  // Stores the notation and shows every amount in it from now on.
  static void NumberNotation(StringExtension::Notation notation);
  static StringExtension::Notation NextNotation(StringExtension::Notation notation);
  static const char* NotationName(StringExtension::Notation notation);

  static float MusicVolume();
  static void MusicVolume(float volume);
  static float EffectsVolume();
  static void EffectsVolume(float volume);

  static bool ReducedMotion() { return reducedMotion; }
  static void ReducedMotion(bool reduced);

  // Reads the stored options into the places that show them (at the start of a game).
  static void Load();

 private:
  static inline bool reducedMotion = false;
};
