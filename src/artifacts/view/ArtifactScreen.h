#pragma once
// The relic pieces of the game screen, built in code: the Shop tab's exchange section and
// artifact panel (rows ArtifactRow0.. in catalogue order), the relic exchange popup, and the
// relic counter of the HUD made a button that opens the exchange.
class GameObject;
class ShopPage;

class ArtifactScreen {
 public:
  static constexpr int RowCount = 4;

  // Registers the exchange popup's template and the relic's inline icon (<sprite=1>), once.
  static void RegisterTemplates();
  // The exchange section, then the artifact panel, appended to the shop page.
  static void BuildShopSections(ShopPage& shop);
  // The relic counter under `root` opens the exchange when pressed.
  static void Connect(GameObject* root);
};
