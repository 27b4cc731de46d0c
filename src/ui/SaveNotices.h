#pragma once
// Shows the save's messages to the player, one popup at a time, as soon as no other popup is
// open: the one-time word that the game was restored from a backup (and from when), and what an
// export or import did. Messages wait across a reload of the game scene (an import rebuilds it),
// so they are kept for the whole run rather than by one game session.
#include <deque>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class SaveNotices : public Component {
 public:
  static void Post(std::string message);
  static const std::deque<std::string>& Pending();
  // The last message posted this run, for the state dump.
  static const std::string& LastMessage();

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine ShowWhenFree();
  RoutineHandle showing;
};
