/*
 * Keeps the connected rating check, null at first, without owning it.
 */
#include "economy/IRatePromptCheck.h"

namespace {
IRatePromptCheck* current = nullptr;
}  // namespace

IRatePromptCheck* IRatePromptCheck::Instance() { return current; }

void IRatePromptCheck::SetInstance(IRatePromptCheck* check) { current = check; }
