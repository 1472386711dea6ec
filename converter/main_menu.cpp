// Start-up, the fixed frame, the main menu, the file lists and the exit.

#include <array>

#include "converter/config_safety.h"
#include "converter/conv_state.h"
#include "hangul/dialogs.h"
#include "hangul/fonts.h"
#include "hangul/lib_startup.h"
#include "hangul/lists.h"
#include "hangul/mouse.h"
#include "hangul/swap_files.h"
#include "hangul/text/johab.h"
#include "platform/base/recovery_copy.h"
#include "platform/screen/startup_recovery.h"

namespace vex::converter {
namespace {

// Positions match the item numbers, so a choice from ListChoose indexes this list directly. Entry
// 0 stays empty because 0 means nothing was chosen.
const std::vector<std::string>& MenuTexts() {
  static const std::vector<std::string> texts = {
      "", std::string("Config 수정"_j), std::string("Config 작성"_j), std::string("데이터 변환"_j),
      std::string("메시지 변환"_j), std::string("문제파일 변환"_j), std::string("게임 디스크"_j),
      "Exit to Dos"};
  return texts;
}

std::string_view Pattern(int item) {
  return item == kItemEditConfig || item == kItemDisk ? "*.cfg" : "*.txt";
}

// Neighbouring boxes share an edge row: the top box covers rows 0 to 3 and the next starts at row
// 3. The last box encloses columns 21 to 76 and rows 5 to 25, the pixel area ClearContent fills,
// so moving one means changing the other.
void DrawFrame(ConvState& s) {
  HanLib& h = s.han;
  FrameBox(h, {0, 0, 80, 4}, 9, FrameStyle::Thick);
  FrameBox(h, {0, 3, 80, 25}, 7, FrameStyle::Thick);
  FrameBox(h, {0, 27, 80, 3}, 3, FrameStyle::Thick);
  FrameBox(h, {2, 4, 17, 3}, 0, FrameStyle::Thick);
  FrameBox(h, {2, 6, 17, 21}, 7, FrameStyle::Thick);
  FrameBox(h, {20, 4, 58, 23}, 0, FrameStyle::Thick);
  TitleBox(h, {1, 1, 78, 1}, {14, 5}, TitleStyle::Raised, "Vex-Pro 게임 변환기 1.5"_j);
}

// The files of the item's pattern, sorted in byte order, from entry 1.
std::vector<std::string> SortedFiles(ConvState& s, int item, int& count) {
  std::vector<std::string> entries;
  std::array<int, 3> counts{};
  DirList(s.han, Pattern(item), 0, entries, counts);
  std::vector<std::string> files(1);
  // The wanted names lie after counts[1] up to and including counts[2]: with 2 and 5, entries 3, 4
  // and 5 are taken and count becomes 3. Slot 0 stays empty, as in MenuTexts.
  for (int k = counts[1] + 1; k <= counts[2] && k < int(entries.size()); ++k) files.push_back(entries[size_t(k)]);
  count = int(files.size()) - 1;
  for (int i = 1; i < count; ++i)
    for (int j = i + 1; j <= count; ++j)
      if (files[size_t(i)] > files[size_t(j)]) std::swap(files[size_t(i)], files[size_t(j)]);
  files.resize(kListCapacity + 1);
  return files;
}

// Leading blanks are skipped and the name ends at the first dot or blank, so "  GAME1 .CFG" gives
// "GAME1". A blank entry gives an empty name.
std::string BaseOfEntry(std::string_view entry) {
  size_t b = entry.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  entry = entry.substr(b);
  return std::string(entry.substr(0, entry.find_first_of(". ")));
}

Flow RunItem(ConvState& s, int item) {
  switch (item) {
    case kItemEditConfig: return EditConfig(s, s.base);
    case kItemData: return ConvertStage(s);
    case kItemMessages: return ConvertMessages(s);
    case kItemQuiz: return ConvertQuiz(s);
    case kItemDisk: return BuildDisk(s);
    default: return Flow::ToList;
  }
}

// The directory is read again on each pass, so files made or removed by the last command show up.
// The cursor and top row live in the state, which reopens the list where it was left.
void FileList(ConvState& s, int item) {
  for (;;) {
    s.help_mode = 0;
    ShowStatus(s, 2, item);
    int count = 0;
    std::vector<std::string> files = SortedFiles(s, item, count);
    int chosen = ListChoose(s.han, {3, 7, 15, 19}, 3, files, count, s.cursor, s.top);
    if (chosen == 0) return;
    ClearContent(s);
    s.base = BaseOfEntry(files[size_t(chosen)]);
    // The list's first row is 7 and the cursor counts from 1, hence the 6: the box covers the
    // chosen row.
    TitleBox(s.han, {3, s.cursor + 6, 15, 1}, {0, 7}, TitleStyle::Sunken, files[size_t(chosen)]);
    if (RunItem(s, item) == Flow::ToMenu) return;
  }
}

// Both questions come before any teardown, so a refusal leaves the swap files and the graphics
// screen as they were.
bool ConfirmLeave(ConvState& s) {
  if (AskBox(s.han, {15, 4}, AskKind::YesNo, "도스로 나가시겠어요?"_j) != "y") return false;
  if (s.ask_to_save_config && !s.ask_to_save_config()) return false;
  RemoveOwnSwapFiles(s.han);
  s.p().SetTextMode();
  TextConsole& c = s.p().console;
  c.Print(" VEX-Pro Converter");
  c.Print(std::string(21, '-'));
  c.Print("  maps, scripts, music");
  c.Print("   -> one game disk");
  c.Print(std::string(21, '-'));
  return true;
}

bool StartUp(ConvState& s) {
  s.han.input = HanInputState{};
  s.p().SetGraphicsMode();
  LibraryStart start = StartLibrary(s.han);
  if (int e = start.error) {
    // Without fonts no dialog can be drawn: the message goes to the text screen.
    s.p().SetTextMode();
    s.p().console.Print(e == dos_error::kFileNotFound ? FileErrorText(e) : LibraryStartMessage(start));
    s.p().HoldFailureMessage();
    return false;
  }
  DrawFrame(s);
  return true;
}

}  // namespace

int RunConverter(Platform& p) {
  RecoverGameFolder(p);
  // Copies a killed run was writing: its copy before them is still whole.
  RemoveLeftRecoveryTemporaries(p.dos.GameDir());
  ConvState s(p);
  // On failure StartUp has already shown the message and gone back to text mode.
  if (!StartUp(s)) return 1;
  // Closing the program from outside the menu goes through the same questions as the exit item.
  // The lambda refers to s, so it must be declared after it.
  CloseAnswer close(p, [&s] { return ConfirmLeave(s); });
  for (;;) {
    // Each return to the menu resets the file list position, while s.menu_item is left alone here.
    s.cursor = 1;
    s.top = 0;
    s.help_mode = 1;
    ShowStatus(s, 1, s.menu_item);
    ClearContent(s);
    TitleBox(s.han, {3, 5, 15, 1}, {11, 1}, TitleStyle::Raised, "메인 메뉴"_j);
    int top = 0;
    int item = ListChoose(s.han, {3, 7, 15, 19}, 2, MenuTexts(), 7, s.menu_item, top, [&s](int cursor) {
      if (s.help_mode > 0) ShowStatus(s, s.help_mode, cursor);
    });
    if (item) TitleBox(s.han, {3, 5, 15, 1}, {11, 5}, TitleStyle::Raised, MenuTexts()[size_t(item)]);
    if (item == 0 || item == kItemExit) {
      // A refusal falls through to the next pass, which draws the menu again.
      if (ConfirmLeave(s)) return 0;
    } else if (item == kItemNewConfig) {
      // A new config has no file to pick, so this item skips the file list.
      GuardMenuCommand(s, [&] { CreateConfig(s); });
    } else {
      GuardMenuCommand(s, [&] { FileList(s, item); });
    }
  }
}

}  // namespace vex::converter
