#include "converter/core/label_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace vex {
namespace {

// A table and the text fields of its records, which it reads back to tell
// keys apart: blank-padded to 20 bytes, as NAME.INX holds them.
struct Table {
  std::vector<uint8_t> fields;
  LabelTable table;
  void Add(std::string_view text, uint32_t record) {
    fields.resize(std::max<size_t>(fields.size(), (size_t(record) + 1) * LabelTable::kKeyBytes), ' ');
    PutField(fields.data() + size_t(record) * LabelTable::kKeyBytes, LabelTable::kKeyBytes, text);
    table.SetRecordFields(fields.data(), LabelTable::kKeyBytes);
    table.Add(text, record);
  }
  void Reserve(size_t n) { table.Reserve(n); }
  uint32_t First(std::string_view name) const { return table.First(name); }
  uint32_t Next(uint32_t record) const { return table.Next(record); }
};

std::set<uint32_t> RecordsOf(const Table& t, std::string_view name) {
  std::set<uint32_t> out;
  for (uint32_t r = t.First(name); r != LabelTable::kEnd; r = t.Next(r)) EXPECT_TRUE(out.insert(r).second) << r;
  return out;
}

TEST(LabelTable, FindsEveryRecordOfATextOnceAndNoOther) {
  Table t;
  const char* texts[] = {"door", "key  ", "door", "", "doors", "door ", "do"};
  for (uint32_t r = 0; r < std::size(texts); ++r) t.Add(texts[r], r);
  EXPECT_EQ(RecordsOf(t, "door"), (std::set<uint32_t>{0, 2, 5}));
  EXPECT_EQ(RecordsOf(t, "key"), (std::set<uint32_t>{1}));
  EXPECT_EQ(RecordsOf(t, ""), (std::set<uint32_t>{3}));
  EXPECT_EQ(RecordsOf(t, "doors"), (std::set<uint32_t>{4}));
  EXPECT_EQ(t.First("doo"), LabelTable::kEnd);
  EXPECT_EQ(t.First("key  "), LabelTable::kEnd);  // names come trimmed
}

TEST(LabelTable, KeysAreTheirFirstTwentyBytes) {
  Table t;
  const std::string twenty(20, 'a');
  t.Add(twenty, 0);
  t.Add(twenty + "b", 1);
  EXPECT_EQ(RecordsOf(t, twenty), (std::set<uint32_t>{0, 1}));
  // A label name longer than any index text matches none.
  EXPECT_EQ(t.First(twenty + "b"), LabelTable::kEnd);
  EXPECT_EQ(t.First(std::string(19, 'a')), LabelTable::kEnd);
}

// Keys are read a word at a time: texts of every length up to twenty, that
// differ only in their last byte, or only by a zero byte at the end, each
// find their own record and no other.
TEST(LabelTable, KeysOfEveryLengthAndByteAreToldApart) {
  Table t;
  std::vector<std::string> texts;
  for (size_t n = 0; n <= LabelTable::kKeyBytes; ++n)
    for (char last : {'x', 'y', '\0', '\xB0'}) {
      std::string text(n, 'k');
      for (size_t i = 0; i < n; ++i) text[i] = char('a' + (i * 7) % 26);
      if (n > 0) text[n - 1] = last;
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
  for (uint32_t r = 0; r < texts.size(); ++r) t.Add(texts[r], r);
  for (uint32_t r = 0; r < texts.size(); ++r)
    EXPECT_EQ(RecordsOf(t, texts[r]), (std::set<uint32_t>{r})) << testing::PrintToString(texts[r]);
}

// Two keys whose hash tags are equal and whose first slots
// are the same in a table of 16: only the record's text tells them apart.
TEST(LabelTable, KeysWithTheSameTagAreToldApartByTheirText) {
  Table t;
  t.Add("k0049206", 0);
  EXPECT_EQ(t.First("k0209131"), LabelTable::kEnd);
  t.Add("k0209131", 1);
  EXPECT_EQ(RecordsOf(t, "k0049206"), (std::set<uint32_t>{0}));
  EXPECT_EQ(RecordsOf(t, "k0209131"), (std::set<uint32_t>{1}));
}

TEST(LabelTable, KeepsEveryTextThroughGrowthWithAndWithoutReserve) {
  for (bool reserve : {false, true}) {
    Table t;
    if (reserve) t.Reserve(1000);
    for (uint32_t r = 0; r < 3000; ++r) t.Add("label" + std::to_string(r % 1500), r);
    for (uint32_t k = 0; k < 1500; ++k)
      ASSERT_EQ(RecordsOf(t, "label" + std::to_string(k)), (std::set<uint32_t>{k, k + 1500})) << k << reserve;
    EXPECT_EQ(t.First("label1500"), LabelTable::kEnd);
  }
}

}  // namespace
}  // namespace vex
