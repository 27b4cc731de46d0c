/*
 * Passes the menus' questions and commands on to callbacks stored through the running game
 * session, so no answers are kept in this class itself. Connect stores a whole set at once and
 * Disconnect puts an empty one in its place, after which questions get their defaults and commands
 * do nothing.
 */
#include "ui/TutorialGate.h"

#include "platform/log/Log.h"
#include "session/GameSession.h"

namespace {
// The answers of the running game session; outside one, the defaults: done, every button shown,
// no steps.
const TutorialGate::Answers& Current() {
  static const TutorialGate::Answers none;
  GameSession* session = GameSession::Current();
  return session ? session->Views().Own<TutorialGate::Answers>() : none;
}

// An unset question counts as yes, so a button is held back only when a connected callback says
// so.
bool Ask(const std::function<bool()>& question) { return question ? question() : true; }
}  // namespace

bool TutorialGate::TutorialDone() { return Ask(Current().tutorialDone); }
bool TutorialGate::TreeButtonShow() { return Ask(Current().treeButtonShow); }
bool TutorialGate::PowerUpButtonShow() { return Ask(Current().powerUpButtonShow); }
bool TutorialGate::MoveButtonShow() { return Ask(Current().moveButtonShow); }
bool TutorialGate::TopBannerButtonShow() { return Ask(Current().topBannerButtonShow); }
bool TutorialGate::CanActivate(const std::string& step, bool ignoreCurrentTutorial, bool ignoreTutorialDone) {
  // Unlike Ask, a missing callback means no here: a step that nobody provides can be neither
  // activated nor showing.
  return Current().canActivate && Current().canActivate(step, ignoreCurrentTutorial, ignoreTutorialDone);
}
bool TutorialGate::IsShowing(const std::string& step) { return Current().isShowing && Current().isShowing(step); }
void TutorialGate::Activate(const std::string& step, float delay) {
  if (Current().activate) Current().activate(step, delay);
}
void TutorialGate::Deactivate(const std::string& step) {
  if (Current().deactivate) Current().deactivate(step);
}
void TutorialGate::HideCurrent() {
  if (Current().hideCurrent) Current().hideCurrent();
}
void TutorialGate::Connect(Answers value) {
  // Replaces the set as a whole: a callback left empty in the new value falls back to its default,
  // even if the previous set had one.
  if (GameSession* session = GameSession::Current()) session->Views().Own<Answers>() = std::move(value);
  else Log::Warning("Tutorial gate connected outside a game session: ignored");
}
void TutorialGate::Disconnect() {
  if (GameSession* session = GameSession::Current()) session->Views().Own<Answers>() = {};
}
