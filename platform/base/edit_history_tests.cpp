// The undo history: steps undone and redone back to the exact bytes, the
// saved mark, redo dropped by a new change, and the byte bound.

#include "platform/base/edit_history.h"

#include <gtest/gtest.h>

#include <random>

namespace vex {
namespace {

std::vector<uint8_t> Doc(std::string_view s) { return {s.begin(), s.end()}; }

TEST(EditHistory, UndoAndRedoGiveBackEveryStateExactly) {
  const std::vector<std::string_view> states = {"", "abc", "abXc", "Xc", "Xc and a longer tail", "a"};
  EditHistory h;
  h.Start(Doc(states[0]));
  for (size_t i = 1; i < states.size(); ++i) EXPECT_TRUE(h.Record(Doc(states[i]), "s" + std::to_string(i)));
  EXPECT_FALSE(h.Record(Doc(states.back()), "same")) << "no change, no step";
  for (size_t i = states.size() - 1; i > 0; --i) {
    EXPECT_EQ(h.Undo(), "s" + std::to_string(i));
    EXPECT_EQ(h.State(), Doc(states[i - 1]));
  }
  EXPECT_FALSE(h.Undo());
  for (size_t i = 1; i < states.size(); ++i) {
    EXPECT_EQ(h.Redo(), "s" + std::to_string(i));
    EXPECT_EQ(h.State(), Doc(states[i]));
  }
  EXPECT_FALSE(h.Redo());
}

// Runs of one repeated byte make the changed middle ambiguous: the equal
// head and the equal tail may overlap, and a step must still cut out only
// the bytes that changed.
TEST(EditHistory, RandomInsertionsAndDeletionsAmongRepeatedBytesUndoExactly) {
  std::mt19937 random(31);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::vector<uint8_t>> states = {Doc("aab")};
    EditHistory h;
    h.Start(states[0]);
    for (int i = 0; i < 60; ++i) {
      std::vector<uint8_t> next = states.back();
      const size_t at = random() % (next.size() + 1);
      const size_t length = 1 + random() % 4;
      if (random() % 2 == 0 || next.empty()) {
        next.insert(next.begin() + long(at), length, uint8_t("ab"[random() % 2]));
      } else {
        next.erase(next.begin() + long(std::min(at, next.size() - 1)),
                   next.begin() + long(std::min(at + length, next.size())));
      }
      if (h.Record(next, "step")) states.push_back(next);
    }
    for (size_t i = states.size() - 1; i > 0; --i) {
      ASSERT_TRUE(h.Undo());
      ASSERT_EQ(h.State(), states[i - 1]) << "round " << round << ", undoing step " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
      ASSERT_TRUE(h.Redo());
      ASSERT_EQ(h.State(), states[i]) << "round " << round << ", redoing step " << i;
    }
  }
}

TEST(EditHistory, TheSavedMarkAndANewChangeAfterUndo) {
  EditHistory h;
  h.Start(Doc("a"));
  EXPECT_TRUE(h.AtSaved());
  h.Record(Doc("ab"), "1");
  h.MarkSaved();
  h.Record(Doc("abc"), "2");
  EXPECT_FALSE(h.AtSaved());
  h.Undo();
  EXPECT_TRUE(h.AtSaved());
  h.Undo();
  EXPECT_FALSE(h.AtSaved());
  // A new change here drops the redo steps, the saved state among them.
  h.Record(Doc("aZ"), "3");
  EXPECT_FALSE(h.Redo());
  h.Undo();
  EXPECT_EQ(h.State(), Doc("a"));
  EXPECT_FALSE(h.AtSaved());
  h.Redo();
  EXPECT_FALSE(h.AtSaved()) << "the saved state can no longer be reached";
}

TEST(EditHistory, TheByteBoundDropsTheOldestStepsAndKeepsTheSavedMarkRight) {
  EditHistory h(4096);
  std::vector<uint8_t> doc(1000, 0);
  h.Start(doc);
  h.MarkSaved();
  for (int i = 1; i <= 500; ++i) {
    doc[size_t(i % 1000)] = uint8_t(i);
    h.Record(doc, "x");
    EXPECT_LE(h.Bytes(), 4096u);
  }
  EXPECT_LT(h.Steps(), 500u);
  size_t undone = 0;
  while (h.Undo()) ++undone;
  EXPECT_EQ(undone, h.Steps());
  EXPECT_FALSE(h.AtSaved()) << "the saved state was dropped with the oldest steps";
  // One step bigger than the bound is still kept, alone.
  h.Record(std::vector<uint8_t>(10000, 7), "huge");
  EXPECT_EQ(h.Steps(), 1u);
  EXPECT_EQ(h.Undo(), "huge");
}

TEST(EditHistory, AThousandSmallStepsOfAMapSizedDocumentAreAllKept) {
  EditHistory h;
  std::vector<uint8_t> doc(100000, 0);
  h.Start(doc);
  std::mt19937 random(7);
  std::vector<std::vector<uint8_t>> seen{doc};
  for (int i = 0; i < 1000; ++i) {
    doc[random() % doc.size()] ^= uint8_t(1 + random() % 255);
    h.Record(doc, "x");
    seen.push_back(doc);
  }
  EXPECT_EQ(h.Steps(), 1000u);
  for (int i = 999; i >= 0; --i) {
    h.Undo();
    ASSERT_EQ(h.State(), seen[size_t(i)]) << i;
  }
}

}  // namespace
}  // namespace vex
