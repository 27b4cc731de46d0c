#pragma once
// Owns the balancing record for the whole run: loads the shipped asset when created, survives
// scene loads and applies remote override documents.
#include <string>

#include "core/GameConfig.h"
#include "core/Singleton.h"

class GameConfigManager : public Singleton<GameConfigManager> {
 public:
  ::GameConfig& GameConfig() { return gameconfig; }

  // The live record, or the defaults when no manager exists (models evaluated outside a scene).
  static const ::GameConfig& Current();

  void Load();
  // Applies the eleven overridable fields of a remote document; fields the document lacks keep
  // their current values. Empty text changes nothing; a document with a multiplier that is not a
  // positive finite number or a negative count is refused as a whole, with a log line. Text that
  // is not a JSON object (or has a wrongly typed member) throws std::invalid_argument and changes
  // nothing.
  void ApplyDataFromRemoteConfig(const std::string& remoteString);

  ::GameConfig gameconfig;

 protected:
  void InitInAwake() override { Load(); }
};
