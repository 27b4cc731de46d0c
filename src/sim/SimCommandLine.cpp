/*
 * Turns the argument list into a Result and reports the first argument it cannot accept. Parse
 * walks the list once: it splits off an inline value, lets the matching flag ask for its value
 * through one lambda, and checks the range before going on. It opens no file and starts no run;
 * the caller acts on the returned action.
 */
#include "sim/SimCommandLine.h"

#include <cmath>

#include "platform/automation/Script.h"
#include "platform/automation/WholeNumber.h"

namespace {

SimCommandLine::Result Fail(std::string error) {
  SimCommandLine::Result result;
  result.action = SimCommandLine::Action::Error;
  result.error = std::move(error);
  return result;
}

// Longer runs than this are a typing mistake rather than a balance question.
constexpr double MaxDays = 3650;

}  // namespace

SimCommandLine::Result SimCommandLine::Parse(const std::vector<std::string>& arguments) {
  Result result;
  BalanceRun::Settings& settings = result.settings;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string flag = arguments[i];
    std::string text;
    bool inline_value = false;
    // Just the first '=' splits, so --config=a=b.json names the file a=b.json.
    if (const auto equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
      text = flag.substr(equals + 1);
      flag = flag.substr(0, equals);
      inline_value = true;
    }
    // Moves i past a separate value so the loop does not read it as a flag. The next argument is
    // taken whatever it looks like: --out --days makes --days the folder. An inline value, even an
    // empty one, leaves i alone.
    auto value = [&]() {
      if (inline_value) return true;
      if (i + 1 >= arguments.size()) return false;
      text = arguments[++i];
      return true;
    };
    // Parsing goes on after --help, so a bad argument later still ends in an error.
    if (flag == "--help") {
      result.action = Action::ShowHelp;
    } else if (flag == "--strategy") {
      if (!value() || text.empty()) return Fail("--strategy needs a name: greedy, tapper or idle");
      settings.strategy.name = text;
      // The strategy built here is thrown away; it just tests the name. Options may therefore come
      // before or after --strategy.
      if (!Strategy::Make(settings.strategy)) return Fail("unknown strategy '" + text + "' (greedy, tapper or idle)");
    } else if (flag == "--days") {
      // The parser writes straight into the settings and the range is tested afterwards; a
      // rejected number goes no further because Fail returns a fresh Result.
      if (!value() || !Script::ParseNumber(text, settings.days) || settings.days <= 0 || settings.days > MaxDays)
        return Fail("--days needs a number of days above 0 and at most 3650, not '" + text + "'");
    } else if (flag == "--seed") {
      if (!value() || !WholeNumber::Parse(text, settings.seed))
        return Fail("--seed needs a whole number from 0 to 2^64-1, not '" + text + "'");
    } else if (flag == "--out") {
      if (!value() || text.empty()) return Fail("--out needs a folder");
      result.outFolder = text;
    } else if (flag == "--config") {
      if (!value() || text.empty()) return Fail("--config needs a file");
      // Documents add up in order, whereas a repeated single-value flag replaces the earlier
      // value.
      result.configFiles.push_back(text);
    } else if (flag == "--price-factor") {
      // 0 is refused because in Result it stands for the configuration's own factor.
      if (!value() || !Script::ParseNumber(text, result.priceFactor) || result.priceFactor <= 0)
        return Fail("--price-factor needs a number above 0, not '" + text + "'");
    } else if (flag == "--taps") {
      // Taps, hours and visit are accepted with whichever strategy; Make reads the ones its
      // strategy uses.
      if (!value() || !WholeNumber::Parse(text, settings.strategy.tapsPerSecond) ||
          settings.strategy.tapsPerSecond < 0 || settings.strategy.tapsPerSecond > 60)
        return Fail("--taps needs a whole number of taps a second from 0 to 60, not '" + text + "'");
    } else if (flag == "--hours") {
      // An interval shorter than the visit is accepted; IdleStrategy then makes the absence 0
      // seconds.
      if (!value() || !Script::ParseNumber(text, settings.strategy.hoursAway) || settings.strategy.hoursAway <= 0)
        return Fail("--hours needs a number of hours above 0, not '" + text + "'");
    } else if (flag == "--visit") {
      if (!value() || !WholeNumber::Parse(text, settings.strategy.visitSeconds) || settings.strategy.visitSeconds < 1)
        return Fail("--visit needs a whole number of seconds of at least 1, not '" + text + "'");
    } else if (flag == "--sample") {
      if (!value() || !WholeNumber::Parse(text, settings.sampleSeconds) || settings.sampleSeconds < 1)
        return Fail("--sample needs a whole number of seconds of at least 1, not '" + text + "'");
    } else {
      // Quotes the whole argument, since flag has lost what followed '='.
      return Fail("unknown argument '" + arguments[i] + "'");
    }
  }
  // Waits until the loop is over, as --out may come last; --help needs no folder.
  if (result.action == Action::Run && result.outFolder.empty()) return Fail("--out needs a folder");
  return result;
}

// The defaults here are typed by hand: 5 taps, 4 hours and 120 seconds must follow
// Strategy::Options.
std::string SimCommandLine::Usage() {
  return "usage: oxygrove_sim --out DIR [--strategy greedy|tapper|idle] [--days N] [--seed N]\n"
         "                    [--config FILE]... [--price-factor F] [--taps N] [--hours H] [--visit S]\n"
         "                    [--sample S] [--help]\n"
         "\n"
         "Plays the game's own economy headless at full speed and writes what happened into DIR:\n"
         "timeseries.csv, summary.txt, levels.svg, production.svg and spending.svg.\n"
         "\n"
         "  --out DIR           where the results go (made when missing)\n"
         "  --strategy NAME     greedy: buys what pays back fastest (default);\n"
         "                      tapper: the same, tapping its best tree N times a second;\n"
         "                      idle: opens the game every H hours, collects, buys, leaves\n"
         "  --days N            simulated days (default 7)\n"
         "  --seed N            seed of the random source (default 1)\n"
         "  --config FILE       a remote configuration document, applied as the game applies one\n"
         "                      (may be given more than once; applied in order)\n"
         "  --price-factor F    the price factor (gameBalancingUpgradesPricesMultiplayer), applied\n"
         "                      after the documents\n"
         "  --taps N            tapper: taps a second (default 5)\n"
         "  --hours H           idle: hours between two visits (default 4)\n"
         "  --visit S           idle: seconds of each visit (default 120)\n"
         "  --sample S          seconds of simulated time between two rows of the CSV (default 600)\n"
         "  --help              print this help and exit\n"
         "\n"
         "exit codes: 0 done, 1 the run failed (assets, configuration, output folder), 2 usage error\n";
}
