#pragma once
// What the secondary network wrapper tells its owner.
class IOnSecondaryNetworkAds {
 public:
  virtual ~IOnSecondaryNetworkAds() = default;
  virtual void SecondaryVideoLoaded() = 0;
  virtual void SecondaryVideoFinished() = 0;
  virtual void SecondaryVideoLoadFailed() = 0;
  virtual void SecondaryVideoSkipped() = 0;
};
