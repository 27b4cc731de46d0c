/*
 * Builds the booster pieces of the game screen as object trees and then ties them together.
 * BuildBar, BuildPanel and BuildEffects create objects and set the sprites, handles and types on
 * their components, but give no component its booster. Connect searches the finished tree for
 * those components and hands them to the managers, so it has to run last, on a root that holds all
 * three pieces. Countdown texts, activation bars and effects start switched off and are shown by
 * their own components later.
 */
#include "boosters/view/BoosterScreen.h"

#include <functional>
#include <string>

#include "boosters/view/BoosterSoundListener.h"
#include "boosters/view/CriticalBoostParticle.h"
#include "boosters/view/GhostFarmerParticle.h"
#include "boosters/view/GoldRainParticle.h"
#include "boosters/view/PowerUpActivator.h"
#include "boosters/view/PowerUpActivatorManager.h"
#include "boosters/view/PowerUpItemView.h"
#include "boosters/view/PowerUpRemainer.h"
#include "boosters/view/PowerUpVideo.h"
#include "boosters/view/PowerUpViewManager.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/BaseButton.h"
#include "ui/Palette.h"
#include "ui/PanelBuild.h"
#include "ui/PopupBuild.h"
#include "ui/UiBuild.h"

namespace {
constexpr float SlotSize = 132;
constexpr float BarHeight = BoosterScreen::BarHeight;
// Centres of the four bar cells, 170 apart and symmetric about 540, the middle of the 1080-wide
// bar. The first three belong to the fire buttons, the last to the reload button.
constexpr float CellX[] = {285, 455, 625, 795};
// The step from one row to the next; the row itself is drawn 10 shorter, which leaves the gap.
constexpr float PanelRowHeight = 160;
constexpr float PanelRowWidth = 1020;

// What differs between the fire buttons. The type is the key by which the button and its
// activation bar find their booster; the name becomes the cell's object name.
struct BarLook {
  const char* name;
  PowerUpType type;
  const char* ready;
  const char* recharging;
};

// One fire button with its countdown, over its activation bar.
void BuildBarCell(GameObject* bar, const BarLook& look, float x) {
  // The cell is 160 high, which the slot (132) at its top and the progress strip (28) at its
  // bottom fill exactly. A change to SlotSize or BarHeight has to keep that sum.
  GameObject* cell = UiBuild::Place(look.name, bar, {0, 0.5f}, {0.5f, 0.5f}, {x, 0}, {SlotSize, BarHeight - 10});
  GameObject* slot = UiBuild::Place("thisButton", cell, {0.5f, 1}, {0.5f, 1}, {0, 0}, {SlotSize, SlotSize});
  auto* remainer = cell->AddComponent<PowerUpRemainer>();
  // The click callback holds a handle instead of the raw pointer, so a press that arrives after
  // the component is gone does nothing.
  Handle<PowerUpRemainer> self(remainer);
  remainer->thisButton = PopupBuild::PressButton(slot, "ui/booster_slot", [self] {
    if (self) self->Use();
  });
  remainer->type = look.type;
  // The same ready sprite is put on the icon below, so the button looks right before its first
  // UpdateUI.
  remainer->readySprite = look.ready;
  remainer->remainingSprite = look.recharging;
  GameObject* icon = UiBuild::Place("icon", slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {98, 98});
  remainer->icon = UiBuild::Art(icon, look.ready, true);
  // The icon and the shade lie over the button, so neither may take the touch; otherwise it would
  // not reach the slot.
  remainer->icon->SetRaycastTarget(false);
  GameObject* shade = UiBuild::Place("cooldownShade", slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {SlotSize, SlotSize});
  Image* shadeImage = UiBuild::Art(shade, "ui/cooldown_shade", true);
  // Starts fully covered. PowerUpRemainer sets the fill to the share of the recharge still to run,
  // and switches the shade off when the booster is ready.
  shadeImage->SetFilled(Image::FillMethod::Radial360, 2, 1);
  shadeImage->SetRaycastTarget(false);
  remainer->cooldownShade = shadeImage;
  // Over the button's lower edge, as the cell's own child: "GoldRain/remainingText".
  GameObject* text = UiBuild::Place("remainingText", cell, {0.5f, 1}, {0.5f, 0}, {0, 10 - SlotSize}, {SlotSize, 44});
  remainer->remainingText = UiBuild::Text(text, "", 30, Color::White());
  // Shown by PowerUpRemainer::SetCharging once a recharge runs.
  text->SetActive(false);

  GameObject* progress = UiBuild::Place("progress", cell, {0.5f, 0}, {0.5f, 0}, {0, 0}, {SlotSize, 28});
  UiBuild::Art(progress, "ui/booster_bar_back")->SetRaycastTarget(false);
  GameObject* fill = UiBuild::Place("progressImage", progress, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {SlotSize - 10, 18});
  Image* fillImage = UiBuild::Art(fill, "ui/booster_bar_fill");
  // Starts empty at the left edge and grows to the right with the elapsed part of the active
  // period.
  fillImage->SetFilled(Image::FillMethod::Horizontal, static_cast<int>(Image::FillOrigin::Left), 0);
  fillImage->SetRaycastTarget(false);
  // Sits on the same cell as the PowerUpRemainer but follows another timer: the active period, not
  // the recharge. Both carry the same type, so they end up with the same booster.
  auto* activator = cell->AddComponent<PowerUpActivator>();
  activator->type = look.type;
  activator->progress = progress;
  activator->progressImage = fillImage;
  // Hidden through the strip's root object, so that the back and the fill disappear together.
  progress->SetActive(false);
}

// Places row `index` below the ones before it: row 2 starts at -320 and is 150 high, and the
// fourth row ends at 630, inside the 660 of the list.
void BuildBoosterRow(GameObject* list, int index) {
  auto* item = PanelBuild::UpgradeRow<PowerUpItemView>(list, {.name = "BoosterRow" + std::to_string(index),
                                                              .position = {0, -PanelRowHeight * index},
                                                              .size = {PanelRowWidth, PanelRowHeight - 10},
                                                              .descriptionWidth = 530,
                                                              .descriptionSize = 32,
                                                              .heading = "Upgrade"});
  // Only the sprite names are set here; PowerUpItemView picks one of them by whether the next
  // level can be bought.
  item->canUpgradeSprite = "ui/button_green";
  item->canNotUpgradeSprite = "ui/button_disabled";
}

// Creates one child emitter. It must not take touches, since the effects lie over the board.
ParticleEmitter* Emitter(GameObject* parent, const std::string& name, Vec2 position,
                         const ParticleEmitter::Settings& look, Color color, uint32_t seed) {
  GameObject* object = UiBuild::Place(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {10, 10});
  auto* emitter = object->AddComponent<ParticleEmitter>();
  emitter->SetSettings(look);
  emitter->SetColor(color);
  emitter->SetRaycastTarget(false);
  emitter->SetSeed(seed);
  return emitter;
}

// An effect: a parent emitter with a row of child emitters, so that it covers the board's width.
template <class Effect>
void BuildEffect(GameObject* layer, const char* name, PowerUpType type, Vec2 anchor,
                 const ParticleEmitter::Settings& look, int columns) {
  GameObject* root = UiBuild::Place(name, layer, anchor, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The parent keeps the look but emits nothing itself, so the particles come from the columns
  // alone. The effect component is given only this parent.
  ParticleEmitter::Settings quiet = look;
  quiet.rate = 0;
  quiet.burst = 0;
  auto* parent = root->AddComponent<ParticleEmitter>();
  parent->SetSettings(quiet);
  parent->SetRaycastTarget(false);
  for (int i = 0; i < columns; ++i) {
    // Spreads the columns evenly from -450 to 450: with 6 they stand 180 apart, at -450, -270,
    // -90, 90, 270 and 450. The division needs at least two columns.
    const float x = -450.0f + 900.0f * static_cast<float>(i) / static_cast<float>(columns - 1);
    // Each column gets its own seed (11, 12, ...), so that neighbours do not share one random
    // sequence.
    Emitter(root, "emitter" + std::to_string(i), {x, 0}, look, Color::White(), 11u + static_cast<uint32_t>(i));
  }
  auto* effect = root->AddComponent<Effect>();
  effect->powerUpType = type;
  effect->particle = parent;
  // An inactive effect is still found by Connect, which asks for inactive objects too.
  root->SetActive(false);
}
}  // namespace

// Hangs the bar from the top edge, `hudHeight` lower, so its upper edge meets the lower edge of
// the HUD band.
GameObject* BoosterScreen::BuildBar(GameObject* root, float hudHeight) {
  GameObject* bar = UiBuild::Place("boosterBar", root, {0.5f, 1}, {0.5f, 1}, {0, -hudHeight}, {1080, BarHeight});
  const BarLook looks[] = {{"GoldRain", PowerUpType::GoldRain, "icons/booster_gold_rain",
                            "icons/booster_gold_rain_recharging"},
                           {"GhostFarmer", PowerUpType::GhostFarmer, "icons/booster_ghost_farmer",
                            "icons/booster_ghost_farmer_recharging"},
                           {"CriticalBoost", PowerUpType::CriticalBoost, "icons/booster_critical_boost",
                            "icons/booster_critical_boost_recharging"}};
  // The order of `looks` is the order on screen, from left to right.
  for (int i = 0; i < 3; ++i) BuildBarCell(bar, looks[i], CellX[i]);

  // Lifted by 18 to stand level with the fire slots, whose centres lie 14 above the bar's middle
  // (80 - 66).
  GameObject* reload =
      UiBuild::Place("watchVideoButton", bar, {0, 0.5f}, {0.5f, 0.5f}, {CellX[3], 18}, {SlotSize - 12, SlotSize - 12});
  auto* video = reload->AddComponent<PowerUpVideo>();
  Handle<PowerUpVideo> self(video);
  video->thisButton = PopupBuild::PressButton(reload, "ui/booster_slot", [self] {
    if (self) self->OnWatchVideoClick();
  });
  GameObject* icon = UiBuild::Place("icon", reload, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {86, 86});
  UiBuild::Art(icon, "icons/reload_boosters", true)->SetRaycastTarget(false);
  return bar;
}

// Builds the heading and the empty rows. Their texts and prices appear only after
// PowerUpItemView::Init has given each row a booster.
GameObject* BoosterScreen::BuildPanel(GameObject* container) {
  GameObject* panel = UiBuild::Fill("powerUpTabObj", container);
  PanelBuild::LeftText(UiBuild::Place("title", panel, {0, 1}, {0, 0.5f}, {50, -85}, {600, 100}), "Boosters", 64,
                       Palette::PanelTitle);
  GameObject* list = UiBuild::Place("boosterList", panel, {0.5f, 1}, {0.5f, 1}, {0, -150}, {PanelRowWidth, 660});
  // One row more than the bar has fire buttons: the scarecrow is passive and can be upgraded but
  // not fired.
  for (int i = 0; i < 4; ++i) BuildBoosterRow(list, i);
  return panel;
}

// Each Settings block describes a single column, so its limits count per emitter: 40 particles in
// each of 6 columns allow 240 coins in all.
GameObject* BoosterScreen::BuildEffects(GameObject* boardArea) {
  GameObject* layer = UiBuild::Fill("boosterEffects", boardArea);

  ParticleEmitter::Settings rain;
  rain.rate = 5;
  rain.lifetime = 2.4f;
  rain.minSpeed = 250;
  rain.maxSpeed = 450;
  // Straight down, in line with the negative gravity; the ghosts below use 90 and rise.
  rain.direction = 270;
  rain.spread = 30;
  rain.gravity = {0, -500};
  rain.startSize = 56;
  rain.endSize = 40;
  rain.startAlpha = 1;
  rain.endAlpha = 0.6f;
  rain.sprite = "effects/particle_coin";
  rain.maxParticles = 40;
  // Anchored to the top edge, so the coins fall through the whole board area.
  BuildEffect<GoldRainParticle>(layer, "goldRainParticle", PowerUpType::GoldRain, {0.5f, 1}, rain, 6);

  ParticleEmitter::Settings ghosts;
  ghosts.rate = 1.5f;
  ghosts.lifetime = 4;
  ghosts.minSpeed = 80;
  ghosts.maxSpeed = 160;
  ghosts.direction = 90;
  ghosts.spread = 40;
  ghosts.gravity = {0, 20};
  ghosts.startSize = 90;
  ghosts.endSize = 70;
  ghosts.startAlpha = 0.9f;
  ghosts.endAlpha = 0;
  ghosts.sprite = "effects/particle_ghost";
  ghosts.maxParticles = 20;
  // Anchored to the bottom edge, from where the ghosts drift up and fade out completely.
  BuildEffect<GhostFarmerParticle>(layer, "ghostFarmerParticle", PowerUpType::GhostFarmer, {0.5f, 0}, ghosts, 4);

  ParticleEmitter::Settings sparks;
  sparks.rate = 6;
  sparks.lifetime = 1.2f;
  sparks.minSpeed = 60;
  sparks.maxSpeed = 200;
  sparks.direction = 90;
  // A full circle, so the sparks fly to all sides and the direction above has no visible weight.
  sparks.spread = 360;
  sparks.gravity = {0, -80};
  sparks.startSize = 54;
  sparks.endSize = 10;
  sparks.sprite = "effects/particle_spark";
  sparks.maxParticles = 30;
  // Anchored to the middle of the board, since the sparks spread both up and down.
  BuildEffect<CriticalBoostParticle>(layer, "criticalBoostParticle", PowerUpType::CriticalBoost, {0.5f, 0.5f}, sparks,
                                     5);
  return layer;
}

// Collects the pieces by component type, so a new button, row or effect under `root` is picked up
// without a change here.
void BoosterScreen::Connect(GameObject* root) {
  GameObject* views = GameObject::Create("BoosterViews", root);
  auto* manager = views->AddComponent<PowerUpViewManager>();
  // The `true` includes inactive objects. Without it the effects, which are built switched off,
  // and anything on a hidden tab would be left out.
  for (auto* button : root->GetComponentsInChildren<PowerUpRemainer>(true))
    manager->powerUpRemainer.emplace_back(button);
  for (auto* effect : root->GetComponentsInChildren<PowerupParticle>(true))
    manager->powerUpParticle.emplace_back(effect);
  for (auto* row : root->GetComponentsInChildren<PowerUpItemView>(true)) manager->listPowerupViews.emplace_back(row);
  // The reload button is optional; when there are several, the first one found is used.
  if (auto reload = root->GetComponentsInChildren<PowerUpVideo>(true); !reload.empty())
    manager->watchVideoButton = reload.front()->thisButton;
  // The list has to be filled before this manager's Start, which goes through it once to pair bars
  // with boosters.
  auto* bars = views->AddComponent<PowerUpActivatorManager>();
  for (auto* bar : root->GetComponentsInChildren<PowerUpActivator>(true)) bars->powerupActivators.emplace_back(bar);
  views->AddComponent<BoosterSoundListener>();
}
