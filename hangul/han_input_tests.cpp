// The line editor over a scripted host: keys go in one at a time with their
// Shift state, and the test checks the text, the exit key, the tones and
// what the field looks like on the screen afterwards.

#include "hangul/han_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hangul/han_lib.h"
#include "hangul/hex_text.h"
#include "hangul/kits_test_support.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/hosts/test_host.h"
#include "platform/screen/keyboard.h"
#include "platform/screen/platform.h"

namespace vex {
namespace {

// Glyph data that is not blank, so that every character leaves its own
// pattern and a misplaced one shows.
void FillFonts(HanFonts& fonts) {
  for (size_t k = 0; k < fonts.han.size(); ++k) fonts.han[k] = uint8_t(k * 37 + (k >> 5) * 11);
  for (size_t k = 0; k < fonts.eng.size(); ++k) fonts.eng[k] = uint8_t(k * 53 + (k >> 4) * 7);
  for (size_t k = 0x20 * 16; k < 0x21 * 16; ++k) fonts.eng[k] = 0;  // the space is blank
}

// The line editor polls between keys: once the script is used up it may
// poll a while before the run ends.
test::TestHost Starving() {
  test::TestHost host;
  host.starve_limit = 100000;
  return host;
}

class HanInputTest : public ::testing::Test {
 protected:
  HanInputTest() : platform_(host_, Dos(std::filesystem::temp_directory_path())),
                   han_(platform_, Program::MapEditor) {
    FillFonts(han_.fonts);
    reference_.Clear(0);
  }

  // Key notation as in the automaton tests: an upper-case letter is typed
  // with Shift held; '<' Backspace, '|' Enter, '^' Shift+Space, '!' Esc,
  // '>' Right.
  void Script(std::string_view keys) {
    for (char c : keys) {
      switch (c) {
        case '<': host_.script.push_back({key::Byte(key::kBackspace)}); break;
        case '|': host_.script.push_back({key::Byte(key::kEnter)}); break;
        case '^': host_.script.push_back({" ", true}); break;
        case '!': host_.script.push_back({key::Byte(key::kEsc)}); break;
        case '>': host_.script.push_back({key::Ext(key::kRight)}); break;
        default: host_.script.push_back({std::string(1, c), c >= 'A' && c <= 'Z'}); break;
      }
    }
  }

  int Edit(int column, int row, int max_length, int mode, std::string& text) {
    ExitKey exit_key = ExitKey(-1);
    try {
      HanInput(han_, {column, row}, max_length, PrintMode(mode), {kFore, kBack}, exit_key, text);
    } catch (const HostExit&) {
      ADD_FAILURE() << "the editor was still waiting when the keys ran out";
    }
    return int(exit_key);
  }

  // The reference picture: what the field must look like, drawn directly.
  void Expect(int column, int row, int mode, std::string_view text) {
    HanPrintTo(reference_, han_.fonts, {column, row}, PrintMode(mode), {kFore, kBack}, text);
  }
  void ExpectLastCursorAt(int column, int y, int width) {
    HanPrintTo(reference_, han_.fonts, {column, y / 16}, PrintMode::Opaque, {kFore, kBack}, "  ");
    reference_.Box(column * 8, y, column * 8 + width, y + 15, kBack);
  }
  void ExpectScreenAsReference() {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int got = platform_.screen.Point(x, y), want = reference_.Point(x, y);
        ASSERT_EQ(got, want) << "first different pixel at (" << x << ", " << y << ")";
      }
    }
  }

  static constexpr int kFore = 14, kBack = 1;
  test::TestHost host_ = Starving();
  Platform platform_;
  HanLib han_;
  Screen reference_;
};

TEST_F(HanInputTest, TypesAKoreanSentence) {
  han_.input.korean_mode = true;
  Script("dkssudgktpdy dnflsms rhkdwkddmf djqtdj|");
  std::string text;
  EXPECT_EQ(Edit(2, 5, 60, 0, text), 13);
  const std::string expected(
      "안녕하세요 우리는 광장을 없어"_j);
  EXPECT_EQ(Hex(text), Hex(expected));
  Expect(2, 5, 0, expected);
  ExpectLastCursorAt(2 + int(expected.size()), 5 * 16, 16);
  ExpectScreenAsReference();
  EXPECT_TRUE(host_.script.empty());
}

TEST_F(HanInputTest, BackspaceWalksBackThenDeletes) {
  han_.input.korean_mode = true;
  // 한 + k: 하 committed, 나 composing; then ㄴ, nothing, and 하 deleted.
  Script("gksk<<<rmf|");
  std::string text = "ab";
  EXPECT_EQ(Edit(0, 0, 20, 0, text), 13);
  EXPECT_EQ(Hex(text), Hex("ab글"_j));
  Expect(0, 0, 0, "ab글"_j);
  ExpectLastCursorAt(4, 0, 16);
  ExpectScreenAsReference();
}

TEST_F(HanInputTest, BackspaceWipesDeletedCharactersOnScreen) {
  Script("<<|");
  // While the editor waits for Enter, b and c are already gone from the
  // screen (the cursor box at column 1 aside).
  bool checked = false;
  host_.on_key = [&](const std::string& k) {
    if (k != "\r") return;
    checked = true;
    for (int y = 1; y < 15; ++y) {
      for (int x = 9; x < 32; ++x) {
        if (x == 16) continue;
        ASSERT_EQ(platform_.screen.Point(x, y), kBack) << x << ", " << y;
      }
    }
  };
  std::string text = "abc";
  EXPECT_EQ(Edit(0, 0, 20, 0, text), 13);
  EXPECT_TRUE(checked);
  EXPECT_EQ(text, "a");
  Expect(0, 0, 0, "abc");
  Expect(1, 0, 0, "    ");
  ExpectLastCursorAt(1, 0, 8);
  ExpectScreenAsReference();
}

TEST_F(HanInputTest, InitialTextWithTrailingBlanks) {
  Script("c|");
  std::string text = "ab  ";
  EXPECT_EQ(Edit(5, 3, 8, 0, text), 13);
  EXPECT_EQ(text, "abc");
  // The blanks are drawn, and the cursor starts right after the letters.
  Expect(5, 3, 0, "ab  ");
  Expect(7, 3, 0, "c");
  ExpectLastCursorAt(8, 3 * 16, 8);
  ExpectScreenAsReference();
}

TEST_F(HanInputTest, MaximumLengthDropsTextButKeepsBackspace) {
  han_.input.korean_mode = true;
  Script("gks <x^yz|");
  std::string text = "abcdefgh";
  EXPECT_EQ(Edit(0, 1, 8, 0, text), 13);
  // 한 and the space are dropped, Backspace takes h, ㅌ is dropped when
  // committed by the switch to English, y fits and z does not.
  EXPECT_EQ(text, "abcdefgy");
}

TEST_F(HanInputTest, ShiftSpaceSoundsTheNewMode) {
  platform_.Tone(Note::G);
  platform_.Tone(Note::C);
  const int note_g = host_.tones[0], note_c = host_.tones[1];
  ASSERT_NE(note_g, note_c);
  host_.tones.clear();

  han_.input.korean_mode = true;
  Script("gks^ab^gk|");
  std::string text;
  EXPECT_EQ(Edit(0, 2, 20, 0, text), 13);
  EXPECT_EQ(Hex(text), Hex("한ab하"_j));
  EXPECT_EQ(host_.tones, (std::vector<int>{note_c, note_g}));
  EXPECT_TRUE(han_.input.korean_mode);
}

TEST_F(HanInputTest, SyllableAtTheLastColumnGoesToTheLineStart) {
  han_.input.korean_mode = true;
  Script("gk|");
  std::string text = "ab";
  EXPECT_EQ(Edit(77, 4, 10, 0, text), 13);
  EXPECT_EQ(Hex(text), Hex("ab하"_j));
  Expect(77, 4, 0, "ab");
  reference_.Box(79 * 8, 64, 79 * 8 + 16, 79, kBack);  // the box left there is wiped
  Expect(0, 4, 0, "하"_j);
  ExpectLastCursorAt(2, 64, 16);
  ExpectScreenAsReference();
}

TEST_F(HanInputTest, ExitKeysRestoreTheCursor) {
  struct Case {
    const char* keys;
    int exit_key;
    std::string text;
  };
  const Case cases[] = {
      {"ab|", 13, "ab"},   {"ab>", 77, "ab"},
      {"ab!", 27, "\x1b"}, {"gk>", 77, std::string("하"_j)},
  };
  for (const Case& c : cases) {
    han_.input.korean_mode = c.keys[0] == 'g';
    han_.input.cursor_column = 33;
    han_.input.cursor_row = 7;
    Script(c.keys);
    std::string text;
    EXPECT_EQ(Edit(10, 10, 20, 0, text), c.exit_key) << c.keys;
    EXPECT_EQ(Hex(text), Hex(c.text)) << c.keys;
    EXPECT_EQ(han_.input.cursor_column, 33);
    EXPECT_EQ(han_.input.cursor_row, 7);
    EXPECT_TRUE(han_.input.composing.Empty());
  }
}

TEST_F(HanInputTest, EscTextReturnsAtOnce) {
  Script("a|");
  std::string text = "\x1b";
  EXPECT_EQ(Edit(0, 0, 10, 0, text), 27);
  EXPECT_EQ(text, "\x1b");
  EXPECT_EQ(host_.script.size(), 2u);  // no key was read
}

TEST_F(HanInputTest, PixelRowModesPlaceTheField) {
  han_.input.korean_mode = true;
  Script("rmf|");
  std::string text;
  EXPECT_EQ(Edit(4, 100, 10, 2, text), 13);
  Expect(4, 100, 2, "글"_j);
  HanPrintTo(reference_, han_.fonts, {6, 100}, PrintMode::OpaqueAtPixelRow, {kFore, kBack}, "  ");
  reference_.Box(6 * 8, 100, 6 * 8 + 16, 115, kBack);
  ExpectScreenAsReference();
}

TEST_F(HanInputTest, CursorBlinksByPolls) {
  han_.input.blink_period = 100;  // lit below 12 polls, hidden up to 25
  std::vector<int> seen;
  host_.on_sleep = [&] {
    seen.push_back(platform_.screen.Point(40, 32));  // corner of the box at (5, 2)
    if (seen.size() == 120) host_.script.push_back({key::Byte(key::kEnter)});
  };
  std::string text;
  EXPECT_EQ(Edit(5, 2, 10, 0, text), 13);
  ASSERT_GE(seen.size(), 120u);
  // Lengths of the runs of lit and hidden polls.
  std::vector<std::pair<bool, int>> runs;
  for (int colour : seen) {
    const bool lit = colour == han_.input.cursor_colour;
    if (runs.empty() || runs.back().first != lit) runs.push_back({lit, 0});
    ++runs.back().second;
  }
  ASSERT_GE(runs.size(), 5u);
  EXPECT_EQ(runs[0], std::make_pair(true, 12));
  EXPECT_EQ(runs[1], std::make_pair(false, 13));
  EXPECT_EQ(runs[2], std::make_pair(true, 11));
  EXPECT_EQ(runs[3], std::make_pair(false, 13));
}

TEST_F(HanInputTest, ModeIndicatorIsDrawnWhereTheProgramSays) {
  han_.input.mode_indicator_column = 70;
  han_.input.mode_indicator_y = 400;
  han_.input.korean_mode = true;
  Script("^|");
  std::string text;
  EXPECT_EQ(Edit(0, 0, 10, 0, text), 13);
  Screen korean, english;
  HanPrintTo(korean, han_.fonts, {70, 400}, PrintMode::OpaqueAtPixelRow, {10, 7}, "한글"_j);
  HanPrintTo(english, han_.fonts, {70, 400}, PrintMode::OpaqueAtPixelRow, {10, 7}, "영문"_j);
  bool matches_english = true, matches_korean = true;
  for (int y = 400; y < 416; ++y) {
    for (int x = 560; x < 592; ++x) {
      matches_english &= platform_.screen.Point(x, y) == english.Point(x, y);
      matches_korean &= platform_.screen.Point(x, y) == korean.Point(x, y);
    }
  }
  EXPECT_TRUE(matches_english);
  EXPECT_FALSE(matches_korean);
}

TEST_F(HanInputTest, PutTextAdvancesAndWraps) {
  han_.input.cursor_column = 76;
  han_.input.cursor_row = 3;
  han_.input.width_count = 4;
  HanPutText(han_, "ab", PrintMode::Opaque, {kFore, kBack});
  EXPECT_EQ(han_.input.cursor_column, 78);
  EXPECT_EQ(han_.input.width_count, 4);
  HanPutText(han_, "한"_j, PrintMode::Opaque, {kFore, kBack});
  EXPECT_EQ(han_.input.cursor_column, 0);
  EXPECT_EQ(han_.input.width_count, 0);
  EXPECT_EQ(han_.input.cursor_row, 3);
  Expect(76, 3, 0, "ab한"_j);
  ExpectScreenAsReference();
}

}  // namespace
}  // namespace vex
