/*
 * Keeps the installed player as a bare pointer, null until set and never deleted here.
 */
#include "platform/ads/VideoPlayer.h"

namespace {
VideoPlayer*& Slot() {
  static VideoPlayer* player = nullptr;
  return player;
}
}  // namespace

VideoPlayer* VideoPlayer::Current() { return Slot(); }

void VideoPlayer::SetCurrent(VideoPlayer* player) { Slot() = player; }
