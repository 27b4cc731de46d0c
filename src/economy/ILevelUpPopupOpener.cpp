/*
 * Keeps the connected popup opener as a pointer it never deletes.
 */
#include "economy/ILevelUpPopupOpener.h"

namespace {
ILevelUpPopupOpener* current = nullptr;
}  // namespace

ILevelUpPopupOpener* ILevelUpPopupOpener::Instance() { return current; }

void ILevelUpPopupOpener::SetInstance(ILevelUpPopupOpener* opener) { current = opener; }
