#pragma once
// The primary network's published test ad units, one per ad kind; only `video` is used.
class TestAdUnitKeys {
 public:
  static constexpr const char* banner = "oxy-app-pub-0000000000000000/0000000001";
  static constexpr const char* interstitial = "oxy-app-pub-0000000000000000/0000000002";
  static constexpr const char* video = "oxy-app-pub-0000000000000000/0000000003";
  static constexpr const char* advanced = "oxy-app-pub-0000000000000000/0000000004";
  static constexpr const char* native = "oxy-app-pub-0000000000000000/0000000005";
};
