// Key scripts: tokens, quoted texts and their escapes, commands, and errors
// that name the line.

#include "platform/hosts/key_script.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen/keyboard.h"

namespace vex {
namespace {

// The keys of a script as text: a byte as itself (or <n> when not
// printable), an extended key as [n], Shift as a leading ^.
std::string Keys(const ScriptParse& p) {
  // Flattens the events into one string, so a whole script can be checked against one literal.
  // Each key ends with a blank, which is why the expected texts do too.
  std::string out;
  for (const ScriptEvent& ev : p.events) {
    // Commands are left out here; they have a test of their own that looks at the fields.
    if (ev.kind != ScriptEvent::Key) continue;
    if (ev.ahead) out += "ahead:";
    if (ev.shift) out += "^";
    // The extended form is tested first, since its first byte is zero and would otherwise print as
    // <0>.
    if (key::IsExt(ev.key)) out += "[" + std::to_string(key::ScanOf(ev.key)) + "]";
    else if (uint8_t(ev.key[0]) >= 32 && uint8_t(ev.key[0]) < 127) out += ev.key;
    else out += "<" + std::to_string(uint8_t(ev.key[0])) + ">";
    out += " ";
  }
  return out;
}

// Runs scripts that must parse and compares the flattened keys. A wrong code, a lost Shift state
// or a wrong order all show up as a text difference.
TEST(KeyScriptTest, KeyTokens) {
  struct Case {
    const char* script;
    const char* keys;
  };
  // A typed space prints as itself plus the separator, so two blanks in a row mean the Space key.
  // For example, "aB 1!" in quotes gives a, ^B, a space, 1 and ^!, with Shift worked out for the
  // capital and the exclamation mark.
  const Case cases[] = {
      {"Enter Esc Tab Backspace Space", "<13> <27> <9> <8>   "},
      {"Up Down Left Right", "[72] [80] [75] [77] "},
      {"Home End PgUp PgDn Ins Del", "[71] [79] [73] [81] [82] [83] "},
      {"F1 F2 F9 F10 F11 F12", "[59] [60] [67] [68] [133] [134] "},
      {"Alt+Q Alt+A Alt+Z Alt+M Alt+P Alt+L", "[16] [30] [44] [50] [25] [38] "},
      {"Ctrl+Left Ctrl+Right", "[115] [116] "},
      {"Ctrl+A Ctrl+z Ctrl+Y Ctrl+Z", "<1> <26> <25> <26> "},
      {"Shift+A Shift+z Shift+Space", "^A ^Z ^  "},
      {"Shift+Up Shift+Down Shift+Left Shift+Right", "^[72] ^[80] ^[75] ^[77] "},
      {"Shift+Home Shift+PgDn Shift+Enter Shift+Esc Shift+F1", "^[71] ^[81] ^<13> ^<27> ^[59] "},
      {"byte:212 byte:1 ext:45 ext:0", "<212> <1> [45] [0] "},
      {"\"aB 1!\"", "a ^B   1 ^! "},
      {"\"say \\\"hi\\\" \\\\\"", "s a y   ^\" h i ^\"   \\ "},
      {"ahead Esc ahead Alt+X ahead byte:65 ahead \"Y\"", "ahead:<27> ahead:[45] ahead:A ahead:^Y "},
      {"\"\"", ""},
  };
  for (const Case& c : cases) {
    const ScriptParse p = ParseKeyScript(c.script);
    // Stops the test at once, because a failed parse has no events to compare; the message shows
    // the script and the parser's own error.
    ASSERT_TRUE(p.ok()) << c.script << ": " << p.error;
    EXPECT_EQ(Keys(p), c.keys) << c.script;
  }
}

TEST(KeyScriptTest, CommentsAndLinesAreSkippedAndLineNumbersKept) {
  const ScriptParse p = ParseKeyScript("# start\nEnter  # answer the banner\n\n  \"#x\" Esc# no blank\r\n");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.events.size(), 4u);
  EXPECT_EQ(p.events[0].line, 2);
  EXPECT_EQ(p.events[1].key, "#");  // inside quotes # is a character
  EXPECT_EQ(p.events[1].line, 4);
  EXPECT_EQ(p.events[3].key, key::Byte(key::kEsc));
}

TEST(KeyScriptTest, Commands) {
  // Blanks and newlines separate tokens alike, so several commands can share a line. Only the
  // recorded line number tells them apart, here 2 for wait.
  const ScriptParse p = ParseKeyScript("mouse 120 -3 5\nwait 1500 shot out/a.png mouse 0 0 0 close");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.events.size(), 5u);
  EXPECT_EQ(p.events[0].kind, ScriptEvent::Mouse);
  EXPECT_EQ(p.events[0].x, 120);
  EXPECT_EQ(p.events[0].y, -3);
  EXPECT_EQ(p.events[0].buttons, 5);
  EXPECT_EQ(p.events[1].kind, ScriptEvent::Wait);
  EXPECT_EQ(p.events[1].ms, 1500);
  EXPECT_EQ(p.events[1].line, 2);
  EXPECT_EQ(p.events[2].kind, ScriptEvent::Shot);
  EXPECT_EQ(p.events[2].file, "out/a.png");
  EXPECT_EQ(p.events[3].buttons, 0);
  EXPECT_EQ(p.events[4].kind, ScriptEvent::Close);
  const ScriptParse w = ParseKeyScript("wheel -2 wheel 3");
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.events[0].kind, ScriptEvent::Wheel);
  EXPECT_EQ(w.events[0].notches, -2);
  EXPECT_EQ(w.events[1].notches, 3);
}

// Every script here must fail, and the line in the message must be that of the faulty token, even
// when valid keys came before it.
TEST(KeyScriptTest, ErrorsNameTheLineAndKeepNoEvents) {
  struct Case {
    const char* script;
    const char* error_start;
  };
  // The cases cover names that are close to valid, numbers just outside their range such as byte:0
  // and byte:256, operands that are absent or not numbers, and quoted texts left open. A text
  // broken by a newline is reported at its opening line, so 1 and not 2.
  const Case cases[] = {
      {"Enter\nEnterr", "2: "},
      {"Enter\n\n\"open", "3: "},
      {"\"two\nlines\"", "1: "},
      {"Alt+1", "1: "},
      {"Alt+", "1: "},
      {"Shift+1", "1: "},
      {"Ctrl+1", "1: "},
      {"Ctrl+", "1: "},
      {"byte:0", "1: "},
      {"byte:256", "1: "},
      {"ext:300", "1: "},
      {"byte:x", "1: "},
      {"F13", "1: "},
      {"enter", "1: "},  // key names are spelt as documented
      {"Esc\nmouse 1 2", "2: "},
      {"mouse 1 2 x", "1: "},
      {"wheel", "1: "},
      {"wheel up", "1: "},
      {"wait", "1: "},
      {"wait -5", "1: "},
      {"wait 10ms", "1: "},
      {"Esc\nEsc\nshot", "3: "},
      {"ahead", "1: "},
      {"ahead \"ab\"", "1: "},
      {"ahead \"\"", "1: "},
      {"a", "1: "},  // characters are typed in quotes
      {"ahead wait", "1: "},
  };
  for (const Case& c : cases) {
    const ScriptParse p = ParseKeyScript(c.script);
    EXPECT_FALSE(p.ok()) << c.script;
    // rfind with position 0 matches only at the start, so the wording after the line number is
    // free to change.
    EXPECT_EQ(p.error.rfind(c.error_start, 0), 0u) << c.script << " -> " << p.error;
    EXPECT_TRUE(p.events.empty()) << c.script;
  }
}

}  // namespace
}  // namespace vex
