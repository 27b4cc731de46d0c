#pragma once
// How deeply a JSON text nests its objects and arrays, counted without parsing it. Readers of
// outside or stored text refuse a text nested past Limit before handing it to the parser, whose
// dump and copy recurse once per level and would run out of stack on a worker thread.
#include <string_view>

class JsonDepth {
 public:
  // Deeper than any document of the game; far shallower than what exhausts a thread's stack.
  static constexpr int Limit = 64;

  static int Of(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (inString) {
        if (c == '\\') ++i;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        if (++depth > deepest) deepest = depth;
      } else if (c == '}' || c == ']') {
        --depth;
      }
    }
    return deepest;
  }

  static bool WithinLimit(std::string_view text) { return Of(text) <= Limit; }
};
