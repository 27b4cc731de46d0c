/*
 * Names tab states as text; a value outside the enum reads as "Hide".
 */
#include "ui/TabState.h"

const char* TabStateName(TabState state) {
  switch (state) {
    case TabState::Tree: return "Tree";
    case TabState::PowerUp: return "PowerUp";
    case TabState::Shop: return "Shop";
    case TabState::Hide: return "Hide";
    case TabState::Move: return "Move";
  }
  return "Hide";
}
