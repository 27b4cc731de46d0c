#pragma once
// The colours of what the services show on their own: the loading screen, the rewarded-video
// overlays and the reminders. The game's screens keep theirs in the interface's palette, which
// the services must not reach.
#include "platform/render/Color.h"

class ServicePalette {
 public:
  // Loading screen
  static constexpr Color StartScreenText = Color::Rgb(0x1F4D2E);

  // Built-in video player
  static constexpr Color VideoBackground = Color::Rgb(0x10241A);
  static constexpr Color VideoSponsorCard = Color::Rgb(0x2E6B45);

  // Messages over the game while a video loads or fails
  static constexpr Color VideoWaitShade{0, 0, 0, 0.72f};
  static constexpr Color VideoMessagePanel = Color::Rgba(0x1F3B2DF2);
  static constexpr Color VideoMessageHint{1, 1, 1, 0.7f};

  // The tint of a reminder's small icon
  static constexpr Color ReminderIcon{0, 0.5f, 0, 1};
};
