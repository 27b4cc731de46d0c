/*
 * Converts a stored value to another kind, or gives nullopt so that Read falls back to the
 * caller's default; texts go through ParseWhole, which must use up the whole trimmed text.
 */
#include "platform/prefs/PreferenceValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

std::string_view Trimmed(const std::string& text) {
  std::string_view view(text);
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  // std::from_chars takes no leading plus, so "+5" is handed on as "5"; a lone "+" stays and fails
  // to parse.
  if (view.size() > 1 && view.front() == '+') view.remove_prefix(1);
  return view;
}

template <typename Number>
std::optional<Number> ParseWhole(const std::string& text) {
  std::string_view view = Trimmed(text);
  Number number{};
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), number);
  // Stopping short counts as failure: "12a" parses 12 but ends at the 'a'. An empty text and a
  // number out of range fail through `error`.
  if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
  return number;
}

}  // namespace

template <>
std::optional<std::string> PreferenceValue::Convert<std::string>(const Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
  if (const auto* number = std::get_if<float>(&value)) {
    char text[32];
    // Without a precision this writes the shortest text that reads back as the same float, such as
    // "0.1".
    auto [end, error] = std::to_chars(text, text + sizeof text, *number);
    if (error != std::errc()) return std::nullopt;
    return std::string(text, end);
  }
  return std::get<std::string>(value);
}

template <>
std::optional<int32_t> PreferenceValue::Convert<int32_t>(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return ParseWhole<int32_t>(*text);
  if (const auto* number = std::get_if<float>(&value)) {
    // Only a whole number that an int holds converts: 3.0 reads as 3, 3.5 does not read.
    if (!std::isfinite(*number) || *number != std::trunc(*number)) return std::nullopt;
    // The upper bound is excluded because 2147483647 has no exact float; the largest float below
    // 2147483648 is 2147483520, which fits.
    if (*number < -2147483648.0f || *number >= 2147483648.0f) return std::nullopt;
    return static_cast<int32_t>(*number);
  }
  return std::get<int32_t>(value);
}

template <>
std::optional<float> PreferenceValue::Convert<float>(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    auto number = ParseWhole<float>(*text);
    // std::from_chars also reads "inf" and "nan"; these are refused.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
  }
  if (const auto* number = std::get_if<int32_t>(&value)) return static_cast<float>(*number);
  return std::get<float>(value);
}
