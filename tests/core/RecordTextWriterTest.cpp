#include "core/RecordTextWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/DocumentTree.h"
#include "core/PersistentDataError.h"
#include "core/PersistentFields.h"
#include "core/PersistentRecord.h"

namespace {
// A record with a field of every kind records have, and a nested record and map of records.
struct EveryKind : PersistentRecord<EveryKind> {
  static constexpr const char* Type = "TestKinds+PersistentData";
  int32_t small = 0;
  int64_t big = 0;
  bool flag = false;
  double number = 0;
  std::string text;
  std::optional<std::string> maybe;
  std::shared_ptr<AbstractPersistentData> inner;
  PersistentFields::RecordMap children;
  void Fields(PersistentFields& f) override {
    f("small", small);
    f("big", big);
    f("flag", flag);
    f("number", number);
    f("text", text);
    f("maybe", maybe);
    f("inner", inner);
    f("children", children);
  }
};

std::string TextOf(AbstractPersistentData* record) {
  std::string text;
  RecordTextWriter out(text);
  PersistentFields::WriteRecord(record, out);
  return text;
}

void ExpectSameFields(const EveryKind& read, const EveryKind& written) {
  EXPECT_EQ(read.small, written.small);
  EXPECT_EQ(read.big, written.big);
  EXPECT_EQ(read.flag, written.flag);
  // Bit for bit (-0.0 included); a value that is not finite is written as null and reads as 0.
  const double expected = std::isfinite(written.number) ? written.number : 0.0;
  EXPECT_EQ(std::bit_cast<uint64_t>(read.number), std::bit_cast<uint64_t>(expected)) << read.number;
  EXPECT_EQ(read.text, written.text);
  EXPECT_EQ(read.maybe, written.maybe);
  EXPECT_EQ(read.inner != nullptr, written.inner != nullptr);
  EXPECT_EQ(read.children.size(), written.children.size());
}
}  // namespace

// Each record's text is the compact dump the documents have always held (nlohmann prints the
// parsed text back byte for byte), and it reads back to the same fields.
TEST(RecordTextWriterTest, TheTextIsTheCompactDumpAndReadsBackTheSameRecord) {
  struct Case {
    const char* name;
    double number;
    std::string text;
    int64_t big;
    std::optional<std::string> maybe;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"plain", 1.5, "oak", 7, "note"},
      {"many digits", 0.30000000000000004, "", 0, std::nullopt},
      {"a third", 1.0 / 3, "x", -1, ""},
      {"whole double", 3.0, "x", 0, std::nullopt},
      {"large double in exponent form", 1e16, "x", 0, std::nullopt},
      {"largest fixed double", 123456789012345.0, "x", 0, std::nullopt},
      {"tiny double", 1e-5, "x", 0, std::nullopt},
      {"smallest subnormal", 5e-324, "x", 0, std::nullopt},
      {"largest double", std::numeric_limits<double>::max(), "x", 0, std::nullopt},
      {"negative zero", -0.0, "x", 0, std::nullopt},
      {"infinity guarded", inf, "x", 0, std::nullopt},
      {"not a number guarded", std::nan(""), "x", 0, std::nullopt},
      {"extreme integers", -1234.5678, "x", std::numeric_limits<int64_t>::min(), std::nullopt},
      {"largest integer", 2.0, "x", std::numeric_limits<int64_t>::max(), std::nullopt},
      {"escapes", 0, "quote \" backslash \\ slash / \b\t\n\f\r \x01 \x1f \x7f", 0, "\"\\"},
      {"unicode", 0, "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8c\xb3", 0, "\xe2\x82\xac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EveryKind record;
    record.small = std::numeric_limits<int32_t>::min();
    record.big = c.big;
    record.flag = true;
    record.number = c.number;
    record.text = c.text;
    record.maybe = c.maybe;
    auto inner = std::make_shared<EveryKind>();
    inner->text = c.text;
    record.inner = inner;
    record.children["b"] = std::make_shared<EveryKind>();
    record.children["a \"quoted\""] = std::make_shared<EveryKind>();

    const std::string text = TextOf(&record);
    const auto parsed = PersistentFields::Json::parse(text);
    EXPECT_EQ(parsed.dump(), text);
    PersistentFields::Problems problems;
    const DocumentTree tree(text);
    auto read = PersistentFields::ReadRecord(tree, tree.Root(), PersistentFields::Place{nullptr, "$"}, &problems);
    ASSERT_NE(read, nullptr);
    // A value that is not finite reads back as the default, and is listed.
    EXPECT_EQ(problems.size(), std::isfinite(c.number) ? 0u : 1u);
    ExpectSameFields(*AbstractPersistentData::Cast<EveryKind>(read), record);
  }
}

TEST(RecordTextWriterTest, FormsOfValuesAreTheStoredOnes) {
  const struct {
    double value;
    const char* text;
  } doubles[] = {{0.1, "0.1"},      {3.0, "3.0"},        {-0.0, "-0.0"},
                 {1e16, "1e+16"},   {1e-5, "1e-05"},     {0.0001, "0.0001"},
                 {1e300, "1e+300"}, {5e-324, "5e-324"},  {1.0 / 3, "0.3333333333333333"},
                 {NAN, "null"},     {-INFINITY, "null"}, {123456789012345.0, "123456789012345.0"}};
  for (const auto& d : doubles) {
    std::string text;
    RecordTextWriter(text).Double(d.value);
    EXPECT_EQ(text, d.text) << d.value;
  }
  std::string text;
  RecordTextWriter(text).String("a\"b\\c\b\t\n\f\r\x01\x1f\x7f \xc3\xa9 /");
  EXPECT_EQ(text, "\"a\\\"b\\\\c\\b\\t\\n\\f\\r\\u0001\\u001f\x7f \xc3\xa9 /\"");
}

TEST(RecordTextWriterTest, TextsThatAreNotUtf8AreRefusedAndNothingIsWritten) {
  const char* bad[] = {
      "\xff",              // never in UTF-8
      "\xc3",              // cut short
      "\xc0\xaf",          // overlong
      "\xe0\x80\xaf",      // overlong
      "\xed\xa0\x80",      // a surrogate
      "\xf4\x90\x80\x80",  // past U+10FFFF
      "ok \xe6\x97",       // cut short at the end
  };
  for (const char* text : bad) {
    std::string out = "{";
    EXPECT_THROW(RecordTextWriter(out).String(text), PersistentDataError) << text;
    EXPECT_EQ(out, "{");
    // The reader agrees: such a text could never have been read from a document.
    const std::string quoted = std::string("\"") + text + "\"";
    EXPECT_THROW(DocumentTree{quoted}, PersistentDataError);
  }
  std::string out;
  EXPECT_NO_THROW(RecordTextWriter(out).String("\xf4\x8f\xbf\xbf \xef\xbf\xbf \xed\x9f\xbf"));
}
