/*
 * Builds the artifact catalogue and keeps levels, Formula modifiers and saved records in step.
 * Create loads and wakes the artifacts, connects each one to the shared context, binds its record
 * and then registers a state section and a developer command. Purchases come back through
 * CommitUpgrade, while ordinary saves go through Save. The artifacts point at the context stored
 * inside this object, so the manager must stay at one address while they are in use.
 */
#include "artifacts/ArtifactManager.h"

#include <charconv>

#include <fmt/format.h>

#include "core/EventBus.h"
#include "core/EventName.h"
#include "core/GameController.h"
#include "economy/ItemRecords.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"

namespace {

// Accepts a text only if all of it is one int: "12" passes, while "12x", an empty text and a
// number too large for int fail, because the parse must succeed and also reach the end.
bool ParseInt(const std::string& text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

nlohmann::json ArtifactSection(const std::vector<AbstractArtifact*>& artifacts) {
  nlohmann::json list = nlohmann::json::array();
  for (const AbstractArtifact* artifact : artifacts) {
    list.push_back({{"id", artifact->id},
                    {"name", artifact->Name},
                    {"level", artifact->CurrentLevel()},
                    {"value", artifact->GetCurrentValue()},
                    {"cost", artifact->upgrader.GetCost()}});
  }
  return list;
}

}  // namespace

std::unique_ptr<ArtifactManager> ArtifactManager::Create(GameController& wallet, EventBus& events) {
  auto resource = ArtifactResource::Load(ArtifactResource::PATH);
  resource->Init();
  auto catalogue = std::make_unique<ArtifactManager>(std::move(resource), wallet, events);
  catalogue->Load();
  catalogue->RegisterAutomation();
  return catalogue;
}

ArtifactManager::ArtifactManager(std::unique_ptr<ArtifactResource> resource, GameController& wallet, EventBus& events)
    : resource(std::move(resource)), storage(std::make_unique<ArtifactStorage>()) {
  context.wallet = &wallet;
  context.events = &events;
  context.catalogue = this;
}

ArtifactManager::~ArtifactManager() { UnregisterAutomation(); }

void ArtifactManager::Load() {
  if (loaded) Log::Error("ArtifactManager is already loaded");
  artifacts.clear();
  for (auto& artifact : resource->artifacts) {
    artifact->Connect(&context);
    artifacts.push_back(artifact.get());
  }
  // Binding comes after connecting: an unlocked discount artifact writes its modifier while it is
  // bound and then announces the coins through the context, a step it would skip without one.
  for (AbstractArtifact* artifact : artifacts) storage->BindTo(*artifact);
  loaded = true;
}

void ArtifactManager::Save() { ItemRecords::SaveAll(*storage, artifacts, "Artifact"); }

void ArtifactManager::CommitUpgrade(AbstractArtifact& artifact) {
  ItemRecords::CommitPurchase(
      *storage, artifact, [this] { context.wallet->SetRelics(); }, "Artifact");
}

// Both callbacks capture this, so the destructor has to unregister them before the object goes
// away.
void ArtifactManager::RegisterAutomation() {
  StateDump::Register("artifacts", [this] { return ArtifactSection(artifacts); });
  ScriptCommands::Register("dev artifact", [this](const std::vector<std::string>& args) -> std::string {
    int index = 0, level = 0;
    if (args.size() != 2 || !ParseInt(args[0], index) || !ParseInt(args[1], level))
      return "usage: dev artifact I LEVEL";
    if (index < 0 || index >= static_cast<int>(artifacts.size()))
      return fmt::format("no artifact {} (the catalogue has {})", index, artifacts.size());
    AbstractArtifact& artifact = *artifacts[index];
    if (level < 0 || level > artifact.upgrader.maxLevel)
      return fmt::format("level {} is outside 0..{}", level, artifact.upgrader.maxLevel);
    // Sets the level directly, without spending relics or calling CommitUpgrade.
    artifact.upgrader.CurrentLevel(level);
    // Level 0 writes 0: the modifier follows the level either way.
    artifact.UpgadeValue();
    // The panel's rows follow the relic balance.
    context.events->Dispatch(EventName::On_Relics_Changed, context.wallet->GetRelics());
    return "";
  });
}

void ArtifactManager::UnregisterAutomation() {
  StateDump::Unregister("artifacts");
  ScriptCommands::Unregister("dev artifact");
}
