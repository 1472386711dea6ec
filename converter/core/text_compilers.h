#pragma once
// The message compiler (NAME.TXT -> NAME.MSG, 54-byte shifted records) and
// the quiz compiler (NAME.TXT -> NAME.DAT: header, question index and
// length-prefixed shifted records). Neither checks its lines; both skip
// comment lines. Like the data compiler they work on lines in memory.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/core/script_text.h"
#include "converter/core/stage_compiler.h"
#include "game/text_records.h"
#include "platform/base/files.h"

namespace vex {


struct TextCounters {
  int total = 0, stored = 0, questions = 0;
};

struct TextHooks {
  std::function<void(std::string_view line)> line_read;  // slow-mode log
  // After a stored line; false when the user confirmed a cancel. As in
  // StageHooks: called on the stored lines whose count from 0 has no bit of
  // stored_mask set, and the counters copied to `live` after every one.
  std::function<bool(const TextCounters&)> stored;
  unsigned stored_mask = 0;
  TextCounters* live = nullptr;
};

struct TextRun {
  std::vector<uint8_t> bytes;  // the output file as far as it was written
  TextCounters counters;
  RunEnd end = RunEnd::Done;
};

TextRun CompileMessageLines(std::span<const std::string_view> lines, const TextHooks& hooks);
TextRun CompileMessageLines(const std::vector<std::string>& lines, const TextHooks& hooks);

// A question starts at a label line other than ":문서끝" (after trimming).
bool IsQuestionLine(std::string_view trimmed_line);
TextRun CompileQuizLines(std::span<const std::string_view> lines, const TextHooks& hooks);
TextRun CompileQuizLines(const std::vector<std::string>& lines, const TextHooks& hooks);

// File level: reads BASE.TXT and writes BASE.MSG / BASE.DAT (also after a
// cancel, as far as the run got). Returns the run and a DOS error code.
struct TextFileRun {
  TextRun run;
  int file_error = 0;
  std::string error_file;  // the file it happened to
  TextEncoding encoding = TextEncoding::Johab;  // how BASE.TXT was read
  std::optional<TextFault> text_fault;          // BASE.TXT unreadable as text: nothing written
};
TextFileRun CompileMessages(Dos& dos, std::string_view base, const TextHooks& hooks);
TextFileRun CompileQuiz(Dos& dos, std::string_view base, const TextHooks& hooks);
// The same without writing anything: run.bytes is what BASE.MSG / BASE.DAT
// would hold.
TextFileRun CompileMessagesInMemory(Dos& dos, std::string_view base);
TextFileRun CompileQuizInMemory(Dos& dos, std::string_view base);

}  // namespace vex
