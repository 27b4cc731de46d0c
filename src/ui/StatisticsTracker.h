#pragma once
// Feeds the statistics what no event says: the time played (frames run; none run in the
// background) and, once a second, the production per second of the grown trees on the board.
// Owns the dump section "statistics" and opens the statistics page when asked.
#include "platform/scene/Component.h"

class StatisticsTracker : public Component {
 public:
  // The coins per second the grown trees on the board make now.
  static double BoardProductionPerSecond();
  // The statistics page opens as soon as no other popup is open.
  static void RequestPage() { pageRequested = true; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OpenPageWhenFree();

  float sinceProduction = 1;
  static inline bool pageRequested = false;
};
