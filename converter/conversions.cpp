// The screens of the data, message and quiz conversions and of the game
// disk builder: they drive the compilers of converter/core through hooks.

#include "converter/conv_state.h"
#include "converter/core/disk_builder.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "hangul/dialogs.h"
#include "hangul/fonts.h"
#include "hangul/text/johab.h"
#include "hangul/text_draw.h"

namespace vex::converter {
namespace {

// The blank run before "Lines" leaves room for the counter, which PrintNumberAt draws separately.
constexpr std::string_view kWithComments = "주석을 포함한 총라인 :      Lines"_j;
constexpr std::string_view kWithoutComments = "주석을 제외한 총라인 :      Lines"_j;

// Counts bytes and only lengthens: a text already longer than width comes back uncut.
std::string Padded(std::string_view text, size_t width) {
  std::string s(text);
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

void TooLarge(ConvState& s) {
  AskBox(s.han, {15, 4}, AskKind::Message, "줄 수가 32767 을 넘어서 변환을 멈췄어요."_j);
}

// A failing script line: beep, its message (with the file looked for when
// one is missing), the line marked, a key.
void ShowLineError(ConvState& s, int code, std::string_view line, std::string_view missing) {
  // This runs inside the compiler's line_error hook, so the compile stands still until the key is
  // pressed.
  s.p().Beep();
  if (missing.empty())
    ShowStatus(s, 4, code);
  else
    ShowStatusText(s, 4, std::string(StatusText(4, code)) + " " + std::string(missing));
  // The padding to 56 bytes covers what a longer line left in the same place.
  HanPrint(s.han, {21, 19}, PrintMode::Opaque, {14, 4}, Padded(std::string(" ").append(line), 56));
  s.p().WaitKey();
}

// A line that stops the whole run: the code, as it always showed, and which
// line it was and why.
std::string AbandonMessage(int code, int line_number) {
  // Every code other than kAbandonOverflow gets the text about a line that cannot be split.
  std::string why = code == kAbandonOverflow ? std::string(" 번째 줄의 숫자가 너무 커요."_j)
                                             : std::string(" 번째 줄을 나눌 수 없어요."_j);
  return FileErrorText(code) + " - " + std::to_string(line_number) + why;
}

// A text that would compile as mojibake stops before anything is written.
bool ShowTextFault(ConvState& s, const std::string& txt, TextEncoding encoding, const std::optional<TextFault>& f) {
  if (!f) return false;
  std::string where = txt + " " + std::to_string(f->line) + std::string(" 번째 줄"_j);
  // Only UTF-8 text gets a column: it could be read, but one character has no Johab form. Text
  // that is neither encoding is reported by line alone.
  if (encoding == TextEncoding::Utf8)
    ShowMessage(s, where + ", " + std::to_string(f->column) + std::string(" 번째 글자는 조합형에 없어요."_j));
  else
    ShowMessage(s, where + std::string("이 조합형도 UTF-8 도 아니에요."_j));
  return true;
}

// Which of the two encodings the text was read in, for the log.
std::string EncodingLog(const std::string& txt, TextEncoding encoding) {
  std::string line = txt;
  if (encoding == TextEncoding::Utf8) line += " 을 UTF-8 로 읽었어요."_j;
  else line += " 을 조합형으로 읽었어요."_j;
  return line;
}

}  // namespace

Flow ConvertStage(ConvState& s) {
  Dos& dos = s.p().dos;
  const std::string& b = s.base;
  Result<StageInputs> in = CheckStageInputs(dos, b);
  if (ReportFileError(s, in.error, b + ".MAP")) return Flow::ToMenu;
  if (in.value.pos_missing) Log(s, {13, 0}, 21, b + std::string(".POS 파일이 없습니다."_j));
  if (in.value.map_missing) Log(s, {13, 0}, 21, b + std::string(".MAP 파일이 없습니다."_j));
  if (in.value.pos_missing || in.value.map_missing) return Flow::ToList;
  Log(s, {10, 0}, 21, std::string("맵 이름: "_j) + in.value.title);
  if (!AskSpeed(s)) return Flow::ToList;
  ConversionScreen(s, kItemData, 20, 6,
                   {{21, 10, kWithComments}, {22, 10, kWithoutComments},
                    {23, 11, "섹션 개수 :      Lines"_j}, {24, 12, "에러 개수 :      Lines"_j}});
  StageCounters latest;
  RunCounters counters([&] { return s.p().Millis(); },
                       [&] {
                         PrintNumberAt(s, {44, 21}, latest.total);
                         PrintNumberAt(s, {44, 22}, latest.stored);
                         PrintNumberAt(s, {33, 23}, latest.sections);
                         PrintNumberAt(s, {33, 24}, latest.errors);
                       },
                       [&] { return latest.stored; });  // the run keeps `latest` live
  StageHooks hooks;
  hooks.live = &latest;
  hooks.stored_mask = s.slow ? 0u : 63u;  // a slow run looks at every line
  // Only a slow run shows its lines; a fast one has no call per line.
  if (s.slow)
    hooks.line_read = [&](std::string_view line) {
      counters.Show();
      Log(s, {15, 0}, 15, line);
    };
  hooks.line_error = [&](int code, std::string_view line, std::string_view missing) {
    counters.Show();
    ShowLineError(s, code, line, missing);
  };
  hooks.warning = [&](int code, int line_number) {
    counters.Show();
    Log(s, {13, 0}, 15, LineNumber(line_number) + std::string("Line 경고:"_j));
    Log(s, {13, 0}, 15, ScriptErrorMessage(code));
  };
  hooks.stored = [&](const StageCounters&) {
    counters.Changed();
    return PollPauseCancel(s, kItemData, counters);
  };
  StageFileRun r = CompileStage(dos, b, hooks);
  counters.Show();
  if (ReportFileError(s, r.file_error, r.error_file)) return Flow::ToMenu;
  if (ShowTextFault(s, b + ".TXT", r.encoding, r.text_fault)) return Flow::ToMenu;
  switch (r.run.end) {
    case RunEnd::Cancelled: return Flow::ToList;
    case RunEnd::Abandoned:
      ShowMessage(s, AbandonMessage(r.run.abandon_code, r.run.counters.total));
      return Flow::ToMenu;
    case RunEnd::TooLarge: TooLarge(s); return Flow::ToList;
    case RunEnd::Done: break;
  }
  Log(s, {0, 2}, 15, b + std::string(".INX 파일 Sorting 중입니다."_j));
  Log(s, {14, 9}, 15, "데이터 파일의 변환을 마쳤어요."_j);
  Log(s, {11, 0}, 15, b + ".POS -> " + b + ".INX");
  Log(s, {11, 0}, 15, b + ".TXT -> " + b + ".VEX");
  Log(s, {11, 0}, 15, EncodingLog(b + ".TXT", r.encoding));
  if (r.run.counters.errors > 0)
    Log(s, {12, 0}, 15, b + std::string(".ERR 파일에 에러 정보가 담겨있어요."_j));
  ShowStatus(s, 2, kItemData);
  return Flow::ToList;
}

namespace {

// Takes the runs that did not finish normally. A cancelled one matches none of the checks and
// returns to the list without a message, as the author has just confirmed it.
Flow FinishText(ConvState& s, const TextFileRun& r) {
  if (ReportFileError(s, r.file_error, r.error_file)) return Flow::ToMenu;
  if (ShowTextFault(s, s.base + ".TXT", r.encoding, r.text_fault)) return Flow::ToMenu;
  if (r.run.end == RunEnd::TooLarge) TooLarge(s);
  return Flow::ToList;
}

// The hooks of a message or quiz run, whose log is `log_height` rows high:
// the counters kept live in `latest`, a slow run's lines logged, and the
// keyboard looked at on the lines of the mask.
TextHooks TextRunHooks(ConvState& s, int item, int log_height, TextCounters& latest, RunCounters& counters) {
  TextHooks hooks;
  hooks.live = &latest;
  hooks.stored_mask = s.slow ? 0u : 63u;  // a slow run looks at every line
  // Only a slow run shows its lines; a fast one has no call per line.
  if (s.slow)
    hooks.line_read = [&s, &counters, log_height](std::string_view line) {
      counters.Show();
      Log(s, {15, 0}, log_height, line);
    };
  hooks.stored = [&s, &counters, item](const TextCounters&) {
    counters.Changed();
    return PollPauseCancel(s, item, counters);
  };
  return hooks;
}

}  // namespace

Flow ConvertMessages(ConvState& s) {
  if (!AskSpeed(s)) return Flow::ToList;
  ConversionScreen(s, kItemMessages, 22, 4, {{23, 10, kWithComments}, {24, 10, kWithoutComments}});
  TextCounters latest;
  RunCounters counters([&] { return s.p().Millis(); },
                       [&] {
                         PrintNumberAt(s, {44, 23}, latest.total);
                         PrintNumberAt(s, {44, 24}, latest.stored);
                       },
                       [&] { return latest.stored; });  // the run keeps `latest` live
  const TextHooks hooks = TextRunHooks(s, kItemMessages, 17, latest, counters);
  TextFileRun r = CompileMessages(s.p().dos, s.base, hooks);
  counters.Show();
  if (r.file_error || r.text_fault || r.run.end != RunEnd::Done) return FinishText(s, r);
  Log(s, {15, 9}, 17, "메시지 파일의 변환을 마쳤습니다."_j);
  Log(s, {11, 0}, 17, s.base + ".TXT -> " + s.base + ".MSG");
  Log(s, {11, 0}, 17, EncodingLog(s.base + ".TXT", r.encoding));
  ShowStatus(s, 2, kItemMessages);
  return Flow::ToList;
}

Flow ConvertQuiz(ConvState& s) {
  if (!AskSpeed(s)) return Flow::ToList;
  ConversionScreen(s, kItemQuiz, 21, 5,
                   {{22, 10, kWithComments}, {23, 10, kWithoutComments},
                    {24, 11, "문제 개수 :      Lines"_j}});
  Log(s, {14, 1}, 16, "인덱스 부분을 만드는 중입니다."_j);
  Log(s, {14, 2}, 16, "데이터 부분을 만드는 중입니다."_j);
  TextCounters latest;
  RunCounters counters([&] { return s.p().Millis(); },
                       [&] {
                         PrintNumberAt(s, {44, 22}, latest.total);
                         PrintNumberAt(s, {44, 23}, latest.stored);
                         PrintNumberAt(s, {33, 24}, latest.questions);
                       },
                       [&] { return latest.stored; });  // the run keeps `latest` live
  const TextHooks hooks = TextRunHooks(s, kItemQuiz, 16, latest, counters);
  TextFileRun r = CompileQuiz(s.p().dos, s.base, hooks);
  counters.Show();
  if (r.file_error || r.text_fault || r.run.end != RunEnd::Done) return FinishText(s, r);
  Log(s, {15, 9}, 16, "문제 파일의 변환을 마쳤습니다."_j);
  Log(s, {11, 0}, 16, s.base + ".TXT -> " + s.base + ".DAT");
  Log(s, {11, 0}, 16, EncodingLog(s.base + ".TXT", r.encoding));
  ShowStatus(s, 2, kItemQuiz);
  return Flow::ToList;
}

namespace {

void LogCopy(ConvState& s, const CopyEvent& e) {
  ScrollText(s.han, {21, 5, 55, 20}, 0, 1, ScrollDirection::Up);
  ConsolePrint(s.han, {22, 25}, 15, Padded(e.file, 13));
  ConsolePrint(s.han, {35, 25}, 7, "=> ");
  switch (e.outcome) {
    case CopyOutcome::NotFound: ConsolePrint(s.han, {38, 25}, 12, "Not Found"); break;
    case CopyOutcome::Refused:
      ConsolePrint(s.han, {38, 25}, 12,
                   e.error == dos_error::kLinkRefused ? "Refused (link to outside)"
                                                      : "Refused (not a plain file name)");
      break;
    case CopyOutcome::Failed: ConsolePrint(s.han, {38, 25}, 12, "Copy failed"); break;
    case CopyOutcome::Copied:
      ConsolePrint(s.han, {38, 25}, 11, e.directory);
      ConsolePrint(s.han, {38 + int(e.directory.size()), 25}, 15, std::string("\\") + Padded(e.file, 12));
      break;
  }
}

}  // namespace

Flow BuildDisk(ConvState& s) {
  ShowStatus(s, 3, kItemDisk);
  DiskBuild b = BuildGameDisk(s.p().dos, s.base, [&s](const CopyEvent& e) { LogCopy(s, e); });
  // The fonts are read again as the build left the folder; a font that
  // cannot be read whole leaves the one in use as it was, and says so.
  if (int e = LoadHanFont(s.p().dos, "han.fnt", s.han.fonts)) ReportFileError(s, e, "han.fnt");
  if (int e = LoadEngFont(s.p().dos, "eng.fnt", s.han.fonts)) ReportFileError(s, e, "eng.fnt");
  if (ReportFileError(s, b.file_error, b.error_file)) return Flow::ToMenu;
  // The DOS player's own files are no one's any more: their "Not Found"
  // lines stay in the log, but they are no missing part of the game, which
  // plays with vex-play through the launcher beside NAME.bat.
  if (!b.launcher.empty()) Log(s, {11, 0}, 21, std::string("vex-play 로 플레이합니다: "_j) + b.launcher);
  size_t missing = b.refused.size();
  for (const std::string& n : b.missing) missing += IsPlayerFile(n) ? 0 : 1;
  if (missing == 0) {
    Log(s, {15, 1}, 21, b.directory + std::string(" 디렉토리에 게임 디스크를 만들었습니다."_j));
    // Asked over the finished log, which the box leaves as it was.
    OfferWebPage(s);
  } else
    Log(s, {14, 4}, 21,
        b.directory + std::string(" 디렉토리에 빠진 파일이 "_j) + std::to_string(missing) +
            std::string("개 있어요."_j));
  return Flow::ToList;
}

}  // namespace vex::converter
