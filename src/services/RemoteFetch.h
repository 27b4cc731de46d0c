#pragma once
// One remote-configuration fetch, pending until its completion arrives in the frame loop.
#include "platform/remote/RemoteConfigClient.h"

struct RemoteFetch {
  bool IsCompleted = false;  // ended, in whichever way
  RemoteConfigClient::Outcome outcome = RemoteConfigClient::Outcome::Faulted;

  bool IsCanceled() const { return IsCompleted && outcome == RemoteConfigClient::Outcome::Cancelled; }
  bool IsFaulted() const { return IsCompleted && outcome == RemoteConfigClient::Outcome::Faulted; }
  bool IsCompletedSuccessfully() const { return IsCompleted && outcome == RemoteConfigClient::Outcome::Completed; }
};
