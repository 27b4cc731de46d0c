#pragma once
// What the primary network wrapper tells its owner.
class IOnPrimaryNetworkAds {
 public:
  virtual ~IOnPrimaryNetworkAds() = default;
  virtual void PrimaryVideoLoaded() = 0;
  virtual void PrimaryVideoFinished(bool isReward) = 0;
  virtual void PrimaryVideoLoadFailed() = 0;
};
