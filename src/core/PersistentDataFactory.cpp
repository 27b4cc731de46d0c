#include "core/PersistentDataFactory.h"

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
  auto found = Makers().find(typeName);
  return found == Makers().end() ? nullptr : found->second();
}
