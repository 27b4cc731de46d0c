// A floor stored exactly as a save writes it is bound straight from the stored document; any
// other is read through its record object. A document a save wrote is read straight from its
// text, with no node made. Every way the board, what is logged and kept aside, and the saves that
// follow are the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../core/LogCapture.h"
#include "board/BoardManager.h"
#include "core/BoardStorage.h"
#include "economy/EconomyTestWorld.h"

namespace {

// What a load leaves behind, and what the saves after it store.
struct LoadOutcome {
  // How many floors were bound straight from the document, without a record object.
  size_t boundExactly = 0;
  // True only when the whole document was taken from its text; the floors may still be bound
  // exactly when it is false.
  bool readFromText = false;
  std::string board;
  std::vector<std::string> log;
  // Only what this load set aside, each entry as the value and the reason joined by a bar.
  std::vector<std::string> quarantined;
  std::string firstSave;
  std::string saveAfterAChange;
};

// Puts one stored board through three loading paths and compares what each leaves behind. The text
// builders nest: tree records go into a slot, four slots into a floor, and a floor into a document
// between two well-formed ones. They paste their arguments in unchecked, so a case can slip in a
// wrong type or an extra member. Load runs one path on a board of its own, and LoadEveryWay runs
// all three and returns the text path's outcome for the test to judge.
class BoardExactLoadTest : public EconomyTestWorld {
 protected:
  void SetUp() override {
    EconomyTestWorld::SetUp();
    session->CreateTreeCatalogue();
    oak = session->Trees()->Trees()[0];
    pine = session->Trees()->Trees()[2];
    oak->Plant();
    pine->Plant();
    // A board of a few floors, stored once, so its count is read at the next start.
    BoardManager::Instance()->Save();
    Restart();
    // The restarted session made its catalogue again: the types the board binds to are its own.
    oak = session->Trees()->Trees()[0];
    pine = session->Trees()->Trees()[2];
  }

  // Seed and bug are raw JSON, not values: a seed of 1,"seed":2 yields a record with two seed
  // members, and a bug of false,"zz":1 adds an unknown one.
  static std::string TreeRecord(const std::string& id, const std::string& seed = "1",
                                const std::string& bug = "false") {
    return "\"" + id + "\":{\"$type\":\"PlantTree+PersistentData\",\"seed\":" + seed + ",\"bug\":" + bug + "}";
  }
  // Takes tree records separated by commas. With none it gives an empty plantTree object, which is
  // how an empty slot is stored.
  static std::string Slot(const std::string& trees = "") {
    return "{\"$type\":\"BoardItemSlot+PersistentData\",\"plantTree\":{" + trees + "}}";
  }
  // Keys and their order are fixed here, so cases with a missing, extra or reordered slot write
  // the object by hand.
  static std::string Slots(const std::string& zero, const std::string& one, const std::string& two,
                           const std::string& three) {
    return "{\"0\":" + zero + ",\"1\":" + one + ",\"2\":" + two + ",\"3\":" + three + "}";
  }
  // The key is the floor's own member, apart from the name it is stored under in the document, so
  // the two can be made to disagree. The unlocked argument is raw JSON.
  static std::string Floor(const std::string& key, const std::string& unlocked, const std::string& slots) {
    return "{\"$type\":\"BoardItem+PersistentData\",\"key\":\"" + key + "\",\"unlocked\":" + unlocked +
           ",\"slots\":" + slots + "}";
  }
  // Floors 0 and 2 as a save writes them around floor 1's record.
  std::string Document(const std::string& floorOne) const {
    return "{\"0\":" + Floor("0", "true", Slots(Slot(TreeRecord(oak->idString)), Slot(), Slot(), Slot())) +
           ",\"1\":" + floorOne + ",\"2\":" + Floor("2", "false", Slots(Slot(), Slot(), Slot(), Slot())) + "}";
  }

  // The id with its first letter written as a \u escape.
  static std::string EscapedFirstLetter(const std::string& id) {
    // Room for the backslash, the u, four hex digits and the terminating zero, seven bytes in all.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(id[0]));
    return escape + id.substr(1);
  }

  // Writes one line for each floor so that two boards compare as text. An open floor 1 with an oak
  // of seed 1 in slot 0 and a bugged pine of seed 0 in slot 2 reads "1 open: 0=oak/1 1=
  // 2=pine/0/bug 3=", with the trees' real ids in place of the names.
  static std::string Describe(const BoardManager& board) {
    std::string text;
    for (const auto& floor : board.BoardItems()) {
      text += floor->Key() + (floor->UnLocked() ? " open:" : " locked:");
      for (const auto& slot : floor->Slots()) {
        const auto& planted = slot.GetPlantTree();
        text += " " + slot.Key() + "=";
        // An empty slot still leaves its key and equals sign, so a tree in the wrong slot changes
        // the text.
        if (!planted) continue;
        // A plant without a type is spelled out, so a path that left one behind shows as a
        // difference and not as a crash.
        text += (planted->tree ? planted->tree->idString : std::string("(no type)")) + "/" +
                std::to_string(planted->seed) + (planted->bug ? "/bug" : "");
      }
      text += "\n";
    }
    return text;
  }

  // How a load may bind the floors: from the text when the whole document is as a save writes it,
  // else from its nodes; from the nodes only; every floor through its record object.
  enum class Path { Text, Nodes, Records };

  LoadOutcome Load(const std::string& stored, Path path) {
    // Written afresh for each load, because the saves further down overwrite this same key and the
    // next path must start from the original document.
    prefs->SetString(SectionSettings::KEY_BoardData, stored);
    // The quarantine list grows across loads in a test; entries before this index belong to
    // earlier ones.
    const size_t quarantinedBefore = prefs->Quarantined().size();
    LoadOutcome outcome;
    // Capture starts before the board is built and is read after the inner scope has destroyed it,
    // so lines logged at either end are compared too.
    LogCapture log;
    {
      // A board separate from the session's own, sharing its wallet, level and tree catalogue. Its
      // data is loaded here, after the document has been stored.
      BoardManager board(std::make_unique<BoardStorage>(PersistentDataStorage::Unread{}), BoardData::Load(),
                         session->Wallet(), session->Level(), session->Trees());
      // Both switches have to be set before Load. Text turns both on, Nodes only this one, and
      // Records neither.
      board.BindExactRecords(path != Path::Records);
      board.ReadExactText(path == Path::Text);
      board.Load();
      outcome.boundExactly = board.FloorsBoundExactly();
      outcome.readFromText = board.ReadFromText();
      outcome.board = Describe(board);
      // Saved once as loaded and once after a change, so a path that leaves a floor in a different
      // state shows up in one of the stored texts.
      board.Save();
      outcome.firstSave = prefs->GetString(SectionSettings::KEY_BoardData);
      // The board must have at least three floors, whatever the document holds. Where the document
      // stores floor 2 as locked, this is a real change.
      board.BoardItems()[2]->UnLocked(true);
      board.Save();
      outcome.saveAfterAChange = prefs->GetString(SectionSettings::KEY_BoardData);
    }
    outcome.log = log.Lines();
    const auto quarantined = prefs->Quarantined();
    for (size_t i = quarantinedBefore; i < quarantined.size(); ++i)
      outcome.quarantined.push_back(quarantined[i].value + " | " + quarantined[i].reason);
    return outcome;
  }

  // Loads `stored` every way and finds the same board, log, quarantine and saves; returns the
  // load on the first path.
  LoadOutcome LoadEveryWay(const std::string& stored) {
    const LoadOutcome direct = Load(stored, Path::Text);
    const LoadOutcome fromNodes = Load(stored, Path::Nodes);
    const LoadOutcome throughRecords = Load(stored, Path::Records);
    // These checks prove that the switches took effect; otherwise the three loads could all have
    // run the same path and agreed for no reason.
    EXPECT_FALSE(fromNodes.readFromText);
    EXPECT_EQ(throughRecords.boundExactly, 0u);
    // Reading from text or from nodes must not alter how many floors are bound exactly. The record
    // path is left out of this comparison since it binds none that way.
    EXPECT_EQ(fromNodes.boundExactly, direct.boundExactly);
    for (const LoadOutcome* other : {&fromNodes, &throughRecords}) {
      EXPECT_EQ(direct.board, other->board);
      EXPECT_EQ(direct.log, other->log);
      EXPECT_EQ(direct.quarantined, other->quarantined);
      EXPECT_EQ(direct.firstSave, other->firstSave);
      EXPECT_EQ(direct.saveAfterAChange, other->saveAfterAChange);
    }
    return direct;
  }

  // Borrowed from the session's tree catalogue, so both are fetched again after the restart.
  Tree* oak = nullptr;
  Tree* pine = nullptr;
};

TEST_F(BoardExactLoadTest, AFloorLoadsTheSameWithOrWithoutTheDirectBinding) {
  const std::string o = oak->idString, p = pine->idString;
  const std::string empty = Slot();
  // Oak with seed 1 in slot 0 and pine with seed 0 and a bug in slot 2, leaving gaps that show
  // whether slots keep their places.
  const std::string planted = Slots(Slot(TreeRecord(o)), empty, Slot(TreeRecord(p, "0", "true")), empty);
  // One above MaxSeed is still accepted, so two above is the first generation refused: with a
  // MaxSeed of 4, 5 binds exactly and 6 does not.
  const std::string tooHigh = std::to_string(oak->MaxSeed() + 2);
  struct Case {
    const char* what;
    std::string floorOne;
    bool exact;                 // floor 1 is bound straight from the document
    std::string document = "";  // the whole stored document, when it is not the one around floor 1
  };
  // What counts is the parsed content, not its spelling: spaces, escapes and a repeated member
  // still bind, while a wrong type, a missing or extra member, or another order does not. The
  // large seeds guard against narrowing: 4294967297 is 2^32 + 1 and would turn into a valid 1 if
  // cut to 32 bits, and 18446744073709551615 would turn into -1 as a signed 64-bit number.
  const Case cases[] = {
      {"trees of two types, one with a bug", Floor("1", "true", planted), true},
      {"locked, every slot empty", Floor("1", "false", Slots(empty, empty, empty, empty)), true},
      {"a tree at its type's next generation",
       Floor("1", "true", Slots(empty, Slot(TreeRecord(o, std::to_string(oak->MaxSeed() + 1))), empty, empty)), true},
      {"a seed written as -0", Floor("1", "true", Slots(Slot(TreeRecord(o, "-0")), empty, empty, empty)), true},
      {"spaces between the tokens",
       "{ \"$type\" : \"BoardItem+PersistentData\", \"key\":\"1\",\n\"unlocked\": true,\"slots\":" + planted + " }",
       true},
      {"a member named twice, the last counting",
       Floor("1", "true", Slots(Slot(TreeRecord(o, "1,\"seed\":2")), empty, empty, empty)), true},
      {"an unknown tree id", Floor("1", "true", Slots(Slot(TreeRecord("felled-tree")), empty, empty, empty)), false},
      {"a negative generation", Floor("1", "true", Slots(Slot(TreeRecord(o, "-1")), empty, empty, empty)), false},
      {"a generation past the type's next",
       Floor("1", "true", Slots(Slot(TreeRecord(o, tooHigh)), empty, empty, empty)), false},
      {"a generation past 32 bits", Floor("1", "true", Slots(Slot(TreeRecord(o, "4294967297")), empty, empty, empty)),
       false},
      {"a generation past 63 bits",
       Floor("1", "true", Slots(Slot(TreeRecord(o, "18446744073709551615")), empty, empty, empty)), false},
      {"a generation written as a float", Floor("1", "true", Slots(Slot(TreeRecord(o, "1.0")), empty, empty, empty)),
       false},
      {"a generation written as a text", Floor("1", "true", Slots(Slot(TreeRecord(o, "\"1\"")), empty, empty, empty)),
       false},
      {"a bug written as a number", Floor("1", "true", Slots(Slot(TreeRecord(o, "1", "0")), empty, empty, empty)),
       false},
      {"unlocked written as a text", Floor("1", "\"yes\"", planted), false},
      {"a key written as a number",
       "{\"$type\":\"BoardItem+PersistentData\",\"key\":1,\"unlocked\":true,\"slots\":" + planted + "}", false},
      {"a key naming another floor", Floor("7", "true", planted), false},
      {"a member more on the floor",
       "{\"$type\":\"BoardItem+PersistentData\",\"key\":\"1\",\"unlocked\":true,\"slots\":" + planted + ",\"zz\":1}",
       false},
      {"a member more on a tree",
       Floor("1", "true", Slots(Slot(TreeRecord(o, "1", "false,\"zz\":1")), empty, empty, empty)), false},
      {"no unlocked member", "{\"$type\":\"BoardItem+PersistentData\",\"key\":\"1\",\"slots\":" + planted + "}", false},
      {"no bug member",
       Floor("1", "true",
             Slots(Slot("\"" + o + "\":{\"$type\":\"PlantTree+PersistentData\",\"seed\":1}"), empty, empty, empty)),
       false},
      {"a slot missing", Floor("1", "true", "{\"0\":" + empty + ",\"1\":" + empty + ",\"2\":" + empty + "}"), false},
      {"a slot more",
       Floor("1", "true",
             "{\"0\":" + empty + ",\"1\":" + empty + ",\"2\":" + empty + ",\"3\":" + empty +
                 ",\"4\":" + Slot(TreeRecord(o)) + "}"),
       false},
      {"slots out of order",
       Floor("1", "true",
             "{\"1\":" + Slot(TreeRecord(o)) + ",\"0\":" + empty + ",\"2\":" + empty + ",\"3\":" + empty + "}"),
       false},
      {"members in another order",
       "{\"key\":\"1\",\"$type\":\"BoardItem+PersistentData\",\"unlocked\":true,\"slots\":" + planted + "}", false},
      {"escaped member names",
       "{\"\\u0024type\":\"BoardItem+PersistentData\",\"k\\u0065y\":\"1\",\"unlocked\":true,\"slots\":{\"\\u0030\":" +
           Slot(TreeRecord(o)) + ",\"1\":" + empty + ",\"2\":" + empty + ",\"3\":" + empty + "}}",
       true},
      {"an escaped tree id", Floor("1", "true", Slots(Slot(TreeRecord(EscapedFirstLetter(o))), empty, empty, empty)),
       true},
      {"two trees in a slot", Floor("1", "true", Slots(Slot(TreeRecord(o) + "," + TreeRecord(p)), empty, empty, empty)),
       false},
      {"a tree record of no value", Floor("1", "true", Slots(Slot("\"" + o + "\":null"), empty, empty, empty)), false},
      {"a slot of no record", Floor("1", "true", Slots(empty, "null", empty, empty)), false},
      {"a record of another class where a slot's belongs",
       Floor("1", "true",
             Slots(empty, "{\"$type\":\"PlantTree+PersistentData\",\"seed\":1,\"bug\":false}", empty, empty)),
       false},
      {"a record of an unknown class", "{\"$type\":\"Nothing+PersistentData\",\"key\":\"1\"}", false},
      {"a floor of no record", "null", false},
      {"a value that does not read elsewhere in the document: it is kept aside", Floor("1", "true", planted), true,
       "{\"0\":" + Floor("0", "\"maybe\"", Slots(empty, empty, empty, empty)) +
           ",\"1\":" + Floor("1", "true", planted) + "}"},
      {"records under keys that are no floor's", Floor("1", "true", planted), true,
       "{\"01\":" + Floor("1", "true", planted) + ",\"1\":" + Floor("1", "true", planted) +
           ",\"40\":" + Floor("40", "true", planted) + "}"},
      {"a document that does not read", "", false, "{\"1\":" + Floor("1", "true", planted)},
  };
  for (const Case& c : cases) {
    // The comparisons fail inside LoadEveryWay, where the message alone would not tell which row
    // was being loaded.
    SCOPED_TRACE(c.what);
    const std::string stored = c.document.empty() ? Document(c.floorOne) : c.document;
    const LoadOutcome direct = LoadEveryWay(stored);
    // The document around floor 1 holds two more floors as a save writes them.
    const size_t others = c.document.empty() ? 2 : 0;
    // A case placed between the two good floors expects 3 or 2, so a bad floor 1 must not stop its
    // neighbours from binding. A case with its own document expects 1 or 0.
    EXPECT_EQ(direct.boundExactly, others + (c.exact ? 1 : 0));
  }
}

TEST_F(BoardExactLoadTest, ADocumentAsASaveWritesItIsReadFromItsText) {
  const std::string o = oak->idString, p = pine->idString;
  const std::string empty = Slot();
  const std::string planted = Slots(Slot(TreeRecord(o)), empty, Slot(TreeRecord(p, "0", "true")), empty);
  const std::string floorZero = Floor("0", "true", planted);
  const std::string floorOne = Floor("1", "false", Slots(empty, empty, empty, empty));
  // Only two floors are stored, so a document may hold fewer than the board has and still be read
  // from its text.
  const std::string saved = "{\"0\":" + floorZero + ",\"1\":" + floorOne + "}";
  struct Case {
    const char* what;
    std::string document;
    bool fromText;
  };
  // The text path is stricter than the exact binding. A seed of -0 binds exactly from the nodes in
  // the test above but is refused here, and so is a single space or NUL byte after the last brace.
  // A refused document must still end in the same result as the other paths.
  const Case cases[] = {
      {"as a save writes it", saved, true},
      {"a tree at its type's next generation",
       "{\"0\":" +
           Floor("0", "true", Slots(Slot(TreeRecord(o, std::to_string(oak->MaxSeed() + 1))), empty, empty, empty)) +
           "}",
       true},
      {"floors out of order", "{\"1\":" + floorOne + ",\"0\":" + floorZero + "}", false},
      {"a floor named twice", "{\"0\":" + floorZero + ",\"0\":" + Floor("0", "false", planted) + "}", false},
      {"a key past the board's floors", "{\"0\":" + floorZero + ",\"9\":" + Floor("9", "true", planted) + "}", false},
      {"a space after the document", saved + " ", false},
      {"a byte-order mark before it", "\xEF\xBB\xBF" + saved, false},
      {"a NUL byte after it", saved + std::string(1, '\0'), false},
      {"a generation with a leading zero: the document does not read",
       "{\"0\":" + Floor("0", "true", Slots(Slot(TreeRecord(o, "01")), empty, empty, empty)) + "}", false},
      {"a generation written as -0",
       "{\"0\":" + Floor("0", "true", Slots(Slot(TreeRecord(o, "-0")), empty, empty, empty)) + "}", false},
      {"a tree id with a control character",
       "{\"0\":" + Floor("0", "true", Slots(Slot(TreeRecord(o + "\x01")), empty, empty, empty)) + "}", false},
      {"no floor at all", "{}", false},
      {"cut short", saved.substr(0, saved.size() - 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the choice of path is checked here; that the board, log, quarantine and saves agree is
    // checked inside the call, for refused documents as well.
    EXPECT_EQ(LoadEveryWay(c.document).readFromText, c.fromText);
  }
}

}  // namespace
