// oxygrove_sim: the balance lab. Reads the command line, plays the run and writes its results.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "sim/BalanceReport.h"
#include "sim/BalanceRun.h"
#include "sim/ProgressBar.h"
#include "sim/SimCommandLine.h"

namespace {

// An empty file counts as read and gives an empty text: inserting nothing sets the fail bit on
// `content`, while the result looks at `in`.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

int main(int argc, char** argv) {
  const SimCommandLine::Result parsed = SimCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  // Help goes to standard output with exit code 0. A bad command line goes to the error stream
  // with its own exit code, so a calling script can tell the two apart.
  switch (parsed.action) {
    case SimCommandLine::Action::ShowHelp: std::cout << SimCommandLine::Usage(); return 0;
    case SimCommandLine::Action::Error:
      std::cerr << "oxygrove_sim: " << parsed.error << "\n\n" << SimCommandLine::Usage();
      return SimCommandLine::UsageExitCode;
    case SimCommandLine::Action::Run: break;
  }
  // The models' lines go to the log file beside the results; the terminal keeps the bar.
  std::error_code made;
  // The returned bool is false for a folder that already exists, so only the error code tells a
  // failure; this overload reports it there instead of throwing.
  std::filesystem::create_directories(parsed.outFolder, made);
  const std::string logPath = (std::filesystem::path(parsed.outFolder) / "sim.log").string();
  if (made || !Log::OpenFile(logPath)) {
    std::cerr << "oxygrove_sim: cannot write into '" << parsed.outFolder << "'\n";
    return 1;
  }
  // Switched off only once the file has opened. The errors below are written to std::cerr directly
  // and so still reach the terminal.
  Log::SetConsole(false);

  BalanceRun::Settings settings = parsed.settings;
  // The documents keep the order of the command line, and the first unreadable one ends the
  // program before anything is simulated.
  for (const std::string& path : parsed.configFiles) {
    std::string document;
    if (!ReadFile(path, document)) {
      std::cerr << "oxygrove_sim: cannot read the configuration document '" << path << "'\n";
      return 1;
    }
    settings.remoteDocuments.push_back(document);
  }
  // A factor of 0 or less adds no document. Otherwise it comes after those from files; 17
  // significant digits keep the double exact, and the doubled braces print as single ones, so 1.5
  // gives {"gameBalancingUpgradesPricesMultiplayer": 1.5}.
  if (parsed.priceFactor > 0)
    settings.remoteDocuments.push_back(
        fmt::format("{{\"gameBalancingUpgradesPricesMultiplayer\": {:.17g}}}", parsed.priceFactor));

  const auto started = std::chrono::steady_clock::now();
  std::string error;
  BalanceRun::Result result;
  {
    // The inner block ends the bar's life before any error or summary is printed.
    ProgressBar bar;
    result = BalanceRun::Run(settings, error, [&bar](double done) { bar.Show(done); });
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!error.empty()) {
    std::cerr << "oxygrove_sim: " << error << "\n";
    return 1;
  }
  if (!BalanceReport::WriteAll(result, parsed.outFolder, error)) {
    std::cerr << "oxygrove_sim: " << error << "\n";
    return 1;
  }
  std::cout << BalanceReport::Summary(result);
  std::cout << fmt::format("simulated {} days in {:.2f} s; results and the log (sim.log) in {}\n", settings.days, wall,
                           parsed.outFolder);
  return 0;
}
