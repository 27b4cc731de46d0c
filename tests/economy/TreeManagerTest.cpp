/*
 * Follows the tree catalogue from its creation through lookup, saving and reloading, and checks
 * how it reads its asset list and what it offers to automation. Catalogue() creates the catalogue
 * on first use, and that is when the stored records are read. A test that needs a prepared store
 * therefore calls StartOver(), writes the document, and only then asks for the catalogue. Reload()
 * builds the catalogue again on the same store, so that saved values can be compared with what
 * comes back. The asset tests call TreeResources directly and need no catalogue.
 */
#include "economy/TreeManager.h"

#include <gtest/gtest.h>

#include "../core/LogCapture.h"
#include "core/SectionSettings.h"
#include "economy/EconomyTestWorld.h"
#include "platform/automation/ScriptCommands.h"
#include "platform/automation/StateDump.h"

namespace {

class TreeManagerTest : public EconomyTestWorld {
 protected:
  TreeManager& Catalogue() {
    // Later calls return the instance that already exists, so a test may call this repeatedly
    // without starting a second catalogue.
    if (!TreeManager::Instance()) session->CreateTreeCatalogue();
    return *TreeManager::Instance();
  }
  // A restart of the catalogue: it reads its records from the store again.
  TreeManager& Reload() {
    EconomyTestWorld::Restart();
    return Catalogue();
  }
  // A new session without a catalogue yet, on the same store.
  void StartOver() {
    // The old session has to go first, taking its catalogue with it; otherwise Catalogue() would
    // find the old instance and never read the prepared document.
    session.reset();
    StartSession();
  }
};

TEST_F(TreeManagerTest, FirstRunStartsEveryTypeLocked) {
  LogCapture log;
  TreeManager& trees = Catalogue();
  EXPECT_FALSE(log.Contains("Load Data Exception")) << "no tree document yet is a first start, not a fault";
  ASSERT_EQ(trees.Trees().size(), 24u);
  for (const Tree* tree : trees.Trees()) {
    EXPECT_FALSE(tree->Unlocked());
    EXPECT_EQ(tree->CurrentLevel(), 0);
    EXPECT_FALSE(tree->plantting);
  }
  EXPECT_EQ(trees.TotalUnlockedTrees(), 0);
  EXPECT_EQ(trees.TotalLevels(), 0);
  EXPECT_EQ(trees.HighestDpsTree(), nullptr);
  EXPECT_EQ(trees.LastUnlockedTree(), nullptr);
  EXPECT_TRUE(trees.ActiveTrees().empty());
  EXPECT_EQ(trees.Trees()[0]->name, "Oak");
  EXPECT_EQ(trees.Trees()[23]->name, "Dragon Blood Tree");
}

TEST_F(TreeManagerTest, ACompletedPlantingUnlocksTheFirstType) {
  TreeManager& trees = Catalogue();
  // One planting takes the type to seed 1 and level 1, which is why both totals become 1.
  trees.Trees()[0]->Plant();
  EXPECT_EQ(trees.TotalUnlockedTrees(), 1);
  EXPECT_EQ(trees.TotalLevels(), 1);
}

TEST_F(TreeManagerTest, LookUpIsExact) {
  TreeManager& trees = Catalogue();
  const std::string id = trees.Trees()[5]->idString;
  EXPECT_EQ(trees.GetTree(id), trees.Trees()[5]);
  std::string upper = id;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values. The
  // test relies on the id holding at least one lowercase letter, or upper would equal id.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  LogCapture log;
  EXPECT_EQ(trees.GetTree(upper), nullptr);
  EXPECT_EQ(trees.GetTree("no-such-tree"), nullptr);
  EXPECT_EQ(log.CountStartingWith("Nothing tree ???"), 2);
}

TEST_F(TreeManagerTest, RecordsRoundTripThroughTheStore) {
  TreeManager& trees = Catalogue();
  Tree& birch = *trees.Trees()[1];
  // The id is copied because the tree is looked up again after the reload, when the reference to
  // birch must no longer be used.
  const std::string birchId = birch.idString;
  birch.Plant();
  birch.Plant();
  // Two plantings leave seed 2 at level 1; the setter then moves the level to 250 without going
  // through Upgrade.
  birch.upgrader.CurrentLevel(250);
  birch.plantting = true;
  trees.Save();
  const std::string document = prefs->GetString(SectionSettings::KEY_TreeData);
  auto parsed = nlohmann::json::parse(document);
  EXPECT_EQ(parsed.size(), 24u) << "every type is written";
  const auto& record = parsed.at(birch.idString);
  EXPECT_EQ(record.at("$type"), "Tree+PersistentData");
  EXPECT_EQ(record.at("upgraderData").at("$type"), "TreeUpgrader+TreePersistentData");
  EXPECT_EQ(record.at("upgraderData").at("seed"), 2);
  EXPECT_EQ(record.at("upgraderData").at("currentLevel"), 250);

  TreeManager& again = Reload();
  const Tree& restored = *again.GetTree(birchId);
  EXPECT_EQ(restored.Seed(), 2);
  EXPECT_EQ(restored.CurrentLevel(), 250);
  EXPECT_TRUE(restored.plantting);
  EXPECT_EQ(restored.baseDpsValue, restored.CalculateDps(250));
  // The total counts types, not plantings: birch was planted twice and still counts once.
  EXPECT_EQ(again.TotalUnlockedTrees(), 1);

  // Saving again without changes writes the very same document.
  again.Save();
  // The texts are compared, not the parsed values, so the order of the keys and the format of the
  // numbers must be stable too.
  EXPECT_EQ(prefs->GetString(SectionSettings::KEY_TreeData), document);
}

TEST_F(TreeManagerTest, RecordsOfUnknownIdsAreKeptAndForeignRecordsRefused) {
  const std::string oak = Catalogue().Trees()[0]->idString;
  // The first catalogue only supplies the oak id. The next one must not exist until the document
  // below is in the store.
  StartOver();
  prefs->SetString(
      SectionSettings::KEY_TreeData,
      nlohmann::json{{"retired-tree",
                      {{"$type", "Tree+PersistentData"},
                       {"plantting", true},
                       {"upgraderData",
                        {{"$type", "TreeUpgrader+TreePersistentData"}, {"seed", 3}, {"currentLevel", 9}}}}},
                     {oak, {{"$type", "PlantTree+PersistentData"}, {"seed", 4}}}}
          .dump());
  LogCapture log;
  TreeManager& trees = Catalogue();
  EXPECT_FALSE(trees.GetTree(oak)->Unlocked()) << "a record of another class binds nothing";
  EXPECT_TRUE(log.Contains(oak));
  // Saving must carry the unknown record along with its seed of 3, while the refused oak record is
  // replaced by one of the right class.
  trees.Save();
  auto parsed = nlohmann::json::parse(prefs->GetString(SectionSettings::KEY_TreeData));
  EXPECT_EQ(parsed.at("retired-tree").at("upgraderData").at("seed"), 3);
  EXPECT_EQ(parsed.at(oak).at("$type"), "Tree+PersistentData");
}

TEST_F(TreeManagerTest, ASecondCatalogueIsRefused) {
  TreeManager* first = &Catalogue();
  LogCapture log;
  session->CreateTreeCatalogue();
  EXPECT_EQ(TreeManager::Instance(), first);
  EXPECT_TRUE(log.Contains("Instance already existed"));
}

TEST_F(TreeManagerTest, TypesWithoutSkinsAreLeftOut) {
  LogCapture log;
  // The oak entry gives neither a level step nor a spawn position, so 3000 and -50 are the values
  // a type has when the asset is silent.
  auto resources = TreeResources::FromJson(nlohmann::json::parse(R"({"trees": [
      {"name": "Bare", "idString": "bare", "treeAvatars": []},
      {"name": "Oak", "idString": "oak", "treeAvatars": [{"icon": "a", "plantTreeIcon": "b"}]}]})"));
  ASSERT_EQ(resources->trees.size(), 1u);
  EXPECT_EQ(resources->trees[0]->idString, "oak");
  EXPECT_EQ(resources->trees[0]->upgrader.stepInLevel, 3000);
  EXPECT_FLOAT_EQ(resources->trees[0]->treeAvatars[0].spawnOxigenPos, -50.0f);
  EXPECT_TRUE(log.Contains("bare"));
}

TEST_F(TreeManagerTest, MalformedAssetEntriesAreSkipped) {
  const char* good = R"({"name": "Oak", "idString": "oak", "treeAvatars": [{"icon": "a", "plantTreeIcon": "b"}]})";
  const char* cases[] = {
      R"({"name": 5, "treeAvatars": [{"icon": "a"}]})",
      R"({"name": "T", "treeAvatars": 5})",
      R"({"name": "T", "treeAvatars": [{"icon": "a"}], "upgrader": []})",
      R"({"name": "T", "treeAvatars": [{"icon": "a"}], "levelUnlocked": "ten"})",
      R"("not a tree")",
  };
  // The good entry stands behind the bad one, so finding it shows that reading went on past the
  // fault. Each bad entry must also leave a line in the log.
  for (const char* bad : cases) {
    LogCapture log;
    auto asset = nlohmann::json::parse(std::string(R"({"trees": [)") + bad + "," + good + "]}");
    auto resources = TreeResources::FromJson(asset);
    ASSERT_EQ(resources->trees.size(), 1u) << bad;
    EXPECT_EQ(resources->trees[0]->idString, "oak");
    EXPECT_FALSE(log.Lines().empty()) << bad;
  }
  // A root or a list of the wrong kind still yields a resources object, with no trees in it, so
  // callers can go through the list without a null check.
  EXPECT_TRUE(TreeResources::FromJson(nlohmann::json::parse(R"({"trees": 3})"))->trees.empty());
  EXPECT_TRUE(TreeResources::FromJson(nlohmann::json::parse("[]"))->trees.empty());
}

TEST_F(TreeManagerTest, DesignerToolsNumberAndGateTheTypes) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 7; ++i)
    list.push_back({{"name", "T"},
                    {"idString", i == 2 ? "" : "id" + std::to_string(i)},
                    {"treeAvatars", {{{"icon", "i"}, {"plantTreeIcon", "p"}}}}});
  auto resources = TreeResources::FromJson({{"trees", list}});
  resources->GenerateTreeIndex();
  resources->SortLevelUnlocked();
  resources->InstanceID();
  std::vector<int> unlock;
  for (auto& tree : resources->trees) unlock.push_back(tree->levelUnlocked);
  // The first three types open at player level 1; from the fourth on the gate starts at 10 and
  // rises by 5 for each type, so the seventh opens at 10 + 3 * 5 = 25.
  EXPECT_EQ(unlock, (std::vector<int>{1, 1, 1, 10, 15, 20, 25}));
  EXPECT_EQ(resources->trees[6]->upgrader.index, 6);
  EXPECT_EQ(resources->trees[2]->idString.size(), 36u);
  EXPECT_EQ(resources->trees[1]->idString, "id1");
}

TEST_F(TreeManagerTest, AutomationShowsAndSetsTheTypes) {
  TreeManager& trees = Catalogue();
  auto setTree = ScriptCommands::Find("dev tree");
  ASSERT_TRUE(setTree);
  // The arguments are catalogue position, level and seed. The three calls after this one each
  // spoil one of them: 24 is one past the last position, 3001 is one above the level ceiling, and
  // x is no number.
  EXPECT_EQ(setTree({"1", "10", "1"}), "");
  EXPECT_NE(setTree({"24", "1", "1"}), "");
  EXPECT_NE(setTree({"1", "3001", "1"}), "");
  EXPECT_NE(setTree({"x", "1", "1"}), "");
  auto dump = StateDump::Build().at("trees");
  ASSERT_EQ(dump.size(), 24u);
  const auto& birch = dump[1];
  EXPECT_EQ(birch.at("id"), trees.Trees()[1]->idString);
  EXPECT_EQ(birch.at("name"), "Birch");
  EXPECT_EQ(birch.at("level"), 10);
  EXPECT_EQ(birch.at("seed"), 1);
  EXPECT_EQ(birch.at("dps"), trees.Trees()[1]->CalculateDps(10));
  EXPECT_EQ(birch.at("cost"), trees.Trees()[1]->upgrader.GetCost(10));
  // The unlock price is that of level 0 in generation 0, so it stays at 397 although birch now
  // stands at level 10 with seed 1.
  EXPECT_EQ(birch.at("unlockCost"), 397);
  EXPECT_EQ(dump[0].at("unlockCost"), 0) << "the first type is free";
  EXPECT_EQ(dump[0].at("timePlant"), 1);
  // The command and the dump section must disappear with the session, since both work on the
  // catalogue that ends with it.
  session.reset();
  EXPECT_FALSE(ScriptCommands::Find("dev tree"));
  EXPECT_FALSE(StateDump::IsRegistered("trees"));
}

}  // namespace
