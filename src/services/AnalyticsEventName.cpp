/*
 * Builds analytics event names by putting numbers and cleaned-up names into templates with {0} and
 * {1} placeholders. Each event method prepares its values and hands them to Format, which returns
 * a template without placeholders unchanged.
 */
#include "services/AnalyticsEventName.h"

#include <spdlog/fmt/fmt.h>

namespace {
// The search resumes after the inserted text, so a value that contains the token cannot loop
// forever. The token must not be empty.
std::string ReplaceAll(std::string text, const std::string& token, const std::string& value) {
  for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}
}  // namespace

std::string AnalyticsEventName::Format(const std::string& text, const std::string& first) {
  return ReplaceAll(text, "{0}", first);
}

std::string AnalyticsEventName::Format(const std::string& text, const std::string& first, const std::string& second) {
  // {1} is filled in the result of the first pass, so `first` must not itself contain "{1}".
  return ReplaceAll(ReplaceAll(text, "{0}", first), "{1}", second);
}

// Pads with zeros to four characters: 7 gives "0007", while 12345 stays whole.
std::string AnalyticsEventName::D4(int number) { return fmt::format("{:04d}", number); }

// Replaces character by character, so the length is kept: "a-b. c" becomes "a_b__c".
std::string AnalyticsEventName::NameCode(const std::string& name) {
  std::string code = name;
  for (char& c : code)
    if (c == '-' || c == '.' || c == ' ') c = '_';
  return code;
}

std::string AnalyticsEventName::UnlockLevel(int level) { return Format(UNLOCK_LEVEL_KEY, D4(level)); }

std::string AnalyticsEventName::Plant(int seed, const std::string& treeName) {
  return Format(PLANT_KEY, std::to_string(seed), NameCode(treeName));
}

// The index counts from zero and the event from one: floor 0 is sent as "0001".
std::string AnalyticsEventName::OpenBoard(int floorIndex) { return Format(OPEN_BOARD_KEY, D4(floorIndex + 1)); }

std::string AnalyticsEventName::UpdateBooster(const std::string& boosterCode) {
  return Format(UPDATE_BOOSTER_KEY, boosterCode);
}

std::string AnalyticsEventName::UpdateBoosters(const std::string& boosterCode, int level) {
  return Format(UPDATE_BOOSTERS_KEY, boosterCode, std::to_string(level));
}

std::string AnalyticsEventName::UpdateArtifact(const std::string& artifactCode) {
  return Format(UPDATE_ARTIFACT_KEY, artifactCode);
}

std::string AnalyticsEventName::UpdateArtifacts(const std::string& artifactCode, int level) {
  return Format(UPDATE_ARTIFACTS_KEY, artifactCode, std::to_string(level));
}

std::string AnalyticsEventName::SellTree(const std::string& treeName) { return Format(SELLTREE, NameCode(treeName)); }
