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
void TutorialGate::Connect(Answers value) { answers = std::move(value); }
void TutorialGate::Disconnect() { answers = {}; }
