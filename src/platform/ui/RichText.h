#pragma once
// The rich-text subset of labels: <color=#RRGGBB> (or #RRGGBBAA) ... </color>, <sprite=N> (the
// inline icon N; 0 is the coin), line breaks ('\n' or <br>). Colours nest. Anything else that
// looks like a tag - an unknown tag, a bad colour, a </color> with nothing open - shows literally.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

class RichText {
 public:
  struct Span {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;            // Text only
    std::optional<Color> color;  // Text and Sprite: the open colour tag, if any
    int sprite = -1;             // Sprite only
    bool operator==(const Span&) const = default;
  };

  // Spans in reading order; neighbouring text of one colour is one span.
  static std::vector<Span> Parse(std::string_view text);
  // The text with every tag taken out and sprites as nothing (for measuring and state dumps).
  static std::string PlainText(std::string_view text);

  // Sprite names of the inline icons by index (art path under assets/art).
  static std::string SpriteName(int index);
  static void SetSpriteName(int index, std::string name);
};
