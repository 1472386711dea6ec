// Keystrokes on the two-set layout, fed to the composition automaton and the
// editor's text rules, checked against the Johab text they must produce.

#include "hangul/text/hangul_automaton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hangul/hex_text.h"
#include "hangul/text/han_field.h"
#include "hangul/text/hangul_tables.h"
#include "hangul/text/johab.h"
#include "platform/base/key_codes.h"

namespace vex {
namespace {

// Plays the editor around the automaton: every result goes into the field
// text, and the pending text is taken on the following polls, as the editor
// does between two key presses.
//
// Key notation: a lower-case letter is the plain key, an upper-case letter
// the key with Shift held; '<' Backspace, '|' Enter, '^' Shift+Space,
// '>' the Right arrow, '#' Home, '@' the D4 prefix byte (the key after it
// is `symbol_key`); anything else is that byte.
struct Typist {
  explicit Typist(bool korean = true) { st.korean_mode = korean; }

  HanInputState st;
  std::string text;
  int max_length = 80;
  std::string symbol_key = "A";
  std::string shown;                 // last text drawn at the cursor
  std::vector<std::string> shows;    // last text drawn for each key ("" none)
  std::vector<std::string> results;  // every non-empty result
  int mode_switches = 0;
  int exit_key = 0;

  void Apply(PollOutcome out) {
    for (const InputAction& a : out.actions) {
      if (a.kind == InputAction::Kind::Show) {
        shown = a.text;
      } else {
        ++mode_switches;
      }
    }
    if (out.wants_symbol_key) {
      Apply(FinishSymbol(st, symbol_key));
      return;
    }
    if (out.result.empty()) return;
    results.push_back(out.result);
    FieldChange change = ApplyResult(st, text, out.result, max_length);
    if (change.kind == FieldChange::Kind::Exit) exit_key = int(change.exit_key);
  }

  void Press(const KeyEvent& event) {
    shown.clear();
    Apply(PressKey(st, event));
    while (HasPending(st)) Apply(TakePending(st));
    shows.push_back(shown);
  }

  void Type(std::string_view keys) {
    for (char c : keys) {
      switch (c) {
        case '<': Press({key::Byte(key::kBackspace)}); break;
        case '|': Press({key::Byte(key::kEnter)}); break;
        case '^': Press({" ", true}); break;
        case '>': Press({key::Ext(key::kRight)}); break;
        case '#': Press({key::Ext(key::kHome)}); break;
        case '@': Press({std::string(1, kSymbolPrefix)}); break;
        default: Press({std::string(1, c), c >= 'A' && c <= 'Z'}); break;
      }
    }
  }

  std::string Composing() const {
    return st.composing.Empty() ? std::string() : SyllableText(st.composing);
  }
};

std::string S(std::string_view v) { return std::string(v); }

struct TypedCase {
  const char* keys;
  std::string committed;
  std::string composing;
};

void ExpectTyped(const TypedCase& c) {
  Typist t;
  t.Type(c.keys);
  EXPECT_EQ(Hex(t.text), Hex(c.committed)) << "keys " << c.keys;
  EXPECT_EQ(Hex(t.Composing()), Hex(c.composing)) << "keys " << c.keys;
  // What is on screen at the cursor is the composing syllable.
  if (!c.composing.empty()) {
    EXPECT_EQ(Hex(t.shown), Hex(c.composing)) << "keys " << c.keys;
  }
}

TEST(HangulAutomaton, RealWordsOnTheTwoSetLayout) {
  const TypedCase cases[] = {
      {"dkssudgktpdy", S("안녕하세"_j), S("요"_j)},
      {"rkqtdl", S("값"_j), S("이"_j)},
      {"dlfrek", S("읽"_j), S("다"_j)},
      {"ekfrrhrl", S("닭고"_j), S("기"_j)},
      {"dmltk", S("의"_j), S("사"_j)},
      {"dmlwk", S("의"_j), S("자"_j)},
      {"anjgo", S("뭐"_j), S("해"_j)},
      {"rhoscksgdk", S("괜찮"_j), S("아"_j)},
      {"djqtdj", S("없"_j), S("어"_j)},
      {"dkswdk", S("앉"_j), S("아"_j)},
      {"qkfqek", S("밟"_j), S("다"_j)},
      {"gkfxdk", S("핥"_j), S("아"_j)},
      {"dmfvek", S("읊"_j), S("다"_j)},
      {"tlfgdj", S("싫"_j), S("어"_j)},
      {"dhlrnrdj", S("외국"_j), S("어"_j)},
      {"Enldj", S("뛰"_j), S("어"_j)},
      {"Qkfmek", S("빠르"_j), S("다"_j)},
      {"dlTek", S("있"_j), S("다"_j)},
      {"Wkwkd", S("짜"_j), S("장"_j)},
      {"rrhc", S(""_j), S("꽃"_j)},
      {"dPdml", S("예"_j), S("의"_j)},
      {"dOrl", S("얘"_j), S("기"_j)},
      {"Tmfprl", S("쓰레"_j), S("기"_j)},
      {"gnjfTls", S("훨"_j), S("씬"_j)},
      {"dkssud gktpdy|", S("안녕 하세요"_j), S("")},
      {"gksrmf", S("한"_j), S("글"_j)},
  };
  for (const TypedCase& c : cases) ExpectTyped(c);
}

TEST(HangulAutomaton, EdgeCasesOfComposition) {
  const TypedCase cases[] = {
      // The final moves on to the syllable that a following vowel starts.
      {"gksk", S("하"_j), S("나"_j)},
      // A compound final, and none after a compound vowel.
      {"ekfr", S(""), S("닭"_j)},
      {"dhkfr", S("왈"_j), S("ㄱ"_j)},
      // Tense consonants from a doubled key or from Shift; R then Shift+R
      // is taken as the doubled key.
      {"rr", S(""), S("ㄲ"_j)},
      {"R", S(""), S("ㄲ"_j)},
      {"rR", S(""), S("ㄲ"_j)},
      {"rrr", S("ㄲ"_j), S("ㄱ"_j)},
      {"r<", S(""), S("")},
      // Vowels alone, and a vowel that makes no compound.
      {"hk", S(""), S("ㅘ"_j)},
      {"kk", S("ㅏ"_j), S("ㅏ"_j)},
      {"ml", S(""), S("ㅢ"_j)},
      // A plain space ends the syllable: the next letter starts a new one.
      {"gks k", S("한 "_j), S("ㅏ"_j)},
      {"gks r", S("한 "_j), S("ㄱ"_j)},
      // A non-letter key commits and is typed after the syllable.
      {"gks1", S("한1"_j), S("")},
  };
  for (const TypedCase& c : cases) ExpectTyped(c);
}

TEST(HangulAutomaton, SyllableGrowsInPlace) {
  struct Case {
    const char* keys;
    std::vector<std::string> shows;  // what each key leaves drawn at the cursor
  };
  const Case cases[] = {
      {"gks", {S("ㅎ"_j), S("하"_j), S("한"_j)}},
      {"gksk", {S("ㅎ"_j), S("하"_j), S("한"_j), S("나"_j)}},
      {"ekfr", {S("ㄷ"_j), S("다"_j), S("달"_j), S("닭"_j)}},
      // r then Backspace wipes the syllable with two spaces.
      {"r<", {S("ㄱ"_j), S("  ")}},
      // Backspace walks back through every state, then deletes.
      {"ekfr<<<<<", {S("ㄷ"_j), S("다"_j), S("달"_j), S("닭"_j), S("달"_j), S("다"_j),
                     S("ㄷ"_j), S("  "), S("")}},
      // The oldest of the five undo entries is forgotten, never a newer one.
      {"rrkfr<<<<", {S("ㄱ"_j), S("ㄲ"_j), S("까"_j), S("깔"_j), S("깕"_j), S("깔"_j),
                     S("까"_j), S("ㄲ"_j), S("  ")}},
  };
  for (const Case& c : cases) {
    Typist t;
    t.Type(c.keys);
    ASSERT_EQ(t.shows.size(), c.shows.size()) << c.keys;
    for (size_t k = 0; k < c.shows.size(); ++k) {
      EXPECT_EQ(Hex(t.shows[k]), Hex(c.shows[k])) << c.keys << " key " << k;
    }
  }
}

TEST(HangulAutomaton, BackspaceAfterTheFinalMovedOn) {
  Typist t;
  t.text = "ab";
  FillWidths(t.st, t.text);
  t.Type("gksk");
  ASSERT_EQ(Hex(t.text), Hex("ab하"_j));
  t.Type("<");
  EXPECT_EQ(Hex(t.shown), Hex("ㄴ"_j));
  EXPECT_EQ(Hex(t.Composing()), Hex("ㄴ"_j));
  t.Type("<");
  EXPECT_EQ(t.shown, "  ");
  EXPECT_TRUE(t.st.composing.Empty());
  EXPECT_EQ(Hex(t.text), Hex("ab하"_j));
  t.Type("<");  // deletes 하: two Backspace bytes
  EXPECT_EQ(Hex(t.results.back()), "08 08");
  EXPECT_EQ(t.text, "ab");
  t.Type("<");
  EXPECT_EQ(Hex(t.results.back()), "08");
  EXPECT_EQ(t.text, "a");
  t.Type("<<<");  // one more than there is: no effect
  EXPECT_EQ(t.text, "");
  EXPECT_EQ(t.st.width_count, 0);
}

TEST(HangulAutomaton, BackspaceAfterCompoundSplit) {
  Typist t;
  t.Type("ekfrk");  // 닭 + ㅏ: 달 committed, 가 composing
  EXPECT_EQ(Hex(t.text), Hex("달"_j));
  EXPECT_EQ(Hex(t.Composing()), Hex("가"_j));
  t.Type("<");
  EXPECT_EQ(Hex(t.Composing()), Hex("ㄱ"_j));
  t.Type("<<");
  EXPECT_EQ(t.text, "");
}

TEST(HangulAutomaton, EveryCompoundVowel) {
  const TypedCase cases[] = {
      {"rhk", S(""), S("과"_j)}, {"rho", S(""), S("괘"_j)}, {"rhl", S(""), S("괴"_j)},
      {"rnj", S(""), S("궈"_j)}, {"rnp", S(""), S("궤"_j)}, {"rnl", S(""), S("귀"_j)},
      {"rml", S(""), S("긔"_j)},
      // Pairs that make no compound.
      {"rhj", S("고"_j), S("ㅓ"_j)}, {"rnk", S("구"_j), S("ㅏ"_j)},
      {"rlm", S("기"_j), S("ㅡ"_j)}, {"rhkl", S("과"_j), S("ㅣ"_j)},
  };
  for (const TypedCase& c : cases) ExpectTyped(c);
}

TEST(HangulAutomaton, EveryCompoundFinalAndItsSplit) {
  struct Case {
    const char* keys;
    std::string composed;
    std::string then_vowel_committed;  // after one more k (ㅏ)
    std::string then_vowel_composing;
  };
  const Case cases[] = {
      {"rkrt", S("갃"_j), S("각"_j), S("사"_j)}, {"rksw", S("갅"_j), S("간"_j), S("자"_j)},
      {"rksg", S("갆"_j), S("간"_j), S("하"_j)}, {"rkfr", S("갉"_j), S("갈"_j), S("가"_j)},
      {"rkfa", S("갊"_j), S("갈"_j), S("마"_j)}, {"rkfq", S("갋"_j), S("갈"_j), S("바"_j)},
      {"rkft", S("갌"_j), S("갈"_j), S("사"_j)}, {"rkfx", S("갍"_j), S("갈"_j), S("타"_j)},
      {"rkfv", S("갎"_j), S("갈"_j), S("파"_j)}, {"rkfg", S("갏"_j), S("갈"_j), S("하"_j)},
      {"rkqt", S("값"_j), S("갑"_j), S("사"_j)},
  };
  for (const Case& c : cases) {
    ExpectTyped({c.keys, S(""), c.composed});
    std::string keys = std::string(c.keys) + "k";
    ExpectTyped({keys.c_str(), c.then_vowel_committed, c.then_vowel_composing});
    // No third consonant joins a compound final.
    keys = std::string(c.keys) + "r";
    ExpectTyped({keys.c_str(), c.composed, S("ㄱ"_j)});
  }
}

TEST(HangulAutomaton, EverySimpleFinalMovesOnBeforeAVowel) {
  struct Case {
    const char* consonant;
    std::string closed;   // 하 closed by the consonant
    std::string next;     // the syllable the consonant starts before ㅏ
  };
  const Case cases[] = {
      {"r", S("학"_j), S("가"_j)}, {"R", S("핚"_j), S("까"_j)}, {"s", S("한"_j), S("나"_j)},
      {"e", S("핟"_j), S("다"_j)}, {"f", S("할"_j), S("라"_j)}, {"a", S("함"_j), S("마"_j)},
      {"q", S("합"_j), S("바"_j)}, {"t", S("핫"_j), S("사"_j)}, {"T", S("핬"_j), S("싸"_j)},
      {"d", S("항"_j), S("아"_j)}, {"w", S("핮"_j), S("자"_j)}, {"c", S("핯"_j), S("차"_j)},
      {"z", S("핰"_j), S("카"_j)}, {"x", S("핱"_j), S("타"_j)}, {"v", S("핲"_j), S("파"_j)},
      {"g", S("핳"_j), S("하"_j)},
  };
  for (const Case& c : cases) {
    std::string keys = std::string("gk") + c.consonant;
    ExpectTyped({keys.c_str(), S(""), c.closed});
    keys += "k";
    ExpectTyped({keys.c_str(), S("하"_j), c.next});
  }
}

TEST(HangulAutomaton, ConsonantsThatCannotCloseASyllable) {
  const TypedCase cases[] = {
      {"gkE", S("하"_j), S("ㄸ"_j)}, {"gkQ", S("하"_j), S("ㅃ"_j)}, {"gkW", S("하"_j), S("ㅉ"_j)},
      {"gkEk", S("하"_j), S("따"_j)}, {"gkQk", S("하"_j), S("빠"_j)}, {"gkWk", S("하"_j), S("짜"_j)},
  };
  for (const TypedCase& c : cases) ExpectTyped(c);
}

TEST(HangulAutomaton, TenseConsonants) {
  const TypedCase cases[] = {
      {"rr", S(""), S("ㄲ"_j)}, {"ee", S(""), S("ㄸ"_j)}, {"qq", S(""), S("ㅃ"_j)},
      {"tt", S(""), S("ㅆ"_j)}, {"ww", S(""), S("ㅉ"_j)},
      {"R", S(""), S("ㄲ"_j)},  {"E", S(""), S("ㄸ"_j)},  {"Q", S(""), S("ㅃ"_j)},
      {"T", S(""), S("ㅆ"_j)},  {"W", S(""), S("ㅉ"_j)},
      {"eE", S(""), S("ㄸ"_j)}, {"tT", S(""), S("ㅆ"_j)},
      // Keys without a tense form just start the next syllable.
      {"ss", S("ㄴ"_j), S("ㄴ"_j)}, {"aa", S("ㅁ"_j), S("ㅁ"_j)}, {"gg", S("ㅎ"_j), S("ㅎ"_j)},
      {"SS", S("ㄴ"_j), S("ㄴ"_j)},
      // A tense consonant is not doubled again.
      {"RR", S("ㄲ"_j), S("ㄲ"_j)}, {"Rr", S("ㄲ"_j), S("ㄱ"_j)},
  };
  for (const TypedCase& c : cases) ExpectTyped(c);
}

TEST(HangulAutomaton, EveryKeyOfTheLayout) {
  const char* letters = "abcdefghijklmnopqrstuvwxyz";
  const std::string plain[26] = {
      S("ㅁ"_j), S("ㅠ"_j), S("ㅊ"_j), S("ㅇ"_j), S("ㄷ"_j), S("ㄹ"_j), S("ㅎ"_j),
      S("ㅗ"_j), S("ㅑ"_j), S("ㅓ"_j), S("ㅏ"_j), S("ㅣ"_j), S("ㅡ"_j), S("ㅜ"_j),
      S("ㅐ"_j), S("ㅔ"_j), S("ㅂ"_j), S("ㄱ"_j), S("ㄴ"_j), S("ㅅ"_j), S("ㅕ"_j),
      S("ㅍ"_j), S("ㅈ"_j), S("ㅌ"_j), S("ㅛ"_j), S("ㅋ"_j)};
  for (int k = 0; k < 26; ++k) {
    std::string shifted = plain[k];
    switch (letters[k]) {
      case 'e': shifted = S("ㄸ"_j); break;
      case 'o': shifted = S("ㅒ"_j); break;
      case 'p': shifted = S("ㅖ"_j); break;
      case 'q': shifted = S("ㅃ"_j); break;
      case 'r': shifted = S("ㄲ"_j); break;
      case 't': shifted = S("ㅆ"_j); break;
      case 'w': shifted = S("ㅉ"_j); break;
      default: break;
    }
    for (bool shift : {false, true}) {
      for (char c : {letters[k], char(letters[k] - 'a' + 'A')}) {
        Typist t;
        t.Press({std::string(1, c), shift});
        EXPECT_EQ(Hex(t.Composing()), Hex(shift ? shifted : plain[k]))
            << "key " << c << " shift " << shift;
      }
    }
  }
}

TEST(HangulAutomaton, CapsLockIsNotShift) {
  Typist t;
  t.Press({"R", false});  // an upper-case letter without Shift held
  EXPECT_EQ(Hex(t.Composing()), Hex("ㄱ"_j));
  t.Press({"k", false});
  t.Press({"T", false});
  EXPECT_EQ(Hex(t.Composing()), Hex("갓"_j));
}

TEST(HangulAutomaton, EnglishModeTakesKeysAsTyped) {
  Typist t(false);
  t.Type("gks Rk1|");
  EXPECT_EQ(t.text, "gks Rk1");
  EXPECT_TRUE(t.st.composing.Empty());
  EXPECT_EQ(t.exit_key, 13);
}

TEST(HangulAutomaton, ShiftSpaceSwitchesModeAndCommits) {
  Typist t;
  t.Type("gks^");
  EXPECT_EQ(Hex(t.text), Hex("한"_j));
  EXPECT_TRUE(t.st.composing.Empty());
  EXPECT_FALSE(t.st.korean_mode);
  EXPECT_EQ(t.mode_switches, 1);
  t.Type("ab^gk");
  EXPECT_TRUE(t.st.korean_mode);
  EXPECT_EQ(t.mode_switches, 2);
  EXPECT_EQ(Hex(t.text), Hex("한ab"_j));
  EXPECT_EQ(Hex(t.Composing()), Hex("하"_j));
  // Backspace after a switch deletes the last character, not a syllable.
  Typist u;
  u.Type("gks^<");
  EXPECT_EQ(u.text, "");
}

TEST(HangulAutomaton, EnterWhileComposingCommitsFirst) {
  Typist t;
  t.Type("gks|");
  ASSERT_EQ(t.results.size(), 2u);
  EXPECT_EQ(Hex(t.results[0]), Hex("한"_j));
  EXPECT_EQ(t.results[1], "\r");
  EXPECT_EQ(Hex(t.text), Hex("한"_j));
  EXPECT_EQ(t.exit_key, 13);
  EXPECT_EQ(t.st.width_count, 0);
}

TEST(HangulAutomaton, ExtendedKeys) {
  Typist t;
  t.Type("gks>");
  ASSERT_EQ(t.results.size(), 2u);
  EXPECT_EQ(Hex(t.results[0]), Hex("한"_j));
  EXPECT_EQ(Hex(t.results[1]), "00 4D");
  EXPECT_EQ(t.exit_key, 77);
  // An ignored extended key is no character: Backspace still deletes one.
  Typist u(false);
  u.Type("ab#<");
  EXPECT_EQ(u.text, "a");
}

TEST(HangulAutomaton, SymbolPrefix) {
  Typist t;
  t.symbol_key = "\xB3";
  t.Type("@");
  EXPECT_EQ(Hex(t.text), "D4 B3");
  t.Type("<");  // the symbol is one two-byte character
  EXPECT_EQ(t.text, "");
  // Dropped while a syllable is composing.
  Typist u;
  u.Type("gk@");
  EXPECT_EQ(u.text, "");
  EXPECT_EQ(Hex(u.Composing()), Hex("하"_j));
  u.Type("<");
  EXPECT_EQ(Hex(u.Composing()), Hex("ㅎ"_j));
  // An extended key cannot follow the prefix into the text.
  Typist w;
  w.symbol_key = key::Ext(key::kHome);
  w.Type("@");
  EXPECT_EQ(w.text, "");
}

TEST(HangulAutomaton, MaximumLengthDropsWithoutLosingBackspace) {
  Typist t;
  t.max_length = 8;
  t.text = "abcdefgh";
  FillWidths(t.st, t.text);
  t.Type("gks ");  // 한 and the space do not fit
  EXPECT_EQ(t.text, "abcdefgh");
  t.Type("<");
  EXPECT_EQ(t.text, "abcdefg");
  t.Type("<");
  EXPECT_EQ(t.text, "abcdef");
  // Room for one byte is no room for a syllable.
  t.Type("x");
  EXPECT_EQ(t.text, "abcdef");  // still Korean mode: x is ㅌ, composing
  t.Type("k ");
  EXPECT_EQ(Hex(t.text), Hex("abcdef타"_j));
  t.Type("<");
  EXPECT_EQ(t.text, "abcdef");
}

TEST(HangulAutomaton, EditorTextRules) {
  struct Case {
    std::string text;
    std::string result;
    FieldChange::Kind kind;
    int exit_key;
    int back;
    std::string after;
  };
  using K = FieldChange::Kind;
  const Case cases[] = {
      {"ab", "\r", K::Exit, 13, 0, "ab"},
      {"ab", "\x1b", K::Exit, 27, 0, "\x1b"},
      {"ab", key::Ext(key::kLeft), K::Exit, 75, 0, "ab"},
      {"ab", key::Ext(key::kRight), K::Exit, 77, 0, "ab"},
      {"ab", key::Ext(key::kUp), K::Exit, 72, 0, "ab"},
      {"ab", key::Ext(key::kDown), K::Exit, 80, 0, "ab"},
      {"ab", key::Ext(key::kDel), K::None, 0, 0, "ab"},
      {"ab", key::Ext(key::kF1), K::None, 0, 0, "ab"},
      {"ab", "\b", K::Erase, 0, 1, "a"},
      {"ab", "\b\b", K::Erase, 0, 2, ""},
      {"a", "\b\b", K::Erase, 0, 1, ""},
      {"", "\b", K::None, 0, 0, ""},
      {"ab", "\t", K::Append, 0, 0, "ab\t"},
      {"ab", "c", K::Append, 0, 0, "abc"},
      {"abc", "d", K::None, 0, 0, "abc"},
      {"a", S("한"_j), K::Append, 0, 0, "a" + S("한"_j)},
      {"ab", S("한"_j), K::None, 0, 0, "ab"},
  };
  for (const Case& c : cases) {
    HanInputState st;
    std::string text = c.text;
    FieldChange change = ApplyResult(st, text, c.result, 3);
    EXPECT_EQ(change.kind, c.kind) << Hex(c.text) << " + " << Hex(c.result);
    EXPECT_EQ(int(change.exit_key), c.exit_key) << Hex(c.result);
    EXPECT_EQ(change.back, c.back) << Hex(c.result);
    EXPECT_EQ(Hex(text), Hex(c.after)) << Hex(c.result);
  }
}

TEST(HangulAutomaton, WidthListNeverOverflows) {
  HanInputState st;
  for (int k = 0; k < 300; ++k) AddWidth(st, 1 + k % 2);
  EXPECT_EQ(st.width_count, 256);
  EXPECT_EQ(st.widths[255], 2);  // the newest: k = 299
  EXPECT_EQ(st.widths[0], 1);    // k = 44 after 44 were let go
  std::string long_text(300, 'x');
  FillWidths(st, long_text);
  EXPECT_EQ(st.width_count, 256);
  for (int k = 0; k < 300; ++k) ForgetLastWidth(st);
  EXPECT_EQ(st.width_count, 0);
}

TEST(HangulTables, SyllableTextRoundTrip) {
  EXPECT_EQ(Hex(SyllableText({20, 3, 5})), "D0 65");  // 한
  EXPECT_EQ(Hex(SyllableText({2, 3, 1})), "88 61");   // 가
  EXPECT_EQ(Hex(SyllableText({2, 2, 1})), Hex("ㄱ"_j));
  for (int i = 1; i <= 20; ++i) {
    for (int m = 2; m <= 29; ++m) {
      for (int f = 1; f <= 29; ++f) {
        const Syllable s{i, m, f};
        ASSERT_EQ(DecodeSyllable(SyllableText(s)), s) << i << " " << m << " " << f;
      }
    }
  }
}

TEST(HangulTables, FinalsAndInitialsAgree) {
  // Every consonant that can close a syllable comes back as itself.
  for (int i = 2; i <= 20; ++i) {
    const int f = FinalOfInitial(i);
    if (f == 1) continue;
    EXPECT_EQ(InitialOfFinal(f), i) << "initial " << i;
  }
  // Every compound final splits into its own row.
  for (size_t row = 0; row < kCompoundFinals.size(); ++row) {
    const CompoundFinal& c = kCompoundFinals[row];
    EXPECT_EQ(InitialOfFinal(c.compound), kVowelBase + int(row));
    EXPECT_EQ(CompoundFinalOf(c.first_final, c.second_initial), c.compound);
  }
  EXPECT_EQ(FinalOfInitial(6), 1);   // ㄸ
  EXPECT_EQ(FinalOfInitial(10), 1);  // ㅃ
  EXPECT_EQ(FinalOfInitial(15), 1);  // ㅉ
  EXPECT_EQ(FinalOfInitial(99), 1);
  EXPECT_EQ(InitialOfFinal(-1), 1);
}

}  // namespace
}  // namespace vex
