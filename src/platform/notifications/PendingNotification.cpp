/*
 * Converts a reminder to and from the JSON object stored in the reminders file. The two methods
 * must use the same keys, since a key changed in one alone would make that field load as its
 * default.
 */
#include "platform/notifications/PendingNotification.h"

nlohmann::json PendingNotification::ToJson() const {
  // A list of pairs that each start with a string becomes a JSON object; the icon colour is stored
  // as an array of four numbers.
  return {{"id", id},
          {"fireAt", fireAtUnixSeconds},
          {"title", title},
          {"message", message},
          {"ticker", ticker},
          {"sound", sound},
          {"vibrate", vibrate},
          {"light", light},
          {"smallIcon", smallIcon},
          {"smallIconColor", smallIconColor},
          {"largeIcon", largeIcon},
          {"systemTimer", systemTimer}};
}

PendingNotification PendingNotification::FromJson(const nlohmann::json& json) {
  PendingNotification n;
  if (!json.is_object()) return n;
  // The default passed to value also sets the type that the member is converted to.
  n.id = json.value("id", n.id);
  n.fireAtUnixSeconds = json.value("fireAt", n.fireAtUnixSeconds);
  n.title = json.value("title", n.title);
  n.message = json.value("message", n.message);
  n.ticker = json.value("ticker", n.ticker);
  n.sound = json.value("sound", n.sound);
  n.vibrate = json.value("vibrate", n.vibrate);
  n.light = json.value("light", n.light);
  n.smallIcon = json.value("smallIcon", n.smallIcon);
  n.smallIconColor = json.value("smallIconColor", n.smallIconColor);
  n.largeIcon = json.value("largeIcon", n.largeIcon);
  n.systemTimer = json.value("systemTimer", n.systemTimer);
  return n;
}
