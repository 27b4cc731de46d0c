/*
 * Checks an address, records it and, if system opening is switched on, hands it to SDL. System
 * opening starts off, so by default Open only adds to the list that Opened returns. All calls
 * share the one OpenerState.
 */
#include "platform/device/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/log/Log.h"

namespace {
struct OpenerState {
  bool systemOpening = false;
  std::vector<std::string> opened;
};

OpenerState& State() {
  static OpenerState state;
  return state;
}

// RFC 3986: a letter, then letters, digits, '+', '-' or '.', up to the colon.
bool HasScheme(const std::string& url) {
  const size_t colon = url.find(':');
  // No colon, or a colon in first place, means there is no scheme.
  if (colon == std::string::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // Something must follow the colon: "mailto:" alone is refused, "mailto:a" passes.
  return colon + 1 < url.size();
}

bool HasBlankOrControl(const std::string& url) {
  for (char c : url) {
    // As unsigned values, bytes from 0x80 up pass; where char is signed they would be negative and
    // count as controls.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7F) return true;
  }
  return false;
}
}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) { return HasScheme(url) && !HasBlankOrControl(url); }

bool UrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Warning("UrlOpener: not an address to open: \"{}\"", url);
    return false;
  }
  OpenerState& state = State();
  // Recorded before the system is asked, so an address SDL fails to open is in the list too, while
  // one refused above is not.
  state.opened.push_back(url);
  if (!state.systemOpening) {
    Log::Info("UrlOpener: {} (recorded only)", url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("UrlOpener: {} could not be opened: {}", url, SDL_GetError());
    return false;
  }
  Log::Info("UrlOpener: opened {}", url);
  return true;
}

void UrlOpener::SetSystemOpening(bool enabled) { State().systemOpening = enabled; }
bool UrlOpener::SystemOpening() { return State().systemOpening; }

const std::vector<std::string>& UrlOpener::Opened() { return State().opened; }
void UrlOpener::ResetRecord() { State().opened.clear(); }
