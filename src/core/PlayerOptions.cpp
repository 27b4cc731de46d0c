/*
 * Reads and writes the player's options through Preferences, under the keys of the class. Getters
 * check what was stored and fall back to a default with a warning, while the volume setters bring
 * the value into range before storing it. Notation and reduced motion also have a live copy, in
 * StringExtension and in reducedMotion: their setters update both, and Load fills the copies from
 * the store. Until Load has run, ReducedMotion() answers false whatever is stored.
 */
#include "core/PlayerOptions.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
float StoredVolume(const char* key) {
  const float volume = Preferences::Instance().GetFloat(key, 1.0f);
  // The stored value itself is not corrected, so a stored 1.5 plays as 1 and warns again at each
  // read until a volume is set.
  if (std::isfinite(volume) && volume >= 0 && volume <= 1) return volume;
  Log::Warning("PlayerOptions: stored {} {} is not a volume; full volume is used", key, volume);
  return 1.0f;
}

// -0.2 becomes 0 and 1.7 becomes 1. Non-finite values are caught first, because fmax ignores a NaN
// and would turn it into 0, which is silence.
float Clamped(float volume) { return std::isfinite(volume) ? std::fmin(std::fmax(volume, 0.0f), 1.0f) : 1.0f; }
}  // namespace

StringExtension::Notation PlayerOptions::NumberNotation() {
  const int stored = Preferences::Instance().GetInt(NumberNotationKey, 0);
  // Engineering serves as the upper bound, so a notation added after it in the enum would be
  // refused here until this test is changed.
  if (stored >= 0 && stored <= static_cast<int>(StringExtension::Notation::Engineering))
    return static_cast<StringExtension::Notation>(stored);
  Log::Warning("PlayerOptions: stored notation {} is not one; the short form is used", stored);
  return StringExtension::Notation::Short;
}

void PlayerOptions::NumberNotation(StringExtension::Notation notation) {
  Preferences::Instance().SetInt(NumberNotationKey, static_cast<int>(notation));
  StringExtension::SetNotation(notation);
}

StringExtension::Notation PlayerOptions::NextNotation(StringExtension::Notation notation) {
  switch (notation) {
    case StringExtension::Notation::Short: return StringExtension::Notation::Scientific;
    case StringExtension::Notation::Scientific: return StringExtension::Notation::Engineering;
    // Engineering wraps round to Short, which closes the cycle. Nothing is stored here: the caller
    // passes the result to NumberNotation.
    default: return StringExtension::Notation::Short;
  }
}

const char* PlayerOptions::NotationName(StringExtension::Notation notation) {
  switch (notation) {
    case StringExtension::Notation::Scientific: return "Scientific";
    case StringExtension::Notation::Engineering: return "Engineering";
    default: return "Short";
  }
}

float PlayerOptions::MusicVolume() { return StoredVolume(MusicVolumeKey); }
void PlayerOptions::MusicVolume(float volume) { Preferences::Instance().SetFloat(MusicVolumeKey, Clamped(volume)); }
float PlayerOptions::EffectsVolume() { return StoredVolume(EffectsVolumeKey); }
void PlayerOptions::EffectsVolume(float volume) { Preferences::Instance().SetFloat(EffectsVolumeKey, Clamped(volume)); }

void PlayerOptions::ReducedMotion(bool reduced) {
  Preferences::Instance().SetInt(ReducedMotionKey, reduced ? 1 : 0);
  reducedMotion = reduced;
}

void PlayerOptions::Load() {
  StringExtension::SetNotation(NumberNotation());
  reducedMotion = Preferences::Instance().GetInt(ReducedMotionKey, 0) == 1;
}
