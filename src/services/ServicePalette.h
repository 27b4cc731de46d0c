#pragma once
// The colours of what the services show on their own: the loading screen, the rewarded-video
// overlays and the reminders. The game's screens keep theirs in the interface's palette, which
// the services must not reach.
#include "platform/render/Color.h"
#include "platform/render/TextPair.h"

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

  // What the services' text sits on
  static constexpr Color StartSkyLightest = Color::Rgb(0xD4F1FC);  // the loading screen's sky, both ends
  static constexpr Color StartSkyDeepest = Color::Rgb(0x6EC3F0);

  // Every text and the face it sits on; each reads at 4.5:1, large text at 3:1.
  static constexpr TextPair TextPairs[] = {
      {"loading text on the sky's light end", StartScreenText, StartSkyLightest},
      {"loading text on the sky's deep end", StartScreenText, StartSkyDeepest},
      {"video message", Color::White(), VideoMessagePanel, TextPair::Size::Normal, Color::Black()},
      {"video message's hint", VideoMessageHint, VideoMessagePanel, TextPair::Size::Normal, Color::Black()},
  };
};
