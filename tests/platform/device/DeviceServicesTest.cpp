/*
 * Checks static device services whose settings last from one call to the next, so each test first
 * sets or resets what it is going to read.
 */
#include <gtest/gtest.h>

#include "platform/device/NetworkReachability.h"
#include "platform/device/ServicePaths.h"
#include "platform/device/Vibration.h"

TEST(NetworkReachabilityTest, OverrideWinsOverTheSystem) {
  NetworkReachability::SetOverride(false);
  EXPECT_FALSE(NetworkReachability::IsReachable());
  NetworkReachability::SetOverride(true);
  EXPECT_TRUE(NetworkReachability::IsReachable());
  // Clearing the override also keeps it from reaching later tests. The comparison holds on a
  // machine with or without a network.
  NetworkReachability::SetOverride(std::nullopt);
  EXPECT_EQ(NetworkReachability::IsReachable(), NetworkReachability::SystemHasNetwork());
}

TEST(VibrationTest, RequestsAreRecordedWithOrWithoutAMotor) {
  Vibration::ResetRecord();
  Vibration::Vibrate(0);  // nothing to do
  Vibration::Vibrate(40);
  // Two calls but one request: a length of 0 is not recorded.
  EXPECT_EQ(Vibration::RequestCount(), 1);
  EXPECT_EQ(Vibration::LastMilliseconds(), 40);
  Vibration::Shutdown();
}

TEST(ServicePathsTest, FilesLiveInTheDataDirectory) {
  ServicePaths::SetDataDir("");
  EXPECT_EQ(ServicePaths::File("analytics.jsonl"), "");
  ServicePaths::SetDataDir("/tmp/save");
  EXPECT_EQ(ServicePaths::File("analytics.jsonl"), "/tmp/save/analytics.jsonl");
  ServicePaths::SetDataDir("");
}
