#pragma once
// `expect PATH OP VALUE` of the scripts: PATH picks a value of the state dump ("coins",
// "level.index", "trees[0].level", "popups.length"), OP is one of == != < <= > >= contains.
// Numbers compare as doubles, text as text, true/false and null as themselves; arrays and
// objects compare with == and != against a JSON value. `contains` finds an element of an array,
// a piece of a text or a key of an object.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Expectation {
 public:
  struct Outcome {
    bool passed = false;
    std::string explanation;  // when failed: what was found and what was expected
  };

  // "" when the path and operator are well formed, else the reason.
  static std::string Check(const std::string& path, const std::string& op);
  // The value at `path`, or nullopt when the state has none there.
  static std::optional<nlohmann::json> Find(const nlohmann::json& state, const std::string& path);
  static Outcome Evaluate(const nlohmann::json& state, const std::string& path, const std::string& op,
                          const std::string& expected);
};
