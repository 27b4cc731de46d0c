#pragma once
// A stored value and how it reads as another kind. A save written by an older build (or by
// hand) may hold a legal value of another kind than the game reads: coins as an integer, a
// level as a text. Such a value is converted when the conversion is exact; anything else reads
// as the caller's default.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

class PreferenceValue {
 public:
  using Value = std::variant<std::string, int32_t, float>;

  template <typename T>
  static T Read(const Value& value, const T& defaultValue) {
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    return Convert<T>(value).value_or(defaultValue);
  }

  template <typename T>
  static std::optional<T> Convert(const Value& value);
};

template <>
std::optional<std::string> PreferenceValue::Convert<std::string>(const Value& value);
template <>
std::optional<int32_t> PreferenceValue::Convert<int32_t>(const Value& value);
template <>
std::optional<float> PreferenceValue::Convert<float>(const Value& value);
