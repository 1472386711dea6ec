#include "converter/core/label_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace vex {
namespace {

std::set<uint32_t> RecordsOf(const LabelTable& t, std::string_view name) {
  std::set<uint32_t> out;
  for (uint32_t r = t.First(name); r != LabelTable::kEnd; r = t.Next(r)) EXPECT_TRUE(out.insert(r).second) << r;
  return out;
}

TEST(LabelTable, FindsEveryRecordOfATextOnceAndNoOther) {
  LabelTable t;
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
  LabelTable t;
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
  LabelTable t;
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

TEST(LabelTable, KeepsEveryTextThroughGrowthWithAndWithoutReserve) {
  for (bool reserve : {false, true}) {
    LabelTable t;
    if (reserve) t.Reserve(1000);
    for (uint32_t r = 0; r < 3000; ++r) t.Add("label" + std::to_string(r % 1500), r);
    for (uint32_t k = 0; k < 1500; ++k)
      ASSERT_EQ(RecordsOf(t, "label" + std::to_string(k)), (std::set<uint32_t>{k, k + 1500})) << k << reserve;
    EXPECT_EQ(t.First("label1500"), LabelTable::kEnd);
  }
}

}  // namespace
}  // namespace vex
