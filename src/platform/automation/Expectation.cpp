/*
 * Checks one value of a JSON state against an operator and an expected text. SplitPath turns the
 * path into keys and indexes, Find walks them through the state, and Evaluate compares what it
 * reached according to its JSON type. Check runs the same path parser without a state, so a
 * malformed expectation can be reported before anything is evaluated. Failures come back as text,
 * in an Outcome or a reason, rather than as exceptions.
 */
#include "platform/automation/Expectation.h"

#include <variant>
#include <vector>

#include "platform/automation/Script.h"

namespace {

// A step of a path: a key of an object or an index of an array.
using Step = std::variant<std::string, size_t>;

// Splits in one pass, with expectKey telling whether a key must come next: "trees[0].level"
// becomes "trees", 0, "level". A misplaced character breaks out of the loop early, and the test
// after it rejects the path because text is left over or a key is still owed. Since '.' and '['
// end a key, a state key containing either cannot be addressed.
bool SplitPath(const std::string& path, std::vector<Step>& steps, std::string& reason) {
  steps.clear();
  size_t i = 0;
  bool expectKey = true;
  while (i < path.size()) {
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      const std::string digits = close == std::string::npos ? "" : path.substr(i + 1, close - i - 1);
      // A missing ']' leaves digits empty and fails here too. The nine-digit limit keeps
      // std::stoul from overflowing and throwing.
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
        reason = "the path '" + path + "' has a bad index; write it as name[0]";
        return false;
      }
      steps.emplace_back(static_cast<size_t>(std::stoul(digits)));
      i = close + 1;
      expectKey = false;
      continue;
    }
    if (path[i] == '.') {
      if (expectKey) break;  // ".." or a leading '.'
      ++i;
      expectKey = true;
      // A trailing dot, as in "coins.", leaves with expectKey still true and so is rejected below.
      if (i >= path.size()) break;
      continue;
    }
    if (!expectKey) break;  // "a[0]b"
    const size_t end = path.find_first_of(".[", i);
    steps.emplace_back(path.substr(i, end == std::string::npos ? std::string::npos : end - i));
    i = end == std::string::npos ? path.size() : end;
    expectKey = false;
  }
  if (steps.empty() || expectKey || i < path.size()) {
    reason = "the path '" + path + "' is not of the form name.field[0].field";
    return false;
  }
  return true;
}

bool IsOperator(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "contains";
}

// Text is ordered by bytes, not by numeric value, so "10" < "9" holds for strings. An operator
// outside the six gives false.
template <typename T>
bool Compare(const T& actual, const std::string& op, const T& expected) {
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == "<") return actual < expected;
  if (op == "<=") return actual <= expected;
  if (op == ">") return actual > expected;
  if (op == ">=") return actual >= expected;
  return false;
}

// Limits a value quoted in a failure message to 200 bytes of JSON, so a large array or object does
// not flood it.
std::string Shown(const nlohmann::json& value) {
  const std::string text = value.dump();
  return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

// Whether one value (an element of an array) matches the expected text.
bool Matches(const nlohmann::json& value, const std::string& expected) {
  double number = 0;
  if (value.is_number()) return Script::ParseNumber(expected, number) && value.get<double>() == number;
  if (value.is_string()) return value.get<std::string>() == expected;
  if (value.is_boolean()) return expected == (value.get<bool>() ? "true" : "false");
  if (value.is_null()) return expected == "null";
  // Only arrays and objects get here. Passing false makes bad JSON come back as a discarded value
  // instead of throwing, and that counts as no match.
  const auto parsed = nlohmann::json::parse(expected, nullptr, false);
  return !parsed.is_discarded() && parsed == value;
}

Expectation::Outcome Contains(const nlohmann::json& actual, const std::string& expected) {
  bool found = false;
  if (actual.is_array()) {
    for (const auto& element : actual) found = found || Matches(element, expected);
  } else if (actual.is_string()) {
    found = actual.get<std::string>().find(expected) != std::string::npos;
  } else if (actual.is_object()) {
    // For an object only its keys are searched, not the values under them.
    found = actual.contains(expected);
  } else {
    return {false, "is " + Shown(actual) + ", which is not a list, a text or an object"};
  }
  if (found) return {true, ""};
  return {false, "is " + Shown(actual) + ", which does not contain " + expected};
}

}  // namespace

std::string Expectation::Check(const std::string& path, const std::string& op) {
  std::vector<Step> steps;
  std::string reason;
  if (!SplitPath(path, steps, reason)) return reason;
  if (!IsOperator(op)) return "'" + op + "' is not an operator; use == != < <= > >= or contains";
  return "";
}

std::optional<nlohmann::json> Expectation::Find(const nlohmann::json& state, const std::string& path) {
  std::vector<Step> steps;
  std::string reason;
  // A malformed path gives the same nullopt as an absent value; Check is what tells the two apart.
  if (!SplitPath(path, steps, reason)) return std::nullopt;
  // Walks by pointer into the caller's state, so only the final value is copied.
  const nlohmann::json* at = &state;
  for (const Step& step : steps) {
    if (const auto* index = std::get_if<size_t>(&step)) {
      if (!at->is_array() || *index >= at->size()) return std::nullopt;
      at = &(*at)[*index];
      continue;
    }
    const std::string& key = std::get<std::string>(step);
    if (at->is_object() && at->contains(key)) {
      at = &(*at)[key];
    } else if (key == "length" && (at->is_array() || at->is_object() || at->is_string())) {
      return at->is_string() ? nlohmann::json(at->get<std::string>().size()) : nlohmann::json(at->size());
    } else {
      return std::nullopt;
    }
  }
  return *at;
}

Expectation::Outcome Expectation::Evaluate(const nlohmann::json& state, const std::string& path, const std::string& op,
                                           const std::string& expected) {
  const auto found = Find(state, path);
  if (!found) return {false, "the state has no value at " + path};
  const nlohmann::json& actual = *found;
  if (op == "contains") return Contains(actual, expected);

  bool passed = false;
  if (actual.is_number()) {
    double number = 0;
    // Expected text that is not a number fails for every comparison operator, "!=" included, with
    // its own explanation.
    if (!Script::ParseNumber(expected, number))
      return {false, "is the number " + Shown(actual) + ", not comparable with '" + expected + "'"};
    passed = Compare(actual.get<double>(), op, number);
  } else if (actual.is_string()) {
    passed = Compare(actual.get<std::string>(), op, expected);
  } else if (op == "==" || op == "!=") {
    // One expression serves both operators: for true != false, Matches gives false and op == "=="
    // is false, so the two agree and the check passes.
    passed = Matches(actual, expected) == (op == "==");
  } else {
    return {false, "is " + Shown(actual) + ", which cannot be ordered with " + op};
  }
  if (passed) return {true, ""};
  return {false, "is " + Shown(actual) + ", expected " + op + " " + expected};
}
