/*
 * Turns a finished run's result into text: a CSV table, a summary, two line plots and a bar chart.
 * Each builder reads only the result it is given and returns a string, so they can be called in
 * any order. WriteAll calls all five and is the one place that touches the disk. The summary's
 * closing figures and the spending chart rest on the last sample, which must therefore be the
 * state at the end of the run.
 */
#include "sim/BalanceReport.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "sim/BalanceWorld.h"
#include "sim/SvgBarChart.h"
#include "sim/SvgPlot.h"

namespace {

// This order sets the order of the CSV's spending columns, the summary's lines and the chart's
// bars, so the CSV header and rows cannot drift apart.
const std::vector<std::string>& SpendingKinds() {
  static const std::vector<std::string> kinds = {BalanceWorld::TreeLevels, BalanceWorld::Plantings,
                                                 BalanceWorld::Floors, BalanceWorld::Boosters, BalanceWorld::Artifacts};
  return kinds;
}

// Works on its own copy, so the names in the result stay as they are: "Gold Rain" becomes
// "Gold_Rain" in the header. A comma left in a name would split its column in two.
std::string Column(std::string name) {
  for (char& c : name)
    if (c == ' ' || c == ',') c = '_';
  return name;
}

// Numbers in the summary: the shortest text that reads back the same to six digits.
std::string Figure(double value) { return fmt::format("{:.6g}", value); }

std::string Title(const BalanceRun::Result& result, const std::string& what) {
  return fmt::format("{}: {} player, price factor {}, {} days", what, result.strategy, Figure(result.priceFactor),
                     Figure(result.settings.days));
}

}  // namespace

std::string BalanceReport::Duration(double seconds) {
  // Negative time counts as zero. Rounding comes before the split, so 59.6 seconds carries over to
  // 00:01:00 and never shows as 60 seconds.
  const long long whole = std::llround(std::max(0.0, seconds));
  // For 183845 seconds: 2 whole days, 51 hours % 24 = 3, 3064 minutes % 60 = 4 and 5 seconds left,
  // giving "2d 03:04:05".
  return fmt::format("{}d {:02}:{:02}:{:02}", whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

std::string BalanceReport::Csv(const BalanceRun::Result& result) {
  // Header and rows are built apart, so a column added here needs its value at the same place in
  // the row below.
  std::string csv = "seconds,coins,relics,production_per_second,level,unlocked_types,floors";
  for (const std::string& name : result.boosterNames) csv += ",booster_" + Column(name);
  for (const std::string& name : result.artifactNames) csv += ",artifact_" + Column(name);
  for (const std::string& kind : SpendingKinds()) csv += ",spent_" + Column(kind);
  csv += "\n";
  for (const BalanceRun::Sample& s : result.samples) {
    // Seventeen significant digits let a double be read back exactly.
    csv += fmt::format("{},{:.17g},{:.17g},{:.17g},{},{},{}", s.seconds, s.coins, s.relics, s.production, s.level,
                       s.unlockedTypes, s.floors);
    for (int level : s.boosterLevels) csv += fmt::format(",{}", level);
    for (int level : s.artifactLevels) csv += fmt::format(",{}", level);
    for (const std::string& kind : SpendingKinds()) {
      const auto found = s.spent.find(kind);
      // A kind with nothing spent yet has no entry in the map; writing 0 keeps the later columns
      // in place.
      csv += fmt::format(",{:.17g}", found == s.spent.end() ? 0.0 : found->second);
    }
    csv += "\n";
  }
  return csv;
}

std::string BalanceReport::Summary(const BalanceRun::Result& result) {
  const BalanceRun::Settings& settings = result.settings;
  std::string text = fmt::format("strategy: {}\ndays: {}\nseed: {}\nprice factor: {}\n", result.strategy,
                                 Figure(settings.days), settings.seed, Figure(result.priceFactor));
  for (int level : {20, 50, 100}) {
    const auto found = result.levelReached.find(level);
    // A run that ends early has no entry for the higher levels, which is told in words instead of
    // as a time of zero.
    text += fmt::format("time to level {}: {}\n", level,
                        found == result.levelReached.end() ? "not reached" : Duration(found->second));
  }
  if (result.overflow)
    text +=
        fmt::format("first price to overflow: {} at {}\n", result.overflow->what, Duration(result.overflow->seconds));
  else text += "first price to overflow: none\n";
  // back() needs at least one sample; a result without any ends after the overflow line.
  if (!result.samples.empty()) {
    const BalanceRun::Sample& last = result.samples.back();
    text += fmt::format("level at the end: {}\n", last.level);
    text += fmt::format("tree types unlocked: {}\nfloors open: {}\n", last.unlockedTypes, last.floors);
    text += fmt::format("coins at the end: {}\nproduction at the end: {} a second\n", Figure(last.coins),
                        Figure(last.production));
    // Both lengths are tested because names and levels are separate lists matched by index.
    for (size_t i = 0; i < result.boosterNames.size() && i < last.boosterLevels.size(); ++i)
      text += fmt::format("booster {}: level {}\n", result.boosterNames[i], last.boosterLevels[i]);
    for (size_t i = 0; i < result.artifactNames.size() && i < last.artifactLevels.size(); ++i)
      text += fmt::format("artifact {}: level {}\n", result.artifactNames[i], last.artifactLevels[i]);
    for (const std::string& kind : SpendingKinds()) {
      const auto found = last.spent.find(kind);
      text += fmt::format("spent on {}: {}\n", kind, Figure(found == last.spent.end() ? 0.0 : found->second));
    }
  }
  return text;
}

std::string BalanceReport::LevelPlot(const BalanceRun::Result& result) {
  SvgPlot plot(Title(result, "Time to each level"), "level", "hours of play");
  SvgPlot::Points points;
  // The map is ordered by level, so the points run left to right; level 3 reached at 5400 seconds
  // becomes (3, 1.5).
  for (const auto& [level, seconds] : result.levelReached) points.emplace_back(level, seconds / 3600.0);
  plot.AddSeries("time to level", std::move(points));
  return plot.Render();
}

std::string BalanceReport::ProductionPlot(const BalanceRun::Result& result) {
  SvgPlot plot(Title(result, "Production and coins over time"), "days", "coins (log)");
  plot.SetLogY(true);
  SvgPlot::Points production, coins;
  for (const BalanceRun::Sample& s : result.samples) {
    // Both series use the same x, in days: a sample at 43200 seconds lies at 0.5.
    production.emplace_back(s.seconds / 86400.0, s.production);
    coins.emplace_back(s.seconds / 86400.0, s.coins);
  }
  plot.AddSeries("production a second", std::move(production));
  plot.AddSeries("coins held", std::move(coins));
  return plot.Render();
}

std::string BalanceReport::SpendingChart(const BalanceRun::Result& result) {
  SvgBarChart chart(Title(result, "Where the money went"));
  // Gives the reference below something to bind to when there are no samples; every bar is then
  // zero.
  const std::map<std::string, double> none;
  const auto& spent = result.samples.empty() ? none : result.samples.back().spent;
  for (const std::string& kind : SpendingKinds()) {
    const auto found = spent.find(kind);
    chart.AddBar(kind, found == spent.end() ? 0.0 : found->second);
  }
  return chart.Render();
}

bool BalanceReport::WriteAll(const BalanceRun::Result& result, const std::string& folder, std::string& error) {
  std::error_code code;
  // The error code keeps this call from throwing and is not read: if the folder is missing
  // afterwards, opening the first file fails and is reported below.
  std::filesystem::create_directories(folder, code);
  const std::vector<std::pair<std::string, std::string>> files = {{"timeseries.csv", Csv(result)},
                                                                  {"summary.txt", Summary(result)},
                                                                  {"levels.svg", LevelPlot(result)},
                                                                  {"production.svg", ProductionPlot(result)},
                                                                  {"spending.svg", SpendingChart(result)}};
  for (const auto& [name, content] : files) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    // Binary mode keeps "\n" as one byte on Windows too, so the files do not differ by platform.
    std::ofstream out(path, std::ios::binary);
    out << content;
    // Closing flushes the buffer, so the one test that follows catches a failed open, a failed
    // write and a disk that fills up at the last moment.
    out.close();
    if (!out) {
      error = "cannot write '" + path.string() + "'";
      // Files written before the failing one stay in the folder.
      return false;
    }
  }
  return true;
}
