#pragma once
// The game's own page in the app store, whose address is a setting of the shipped configuration
// ("storeListingUrl"); the rate buttons open it.
class StoreListing {
 public:
  // Opens the page through the system; false (logged) when the address is missing or refused.
  static bool Open();
};
