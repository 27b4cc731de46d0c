/*
 * Keeps the process-wide table from command name to handler, together with the current host and
 * the readiness note. Game code fills the table, and ScriptRunner asks Find for a handler and
 * NotReadyNote when there is none.
 */
#include "platform/automation/ScriptCommands.h"

#include <map>

namespace {
ScriptHost* currentHost = nullptr;
ScriptCommands::ReadinessNote readinessNote;

// A function-local static is built on first use, so registering during static initialisation works
// too.
std::map<std::string, ScriptCommands::Handler>& Handlers() {
  static std::map<std::string, ScriptCommands::Handler> handlers;
  return handlers;
}
}  // namespace

void ScriptCommands::Register(std::string name, Handler handler) { Handlers()[std::move(name)] = std::move(handler); }

void ScriptCommands::Unregister(const std::string& name) { Handlers().erase(name); }

ScriptCommands::Handler ScriptCommands::Find(const std::string& name) {
  auto found = Handlers().find(name);
  return found == Handlers().end() ? Handler() : found->second;
}

void ScriptCommands::Clear() { Handlers().clear(); }

void ScriptCommands::SetHost(ScriptHost* host) { currentHost = host; }

ScriptHost* ScriptCommands::Host() { return currentHost; }

void ScriptCommands::SetReadinessNote(ReadinessNote note) { readinessNote = std::move(note); }

// Calling an empty std::function would throw, hence the test.
std::string ScriptCommands::NotReadyNote() { return readinessNote ? readinessNote() : std::string(); }
