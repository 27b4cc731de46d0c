#pragma once
// A whole number written the plain way ("42", "-7"), all of the text and nothing else, in range
// for its type: what script words and command-line values hold.
#include <charconv>
#include <string>

class WholeNumber {
 public:
  template <class Int>
  static bool Parse(const std::string& text, Int& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && last == end;
  }
};
