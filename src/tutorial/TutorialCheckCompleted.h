#pragma once
// The start-up check, run before the game scene reads the store: a tutorial left unfinished is
// not resumed, the whole store is cleared and the game starts afresh (the terms-of-service flag
// survives). A save made before the tutorial existed (no tutorial key at all) that holds progress
// (a level above 1, a tree type other than the first owned, a floor opened beyond the first two)
// counts as a finished tutorial and is kept whole.
class TutorialCheckCompleted {
 public:
  static void Run();
  // True for a save without any tutorial key that holds progress.
  static bool IsSaveFromBeforeTheTutorial();
};
