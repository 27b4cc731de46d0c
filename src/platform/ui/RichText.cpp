/*
 * Turns tagged text into a flat list of text, sprite and line-break spans in one forward pass.
 * Parse keeps a stack of open colours, stamps the innermost on text and sprites, and leaves
 * anything it does not recognise as literal text. PlainText runs the same parser, so both agree on
 * what counts as a tag. Sprite names come from one table shared by the whole program.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <map>

namespace {

std::map<int, std::string>& SpriteNames() {
  static std::map<int, std::string> names{{0, "icons/coin"}};
  return names;
}

// Text cut at a '<' that opened no tag is joined again here: "x<y" arrives as "x" and "<y" but
// ends as one span, so a layout splitting spans into words does not break it in the middle.
void AddText(std::vector<RichText::Span>& spans, std::string_view text, const std::optional<Color>& color) {
  if (text.empty()) return;
  if (!spans.empty() && spans.back().kind == RichText::Span::Kind::Text && spans.back().color == color) {
    spans.back().text.append(text);
    return;
  }
  spans.push_back({RichText::Span::Kind::Text, std::string(text), color, -1});
}

// The whole text must be a number that fits an int: "", "3a" and "-1" are refused, and the tag
// then stays visible as text.
std::optional<int> ParseIndex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::vector<RichText::Span> RichText::Parse(std::string_view text) {
  std::vector<Span> spans;
  std::vector<Color> colors;  // open colour tags, innermost last
  auto current = [&colors]() -> std::optional<Color> {
    if (colors.empty()) return std::nullopt;
    return colors.back();
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      spans.push_back({Span::Kind::LineBreak, {}, std::nullopt, -1});
      ++i;
      continue;
    }
    if (c == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool taken = false;
        if (tag.starts_with("color=")) {
          std::string_view value = tag.substr(6);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
          if (value.starts_with('#')) {
            if (auto color = Color::TryFromHex(value)) {
              colors.push_back(*color);
              taken = true;
            }
          }
        } else if (tag == "/color") {
          // A closing tag with no open colour is not taken and shows as text. A colour never
          // closed lasts to the end.
          if (!colors.empty()) {
            colors.pop_back();
            taken = true;
          }
        } else if (tag.starts_with("sprite=")) {
          if (auto index = ParseIndex(tag.substr(7))) {
            spans.push_back({Span::Kind::Sprite, {}, current(), *index});
            taken = true;
          }
        } else if (tag == "br" || tag == "br/" || tag == "br /") {
          spans.push_back({Span::Kind::LineBreak, {}, std::nullopt, -1});
          taken = true;
        }
        // A refused tag falls through as text. The search below starts one character later, past
        // the '<' itself, so the loop always advances.
        if (taken) {
          i = close + 1;
          continue;
        }
      }
    }
    // Plain text up to the next possible tag or line break.
    size_t next = text.find_first_of("<\n", i + 1);
    if (next == std::string_view::npos) next = text.size();
    AddText(spans, text.substr(i, next - i), current());
    i = next;
  }
  return spans;
}

std::string RichText::PlainText(std::string_view text) {
  std::string plain;
  for (const auto& span : Parse(text)) {
    if (span.kind == Span::Kind::Text) plain += span.text;
    if (span.kind == Span::Kind::LineBreak) plain += '\n';
  }
  return plain;
}

// An index without an entry gets a name made from it: 7 gives "ui/sprite7".
std::string RichText::SpriteName(int index) {
  auto& names = SpriteNames();
  auto found = names.find(index);
  return found != names.end() ? found->second : "ui/sprite" + std::to_string(index);
}

// Label looks names up while laying out, so existing layouts keep the old name until they are
// rebuilt.
void RichText::SetSpriteName(int index, std::string name) { SpriteNames()[index] = std::move(name); }
