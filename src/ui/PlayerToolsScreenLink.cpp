/*
 * Wires the save notices, statistics and options into the game screen: popup templates are
 * registered, then the controllers are created on one shared child object of the screen.
 */
#include "ui/PlayerToolsScreenLink.h"

#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "ui/PlayerOptionsLink.h"
#include "ui/SaveNoticePopup.h"
#include "ui/SaveNotices.h"
#include "ui/StatisticsPopup.h"
#include "ui/StatisticsTracker.h"

void PlayerToolsScreenLink::RegisterTemplates() {
  // The check lets this be called again without registering a template twice under the same path.
  if (!Resources::HasTemplate(SaveNoticePopup::Path)) SaveNoticePopup::RegisterTemplate();
  if (!Resources::HasTemplate(StatisticsPopup::Path)) StatisticsPopup::RegisterTemplate();
}

void PlayerToolsScreenLink::BuildControllers(GameObject* screen) {
  GameObject* tools = GameObject::Create("PlayerTools", screen);
  tools->AddComponent<SaveNotices>();
  tools->AddComponent<StatisticsTracker>();
  tools->AddComponent<PlayerOptionsLink>();
}

void PlayerToolsScreenLink::OpenStatistics() { StatisticsTracker::RequestPage(); }
