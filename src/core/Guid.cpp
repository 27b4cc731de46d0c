/*
 * Draws 32 random hex digits, then overwrites digit 12 with 4 and digit 16 with 8, 9, a or b
 * before hyphenating.
 */
#include "core/Guid.h"

#include <random>

std::string Guid::NewV4() {
  static std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string hex;
  for (int i = 0; i < 32; ++i) hex += "0123456789abcdef"[nibble(device)];
  hex[12] = '4';
  hex[16] = "89ab"[nibble(device) % 4];
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}
