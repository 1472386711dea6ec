// The palette editor (F7): the 16 entries on the live screen, component
// editing, and palette files.

#include <array>

#include "hangul/dialogs.h"
#include "hangul/lists.h"
#include "hangul/screen_swap.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "icon_editor/core/palette_file.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/messages.h"
#include "platform/base/text.h"
#include "platform/screen/console.h"

namespace vex::icon_editor {

namespace {

constexpr std::array<std::string_view, 3> kComponentNames = {"빨강"_j, "초록"_j, "파란"_j};

// The state of one F7 session. `copy` mirrors the 16 screen colours: an edit changes it first,
// then Put sends that entry to the screen, so the two stay in step.
struct PaletteEdit {
  IconEditor& ed;
  Palette16 copy{};
  int a = 0, b = 0;  // selected swatch: row a, column b
  int Colour() const { return 4 * a + b; }

  // Parts count from 1: red, green, blue, in the order of kComponentNames, which is indexed with j
  // - 1.
  static uint8_t& Part(Rgb6& c, int j) { return j == 1 ? c.r : (j == 2 ? c.g : c.b); }

  void Put(int c) {
    const Rgb6& v = copy[size_t(c)];
    // SetDac takes green, blue, red, not the order of Rgb6; GetDac in DrawEditor has the same
    // order.
    SetDac(ed.han, c, v.g, v.b, v.r);
  }
  void Swatch(int a_row, int b_col, FrameStyle style) {
    // Swatches are four columns apart and two rows apart but three rows high, so vertical
    // neighbours share a text row. Colour 7 (a = 1, b = 3) sits at column 37, row 12.
    FrameBox(ed.han, {25 + 4 * b_col, 10 + 2 * a_row, 4, 3}, 4 * a_row + b_col, style);
  }
  void Label(int j, TitleStyle style) {
    TitleBox(ed.han, {42, 11 + j, 6, 1}, {0, 7}, style, kComponentNames[size_t(j - 1)]);
  }
  void Print(int row, int colour, std::string_view picture, long value) {
    // `row` counts from 1 while the print position counts from 0: row 12 + j lands on text row 11
    // + j, beside label j.
    HanPrint(ed.han, {49, row - 1}, PrintMode::Opaque, {colour, 0}, FormatPicture(picture, {value}));
  }
  void ShowValues() {
    Print(12, 11, " ## ", Colour());
    Rgb6& v = copy[size_t(Colour())];
    for (int j = 1; j <= 3; ++j) Print(12 + j, 15, " ## ", Part(v, j));
  }
};

// Has to run before any value is shown or edited: besides drawing, it fills `copy` from the live
// colours, which until then holds zeros.
void DrawEditor(PaletteEdit& pe) {
  HanLib& h = pe.ed.han;
  FrameBox(h, {23, 7, 32, 3}, 7, FrameStyle::Frame);
  FrameBox(h, {23, 9, 32, 11}, 1, FrameStyle::Frame);
  TitleBox(h, {24, 8, 30, 1}, {14, 5}, TitleStyle::Raised, "파레트 정보"_j);
  TitleBox(h, {42, 11, 6, 1}, {15, 2}, TitleStyle::Raised, "번호"_j);
  for (int j = 1; j <= 3; ++j) pe.Label(j, TitleStyle::Raised);
  // The legend names the keys as they act: Alt+O loads, Alt+S saves.
  HanPrint(h, {42, 16}, PrintMode::Opaque, {10, 1}, "Alt_O: 로드"_j);
  HanPrint(h, {42, 17}, PrintMode::Opaque, {10, 1}, "Alt_S: 저장"_j);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      const int c = 4 * a + b;
      int g = 0, bl = 0, r = 0;
      GetDac(h, c, g, bl, r);
      pe.copy[size_t(c)] = Rgb6{uint8_t(r), uint8_t(g), uint8_t(bl)};
      pe.Swatch(a, b, FrameStyle::BluePanel);
    }
  // Matches the starting selection a = 0, b = 0.
  pe.Swatch(0, 0, FrameStyle::Frame);
}

// Edits the selected colour live on the screen. Up and Down pick the component, Left and Right
// change it by one, Enter keeps the result. Esc puts back all three components as they were on
// entry, not just the current one.
void EditComponents(PaletteEdit& pe) {
  const int c = pe.Colour();
  const Rgb6 remembered = pe.copy[size_t(c)];
  int j = 1;
  pe.Label(j, TitleStyle::Sunken);
  for (;;) {
    const std::string k = pe.ed.p.WaitKey();
    if (k == key::Byte(key::kEnter)) break;
    if (k == key::Byte(key::kEsc)) {
      pe.copy[size_t(c)] = remembered;
      pe.Put(c);
      break;
    }
    const uint8_t scan = key::ScanOf(k);
    if (scan == key::kLeft || scan == key::kRight) {
      uint8_t& v = PaletteEdit::Part(pe.copy[size_t(c)], j);
      const int nv = v + (scan == key::kLeft ? -1 : 1);
      // Components run from 0 to 63. The sum is made in an int, so a step down from 0 gives -1 and
      // is refused instead of wrapping to 255.
      if (nv < 0 || nv > 63) continue;
      v = uint8_t(nv);
      pe.Put(c);
      pe.Print(12 + j, 15, "###", v);
    } else if (scan == key::kUp || scan == key::kDown) {
      const int nj = j + (scan == key::kUp ? -1 : 1);
      if (nj < 1 || nj > 3) continue;
      pe.Label(j, TitleStyle::Raised);
      j = nj;
      pe.Label(j, TitleStyle::Sunken);
    }
  }
  pe.Label(j, TitleStyle::Raised);
}

// Picks a *.pal file from a list and applies it. `copy` and the screen colours change only after a
// successful read, so a cancelled or failed load leaves the palette as it was.
void LoadPaletteFile(PaletteEdit& pe) {
  HanLib& h = pe.ed.han;
  ScreenSave saved(h);
  FrameBox(h, {31, 6, 16, 3}, 7, FrameStyle::Frame);
  FrameBox(h, {31, 8, 16, 13}, 7, FrameStyle::Frame);
  TitleBox(h, {32, 7, 14, 1}, {14, 5}, TitleStyle::Raised, "불러오기"_j);
  const std::vector<std::string> files = ListFiles(pe.ed, "*.pal");
  int cursor = 1, top = 0;
  // Choices count from 1, and 0 or less means none was made. files[0] is therefore not a choice:
  // with four entries, the last choice is 3.
  const int chosen = ListChooseText(h, {32, 9, 12, 11}, {15, 0}, files, int(files.size()) - 1, cursor, top);
  PaletteRead r;
  if (chosen > 0) {
    std::string name = files[size_t(chosen)];
    // A name of blanks only ends up empty: npos erases it all here, and npos + 1 wraps to 0 in the
    // next line.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    r = ReadPaletteFile(pe.ed.p.dos, name);
  }
  // Takes the list off the screen before a fault message is shown.
  saved.Restore();
  if (chosen <= 0) return;
  if (!r.ok()) {
    ShowMessage(pe.ed, PaletteFaultMessage(r.fault));
    return;
  }
  pe.copy = r.palette;
  for (int c = 0; c < 16; ++c) pe.Put(c);
}

void SavePaletteFile(PaletteEdit& pe) {
  // File names are typed in English first, as for icon sheets.
  pe.ed.han.input.korean_mode = false;
  const std::string answer = AskBox(pe.ed.han, {14, 1}, AskKind::Input, "저장할 파일명은(.PAL)?"_j);
  if (answer.empty() || IsEsc(answer)) return;
  const std::string base = TypedBaseName(answer);
  if (base.empty()) return;
  // A name that does not fit the DOS 8.3 form is reported as a bad file name without trying to
  // write.
  const int error = Dos::IsValid83(base + ".pal") ? WritePaletteFile(pe.ed.p.dos, base + ".pal", pe.copy)
                                                  : dos_error::kBadFileName;
  if (error != dos_error::kNone) ShowMessage(pe.ed, WriteErrorMessage(error));
}

// Stops at the edges of the 4 by 4 grid rather than wrapping. The old swatch is redrawn plain
// first, so that on a vertical move it cannot cover the new one's frame in the row they share.
void MoveSelection(PaletteEdit& pe, int da, int db) {
  const int a = pe.a + da, b = pe.b + db;
  if (a < 0 || a > 3 || b < 0 || b > 3) return;
  pe.Swatch(pe.a, pe.b, FrameStyle::BluePanel);
  pe.a = a;
  pe.b = b;
  pe.Swatch(pe.a, pe.b, FrameStyle::Frame);
}

}  // namespace

void PaletteEditor(IconEditor& ed) {
  ScreenSave saved(ed.han);
  PaletteEdit pe{ed};
  DrawEditor(pe);
  for (;;) {
    // Runs before each key wait, so a new selection, a cancelled edit or a loaded file shows its
    // values without refreshing them itself.
    pe.ShowValues();
    const std::string k = ed.p.WaitKey();
    if (k == key::Byte(key::kEsc)) break;
    if (k == key::Byte(key::kEnter)) {
      EditComponents(pe);
      continue;
    }
    const uint8_t scan = key::ScanOf(k);
    switch (scan) {
      case key::kUp: MoveSelection(pe, -1, 0); break;
      case key::kDown: MoveSelection(pe, 1, 0); break;
      case key::kLeft: MoveSelection(pe, 0, -1); break;
      case key::kRight: MoveSelection(pe, 0, 1); break;
      default:
        if (scan != 0 && scan == key::AltScan('O')) LoadPaletteFile(pe);
        if (scan != 0 && scan == key::AltScan('S')) SavePaletteFile(pe);
        break;
    }
  }
}

}  // namespace vex::icon_editor
