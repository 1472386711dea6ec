// Keys: the type-ahead buffer, Alt+letter scan codes, and the window's
// translation of physical keys into PC key codes.

#include <gtest/gtest.h>

#include <string>

#include "platform/hosts/host_sdl.h"
#include "platform/screen/keyboard.h"

namespace vex {
namespace {

// However long the program was busy, every key pressed waits its turn; a
// held key's repeats stop at the PC's fifteen waiting keys.
TEST(KeyBufferTest, KeysPressedAllWaitAndRepeatsStopAtFifteen) {
  KeyBuffer b;
  // The odd pushes are flagged as repeats and still go in, because fewer than fifteen keys wait at
  // each of them: the last push finds fourteen.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(b.Push(key::Byte(uint8_t('a' + i)), i % 2 == 1));
  EXPECT_FALSE(b.Push("z", true)) << "a repeat into fifteen waiting keys is dropped";
  // Only repeats are held to the limit, so this press becomes the sixteenth waiting key.
  EXPECT_TRUE(b.Push("y")) << "a key pressed is kept";
  EXPECT_TRUE(b.Push(key::Ext(key::kF1)));
  EXPECT_FALSE(b.Push("")) << "no key is no key";
  // Fifteen letters, "y" and F1 make 17; the refused "z" and the empty string took no place.
  EXPECT_EQ(b.Size(), 17u);
  std::string got;
  while (!b.Empty()) got += b.Pop();
  EXPECT_EQ(got, "abcdefghijklmnoy" + key::Ext(key::kF1));
  // An empty string is what Pop gives when nothing waits, which is why Push must refuse one as a
  // key.
  EXPECT_EQ(b.Pop(), "");
}

TEST(KeyCodesTest, AltLetterScanCodesFollowTheKeyPositions) {
  const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // Scan codes run on from left to right within a row, so a letter's code is its row's first plus
  // its place: R, at place 3 of the top row, gives 16 + 3 = 19.
  const int first[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i) {
      EXPECT_EQ(key::AltScan(rows[r][i]), first[r] + i) << rows[r][i];
      // Adding 32 turns an ASCII capital into its small letter, which must give the same code.
      EXPECT_EQ(key::AltScan(char(rows[r][i] + 32)), first[r] + i);
    }
  EXPECT_EQ(key::AltScan('1'), 0);
  // '@' is the character just before 'A' in ASCII, so it catches a range check that starts one too
  // low.
  EXPECT_EQ(key::AltScan('@'), 0);
}

// The keysym's layout-dependent sym field stays zero, so the cases can pass only on the physical
// key and the modifiers.
SDL_Keysym Sym(SDL_Scancode s, Uint16 mod = KMOD_NUM) {
  SDL_Keysym k{};
  k.scancode = s;
  k.mod = mod;
  return k;
}

TEST(PcKeyTest, PhysicalKeysGiveUsLayoutCodes) {
  struct Case {
    SDL_Scancode s;
    Uint16 mod;
    std::string want;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, KMOD_NUM, "a"},
      {SDL_SCANCODE_A, KMOD_LSHIFT, "A"},
      {SDL_SCANCODE_Z, KMOD_RSHIFT | KMOD_CAPS, "Z"},
      {SDL_SCANCODE_Q, KMOD_CAPS, "q"},  // Caps Lock would break the Korean Shift keys
      {SDL_SCANCODE_R, KMOD_LALT, key::Ext(19)},
      {SDL_SCANCODE_M, KMOD_RALT | KMOD_SHIFT, key::Ext(50)},
      {SDL_SCANCODE_C, KMOD_LCTRL, key::Byte(3)},
      {SDL_SCANCODE_1, 0, "1"},
      {SDL_SCANCODE_2, KMOD_SHIFT, "@"},
      {SDL_SCANCODE_0, KMOD_SHIFT, ")"},
      {SDL_SCANCODE_SEMICOLON, 0, ";"},
      {SDL_SCANCODE_APOSTROPHE, KMOD_SHIFT, "\""},
      {SDL_SCANCODE_SLASH, KMOD_SHIFT, "?"},
      {SDL_SCANCODE_GRAVE, KMOD_SHIFT, "~"},
      {SDL_SCANCODE_SPACE, KMOD_SHIFT, " "},
      {SDL_SCANCODE_RETURN, 0, key::Byte(13)},
      {SDL_SCANCODE_KP_ENTER, 0, key::Byte(13)},
      {SDL_SCANCODE_RETURN, KMOD_LALT, ""},  // the window's full-screen switch
      {SDL_SCANCODE_ESCAPE, 0, key::Byte(27)},
      {SDL_SCANCODE_TAB, 0, key::Byte(9)},
      {SDL_SCANCODE_BACKSPACE, 0, key::Byte(8)},
      {SDL_SCANCODE_UP, 0, key::Ext(72)},
      {SDL_SCANCODE_LEFT, 0, key::Ext(75)},
      {SDL_SCANCODE_LEFT, KMOD_LCTRL, key::Ext(115)},
      {SDL_SCANCODE_RIGHT, KMOD_RCTRL, key::Ext(116)},
      {SDL_SCANCODE_HOME, 0, key::Ext(71)},
      {SDL_SCANCODE_PAGEDOWN, 0, key::Ext(81)},
      {SDL_SCANCODE_DELETE, 0, key::Ext(83)},
      {SDL_SCANCODE_F1, 0, key::Ext(59)},
      {SDL_SCANCODE_F10, 0, key::Ext(68)},
      {SDL_SCANCODE_F11, 0, key::Ext(133)},
      {SDL_SCANCODE_F12, 0, key::Ext(134)},
      {SDL_SCANCODE_KP_7, KMOD_NUM, "7"},
      {SDL_SCANCODE_KP_7, KMOD_NONE, key::Ext(71)},
      {SDL_SCANCODE_KP_4, KMOD_LCTRL, key::Ext(115)},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, key::Ext(83)},
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, ""},
      {SDL_SCANCODE_CAPSLOCK, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PcKeyFor(Sym(c.s, c.mod)), c.want) << SDL_GetScancodeName(c.s) << " mod " << c.mod;
}

TEST(PresentTest, PlaneBytesBecomeOneColourIndexPerPixel) {
  // Pixel u of the group takes bit p from bit 7-u of plane p.
  const uint64_t v = PlanesToIndexes(0b10000001, 0b01000001, 0b00100001, 0b00010001);
  uint8_t px[8];
  // Shifting the value, not copying its memory, keeps the check independent of the machine's byte
  // order.
  for (int u = 0; u < 8; ++u) px[u] = uint8_t(v >> (8 * u));
  EXPECT_EQ(px[0], 1);
  EXPECT_EQ(px[1], 2);
  EXPECT_EQ(px[2], 4);
  EXPECT_EQ(px[3], 8);
  EXPECT_EQ(px[4], 0);
  // Bit 0 is set in all four plane bytes, so the last pixel gets 1 + 2 + 4 + 8 = 15.
  EXPECT_EQ(px[7], 15);
  Screen s;
  // x = 9 is the second pixel of its row's second byte, so both the byte and the bit order count.
  s.Plot(9, 1, 13);
  std::vector<uint8_t> indexes(size_t(kScreenWidth) * kScreenHeight);
  PlanesToIndexBuffer(s, indexes.data());
  EXPECT_EQ(indexes[kScreenWidth + 9], 13);
  EXPECT_EQ(indexes[kScreenWidth + 8], 0);
  std::vector<uint32_t> argb(indexes.size());
  IndexesToPixels(indexes.data(), s.palette, argb.data());
  // Six-bit levels are scaled with rounding: 63 gives 255 (FF), and 21 gives (21 * 255 + 31) / 63
  // = 85 (55).
  EXPECT_EQ(argb[kScreenWidth + 9], 0xFFFF55FFu);  // (63, 21, 63)
  EXPECT_EQ(argb[0], 0xFF000000u);
}

}  // namespace
}  // namespace vex
