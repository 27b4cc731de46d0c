#pragma once
// Script commands added by the game ("tap", "dev coins", ...). The runner looks a line up by its
// first two words, then by its first word; the remaining words are the handler's arguments.
#include <functional>
#include <string>
#include <vector>

class ScriptHost;

class ScriptCommands {
 public:
  // Returns "" on success, else the error text the runner reports with the line number.
  using Handler = std::function<std::string(const std::vector<std::string>& args)>;

  static void Register(std::string name, Handler handler);  // name may be two words: "dev coins"
  static void Unregister(const std::string& name);
  // A copy, so a handler may unregister itself while it runs; empty when not registered.
  static Handler Find(const std::string& name);
  static void Clear();  // tests

  // What to say while the game's own commands and controls are not up yet, and how long to wait
  // for them; "" once they are. A command that is not found, or a control that is not there,
  // reports it instead of a plain "unknown". Empty by default.
  using ReadinessNote = std::function<std::string()>;
  static void SetReadinessNote(ReadinessNote note);
  static std::string NotReadyNote();

  // The host of the running script, so that a command can run frames (a hold, a drag).
  // Null when no script runs.
  static void SetHost(ScriptHost* host);
  static ScriptHost* Host();
};
