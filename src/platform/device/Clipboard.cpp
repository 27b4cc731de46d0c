/*
 * Passes clipboard text to SDL when its video system is running and otherwise uses a string kept
 * in the process.
 */
#include "platform/device/Clipboard.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace {
std::string& Kept() {
  static std::string text;
  return text;
}
bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

bool Clipboard::SetText(const std::string& text) {
  // Kept in both cases, so Text still has the last text set here if video is not running later.
  Kept() = text;
  if (!HasVideo()) return true;
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Error("Clipboard: cannot set the text: {}", SDL_GetError());
  return false;
}

std::string Clipboard::Text() {
  if (!HasVideo()) return Kept();
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  // SDL allocates the returned text, so it is copied first and then released with SDL_free.
  SDL_free(text);
  return copy;
}
