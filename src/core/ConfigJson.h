/*
 * Copies single members of a JSON object into typed variables, choosing the overload by the
 * variable's type. An absent member leaves the variable at its current value, so callers set
 * defaults beforehand. The value is assigned only after its checks pass; otherwise Fail throws
 * with the member's name.
 */
#pragma once
// Reads typed members of the configuration documents; a member of the wrong type throws
// std::invalid_argument so that a bad document changes nothing.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

class ConfigJson {
 public:
  template <class Json>
  static void Read(const Json& object, const char* name, double& value) {
    auto found = object.find(name);
    if (found == object.end()) return;
    if (!found->is_number()) Fail(name, "a number");
    value = found->template get<double>();
  }
  template <class Json>
  static void Read(const Json& object, const char* name, float& value) {
    double wide = value;
    // Starting from the current value lets an absent member pass through the double overload
    // unchanged.
    Read(object, name, wide);
    value = static_cast<float>(wide);
  }
  template <class Json>
  static void Read(const Json& object, const char* name, int32_t& value) {
    auto found = object.find(name);
    if (found == object.end()) return;
    if (!found->is_number()) Fail(name, "an integer");
    double number = found->template get<double>();
    // Whole numbers written as reals are accepted: 3.0 gives 3, while 3.5 and 2147483648 are
    // refused. The range must be checked before the cast, which is undefined for values that do
    // not fit.
    if (!(number == std::trunc(number)) || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
      Fail(name, "a 32-bit integer");
    value = static_cast<int32_t>(number);
  }
  template <class Json>
  static void Read(const Json& object, const char* name, std::optional<std::string>& value) {
    auto found = object.find(name);
    if (found == object.end()) return;
    if (found->is_null()) {
      value.reset();
      return;
    }
    if (!found->is_string()) Fail(name, "a text");
    value = found->template get<std::string>();
  }
  template <class Json>
  static void Read(const Json& object, const char* name, std::string& value) {
    // Seeded with the current text so an absent member keeps it; an explicit null becomes an empty
    // text.
    std::optional<std::string> text = value;
    Read(object, name, text);
    value = text.value_or("");
  }

 private:
  [[noreturn]] static void Fail(const char* name, const char* expected) {
    throw std::invalid_argument(std::string("member '") + name + "' is not " + expected);
  }
};
