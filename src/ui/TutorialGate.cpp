#include "ui/TutorialGate.h"

namespace {
TutorialGate::Answers answers;

bool Ask(const std::function<bool()>& question) { return question ? question() : true; }
}  // namespace

bool TutorialGate::TutorialDone() { return Ask(answers.tutorialDone); }
bool TutorialGate::TreeButtonShow() { return Ask(answers.treeButtonShow); }
bool TutorialGate::PowerUpButtonShow() { return Ask(answers.powerUpButtonShow); }
bool TutorialGate::MoveButtonShow() { return Ask(answers.moveButtonShow); }
bool TutorialGate::TopBannerButtonShow() { return Ask(answers.topBannerButtonShow); }
bool TutorialGate::CanActivate(const std::string& step, bool ignoreCurrentTutorial, bool ignoreTutorialDone) {
  return answers.canActivate && answers.canActivate(step, ignoreCurrentTutorial, ignoreTutorialDone);
}
bool TutorialGate::IsShowing(const std::string& step) { return answers.isShowing && answers.isShowing(step); }
void TutorialGate::Activate(const std::string& step, float delay) {
  if (answers.activate) answers.activate(step, delay);
}
void TutorialGate::Deactivate(const std::string& step) {
  if (answers.deactivate) answers.deactivate(step);
}
void TutorialGate::HideCurrent() {
  if (answers.hideCurrent) answers.hideCurrent();
}
void TutorialGate::Connect(Answers value) { answers = std::move(value); }
void TutorialGate::Disconnect() { answers = {}; }
