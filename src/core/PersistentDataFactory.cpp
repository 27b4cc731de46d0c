#include "core/PersistentDataFactory.h"

#include <array>
#include <map>

namespace {
std::map<std::string, PersistentDataFactory::Maker, std::less<>>& Makers() {
  static std::map<std::string, PersistentDataFactory::Maker, std::less<>> makers;
  return makers;
}
}  // namespace

bool PersistentDataFactory::Register(std::string typeName, Maker make) {
  Makers().emplace(std::move(typeName), std::move(make));
  return true;
}

bool PersistentDataFactory::IsRegistered(std::string_view typeName) {
  return Makers().find(typeName) != Makers().end();
}

std::shared_ptr<AbstractPersistentData> PersistentDataFactory::Create(std::string_view typeName) {
  // A document names the same few classes over and over (a board: a floor, then its slots and
  // their trees by turns): the classes of the last records made are looked at first. Entries
  // of the map never move.
  using Entry = std::pair<const std::string, Maker>;
  constexpr size_t Recent = 4;
  thread_local std::array<const Entry*, Recent> recent{};
  thread_local size_t next = 0;
  for (const Entry* entry : recent)
    if (entry && entry->first == typeName) return entry->second();
  auto found = Makers().find(typeName);
  if (found == Makers().end()) return nullptr;
  recent[next] = &*found;
  next = (next + 1) % Recent;
  return found->second();
}
