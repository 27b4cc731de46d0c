/*
 * Holds DocumentTree against the nlohmann JSON library by giving both the same text and asking
 * whether they agree. LibraryReads tells whether the library accepts a text, and AsJson rebuilds a
 * library value from the tree's nodes so the two readings can be compared. A refusal by the tree
 * has to arrive as a PersistentDataError from its constructor. The last test looks at the tree
 * directly, for what such a comparison can't show: number kinds, lookup by name, repeated names
 * and the nesting limit.
 */
#include "core/DocumentTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/PersistentDataError.h"

namespace {

using Kind = DocumentTree::Kind;

// What the tree reads back as JSON, to hold it against the JSON library's own reading.
nlohmann::ordered_json AsJson(const DocumentTree& tree, const DocumentTree::Node& node) {
  // Each number kind goes back through its own field. The library compares 3, 3u and 3.0 as equal,
  // so a wrong kind would pass the comparisons built on this function; the kinds have a test of
  // their own below.
  switch (node.kind) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return node.boolean;
    case Kind::Integer: return node.integer;
    case Kind::Unsigned: return node.unsignedInteger;
    case Kind::Float: return node.number;
    case Kind::String: return std::string(tree.Text(node));
    case Kind::Array: {
      auto array = nlohmann::ordered_json::array();
      tree.ForEachChild(node, [&](const DocumentTree::Node& child) { array.push_back(AsJson(tree, child)); });
      return array;
    }
    case Kind::Object: {
      auto object = nlohmann::ordered_json::object();
      // ordered_json keeps its members in insertion order and compares them in that order, so the
      // tree must hand out its children in document order too.
      tree.ForEachChild(node, [&](const DocumentTree::Node& child) {
        object[std::string(tree.Key(child))] = AsJson(tree, child);
      });
      return object;
    }
  }
  return nullptr;
}

// A number too large for a double raises a different exception from a syntax error. Catching the
// common base turns both into a plain refusal.
bool LibraryReads(const std::string& text) {
  try {
    const auto parsed = nlohmann::ordered_json::parse(text);
    return !parsed.is_discarded();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

TEST(DocumentTreeTest, ReadsAndRefusesWhatTheJsonLibraryDoes) {
  // The two headings in the list are for the reader; the verdict comes from LibraryReads at run
  // time. 18446744073709551615 is the largest unsigned 64-bit value and -9223372036854775808 the
  // smallest signed one, so their neighbours must be read as floating point. 1e-400 shrinks to
  // zero and is read, while 1e400 overflows and is refused. Texts with a zero byte need their
  // length spelled out, because a plain literal would end at that byte.
  const std::string texts[] = {
      // Read.
      R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
      " \t\r\n{ \"a\" : [ ] , \"b\" : { } } \n",
      "\xEF\xBB\xBF{\"bom\":1}",
      "null",
      "[0,-0,1.5,-2.5e3,1E+2,18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]",
      "[1e-400,0.0000]",
      R"(["\"\\\/\b\f\n\r\t","\u00e9\u20ac\ud83d\ude00","\u0000"])",
      "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"]",
      R"({"k":1,"k":2,"j":3})",
      std::string("{\"a\":1}\0 trailing", 17),
      // Refused.
      "",
      "   ",
      "{",
      R"({"a":1)",
      R"({"a":1,})",
      "[1,]",
      R"({"a" 1})",
      "{a:1}",
      "[01]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[+1]",
      "[1e400]",
      "[-]",
      "[tru]",
      "[nul]",
      "{} {}",
      "[\"\t\"]",
      R"(["\x"])",
      R"(["\u12"])",
      R"(["\ud800"])",
      R"(["\ud800\u0041"])",
      R"(["\udc00"])",
      "[\"\xC0\xAF\"]",
      "[\"\xED\xA0\x80\"]",
      "[\"\xF4\x90\x80\x80\"]",
      "[\"\xE2\x82\"]",
      "[\"\x80\"]",
      "[\"\xFF\"]",
      "\"abc",
      std::string("[1,\0 2]", 7),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const bool expected = LibraryReads(text);
    // Just one of the two expectations runs for a text. An exception of another type is not caught
    // here and fails the test.
    try {
      const DocumentTree tree(text);
      EXPECT_TRUE(expected) << "read what the JSON library refuses";
      if (expected) {
        EXPECT_EQ(AsJson(tree, tree.Root()), nlohmann::ordered_json::parse(text));
      }
    } catch (const PersistentDataError&) {
      EXPECT_FALSE(expected) << "refused what the JSON library reads";
    }
  }
}

TEST(DocumentTreeTest, LongTextsReadLikeTheJsonLibraryWhereverTheirSpecialBytesFall) {
  // Texts are scanned several bytes at a time: each kind of byte that needs attention, at every
  // place of a run of plain text, in a value and in a member name.
  const std::string specials[] = {"\\\"", "\\n",  "\\u00e9", "\xC3\xA9", "\xF0\x9F\x98\x80", "\t",
                                  "\x1F", "\x7F", "\x80",    "\xC3",     "\xED\xA0\x80",     "~ }"};
  for (const std::string& special : specials)
    for (size_t before = 0; before < 17; ++before) {
      // Both document forms put two bytes before the text, so the special bytes start at offsets 2
      // to 18 of the document. The fillers add up to 17, which keeps the length the same for one
      // special wherever it stands.
      const std::string text = std::string(before, 'a') + special + std::string(17 - before, 'b');
      for (const std::string& document : {"[\"" + text + "\"]", "{\"" + text + "\":1}"}) {
        SCOPED_TRACE(document);
        const bool expected = LibraryReads(document);
        try {
          const DocumentTree tree(document);
          EXPECT_TRUE(expected) << "read what the JSON library refuses";
          if (expected) EXPECT_EQ(AsJson(tree, tree.Root()), nlohmann::ordered_json::parse(document));
        } catch (const PersistentDataError&) {
          EXPECT_FALSE(expected) << "refused what the JSON library reads";
        }
      }
    }
  // A text cut off in the middle of a run of plain text.
  EXPECT_THROW(DocumentTree("[\"" + std::string(30, 'a')), PersistentDataError);
}

TEST(DocumentTreeTest, NumbersKeepTheirKindAndTheLastOfARepeatedNameCounts) {
  const std::string text = R"({"n":-3,"u":3,"f":3.0,"k":"first","k":"last"})";
  const DocumentTree tree(text);
  const auto& root = tree.Root();
  EXPECT_EQ(tree.Find(root, "n")->kind, Kind::Integer);
  EXPECT_EQ(tree.Find(root, "u")->kind, Kind::Unsigned);
  EXPECT_EQ(tree.Find(root, "f")->kind, Kind::Float);
  EXPECT_EQ(tree.Text(*tree.Find(root, "k")), "last");
  EXPECT_EQ(tree.Find(root, "absent"), nullptr);
  int members = 0;
  tree.ForEachChild(root, [&](const DocumentTree::Node&) { ++members; });
  // Five members are written, but the two named "k" count as one.
  EXPECT_EQ(members, 4);

  // Nesting stops at the limit the game's documents keep to.
  EXPECT_NO_THROW(DocumentTree(std::string(64, '[') + std::string(64, ']')));
  EXPECT_THROW(DocumentTree(std::string(65, '[') + std::string(65, ']')), PersistentDataError);

  // An object of many members finds its repeated names too, whether its names rise in order up
  // to the repeated one (as a saved document's do) or not.
  for (const int first : {0, 100}) {
    // From 0 to 39 the names don't rise as text, since "10" sorts before "9"; from 100 to 139 they
    // do. The repeated name is the last one, 39 or 139, so 41 members are written and 40 are
    // visited.
    std::string many = "{";
    for (int i = first; i < first + 40; ++i) many += "\"" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    const std::string repeated = std::to_string(first + 39);
    many += "\"" + repeated + "\":\"again\"}";
    SCOPED_TRACE(many);
    const DocumentTree large(many);
    EXPECT_EQ(large.Text(*large.Find(large.Root(), repeated)), "again");
    members = 0;
    large.ForEachChild(large.Root(), [&](const DocumentTree::Node&) { ++members; });
    EXPECT_EQ(members, 40);
  }
}
