/*
 * Turns a text file into one of two binary forms: records of one fixed size for messages, or a
 * header, an index of questions and length-prefixed records for quizzes. Both line compilers make
 * their bytes in memory, count lines and report through the hooks, which can also cancel.
 * CompileFile wraps either one with reading the text, stopping at unreadable input and, unless an
 * in-memory result is wanted, writing the output.
 */
#include "converter/core/text_compilers.h"

#include <algorithm>

#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"
#include "platform/base/text.h"

namespace vex {
namespace {

constexpr std::string_view kDocumentEnd = ":문서끝"_j;


using LinesCompiler = TextRun (*)(std::span<const std::string_view>, const TextHooks&);

enum class Output { Write, InMemory };

TextFileRun CompileFile(Dos& dos, std::string_view base, std::string_view extension, LinesCompiler compile,
                        const TextHooks& hooks, Output output_to = Output::Write) {
  TextFileRun result;
  std::string b(base);
  ScriptView txt = ReadScriptView(dos, b + ".TXT");
  if (txt.error) {
    result.file_error = txt.error;
    result.error_file = b + ".TXT";
    return result;
  }
  result.encoding = txt.text.encoding;
  // A text fault returns before compiling, so an existing output file is left untouched.
  if (txt.text.fault) {
    result.text_fault = txt.text.fault;
    return result;
  }
  result.run = compile(txt.text.lines, hooks);
  if (output_to == Output::InMemory) return result;
  std::string output = b + std::string(extension);
  // The run's end is not consulted: a cancelled or too large run also writes the bytes it produced
  // so far.
  result.file_error = dos.WriteAll(output, result.run.bytes);
  if (result.file_error) result.error_file = output;
  return result;
}

// The views point into the caller's strings, which must outlive their use; the overloads below use
// them only during the call.
std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

}  // namespace

TextRun CompileMessageLines(std::span<const std::string_view> lines, const TextHooks& hooks) {
  TextRun out;
  out.bytes.reserve(std::min(lines.size(), size_t(kCounterLimit)) * kMsgRecordBytes);
  for (std::string_view raw : lines) {
    // Tested before counting, so total stops at the limit and the line that would pass it is not
    // read.
    if (out.counters.total >= kCounterLimit) {
      out.end = RunEnd::TooLarge;
      break;
    }
    ++out.counters.total;
    // Only cut, not trimmed: blanks at a message's end remain part of the line, unlike in the quiz
    // compiler.
    std::string_view line = raw.substr(0, kMsgRecordBytes);
    if (hooks.line_read) hooks.line_read(line);
    if (IsCommentLine(line)) continue;
    ++out.counters.stored;
    size_t at = out.bytes.size();
    out.bytes.resize(at + kMsgRecordBytes);
    EncodeTextField(line, out.bytes.data() + at, kMsgRecordBytes);
    if (hooks.live) *hooks.live = out.counters;
    if (hooks.stored && ((unsigned(out.counters.stored) - 1) & hooks.stored_mask) == 0 && !hooks.stored(out.counters)) {
      out.end = RunEnd::Cancelled;
      break;
    }
  }
  return out;
}

TextRun CompileMessageLines(const std::vector<std::string>& lines, const TextHooks& hooks) {
  return CompileMessageLines(Views(lines), hooks);
}

// Expects blanks at the end to be gone already; with them the closing label would differ from
// kDocumentEnd and pass for a question.
bool IsQuestionLine(std::string_view trimmed_line) {
  return trimmed_line.starts_with(':') && trimmed_line != kDocumentEnd;
}

// The output is sized once for every line (a first pass knows them all)
// and cut to what was written at the end, so no record grows the buffer.
// The first pass trims only the lines that begin with ':', the only ones
// that can be questions (trimming takes blanks from the end only). The
// header counts the questions of every line, also of lines a stopped run
// never reached; their entries stay zero.
TextRun CompileQuizLines(std::span<const std::string_view> lines, const TextHooks& hooks) {
  TextRun out;
  int questions = 0;
  size_t record_bytes = 0;
  for (std::string_view raw : lines) {
    // One length byte plus the line's longest possible text. Trimming can only shorten this, so
    // the sum is an upper bound as long as encoding does not lengthen a line.
    record_bytes += 1 + std::min(raw.size(), kScriptLineBytes);
    if (raw.starts_with(':') && questions < kCounterLimit) questions += IsQuestionLine(RightTrimmed(raw));
  }
  size_t next_entry = kQuizHeaderBytes;
  // The records follow the whole index of 4 bytes per question, so the questions must be counted
  // before the first record can be placed; with two, it starts 8 bytes after the header.
  size_t next_record = kQuizHeaderBytes + 4 * size_t(questions);
  std::vector<uint8_t>& bytes = out.bytes;
  bytes.resize(next_record + record_bytes);
  std::copy(kQuizSignature.begin(), kQuizSignature.end(), bytes.begin());
  bytes[kQuizSignature.size()] = 0x1A;
  PutI16(bytes.data() + 27, questions);
  // How far the file reaches: the header, then the index entries and
  // records as they are written.
  size_t written = kQuizHeaderBytes;
  for (std::string_view raw : lines) {
    if (out.counters.total >= kCounterLimit) {
      out.end = RunEnd::TooLarge;
      break;
    }
    ++out.counters.total;
    std::string_view line = RightTrimmed(raw).substr(0, kScriptLineBytes);
    if (hooks.line_read) hooks.line_read(line);
    if (IsCommentLine(line)) continue;
    // Entries stop at the number reserved by the first pass; one more would overwrite the start of
    // the records.
    if (out.counters.questions < questions && IsQuestionLine(line)) {
      ++out.counters.questions;
      // The entry holds the zero-based offset of the record's length byte plus one.
      PutI32(bytes.data() + next_entry, int32_t(next_record + 1));
      next_entry += 4;
      written = std::max(written, next_entry);
    }
    ++out.counters.stored;
    const size_t length = EncodeTextInto(line, bytes.data() + next_record + 1);
    bytes[next_record] = uint8_t(length);
    // An empty line still advances by its length byte, so it keeps a record.
    next_record += length + 1;
    written = next_record;
    if (hooks.live) *hooks.live = out.counters;
    if (hooks.stored && ((unsigned(out.counters.stored) - 1) & hooks.stored_mask) == 0 && !hooks.stored(out.counters)) {
      out.end = RunEnd::Cancelled;
      break;
    }
  }
  // If nothing was stored, only the header remains. The first stored line already carries the end
  // past the complete index.
  bytes.resize(written);
  return out;
}

TextRun CompileQuizLines(const std::vector<std::string>& lines, const TextHooks& hooks) {
  return CompileQuizLines(Views(lines), hooks);
}

TextFileRun CompileMessages(Dos& dos, std::string_view base, const TextHooks& hooks) {
  return CompileFile(dos, base, ".MSG", static_cast<LinesCompiler>(&CompileMessageLines), hooks);
}

TextFileRun CompileQuiz(Dos& dos, std::string_view base, const TextHooks& hooks) {
  return CompileFile(dos, base, ".DAT", static_cast<LinesCompiler>(&CompileQuizLines), hooks);
}

// Without hooks nothing can cancel, so the run ends at the last line or at the counter limit.
TextFileRun CompileMessagesInMemory(Dos& dos, std::string_view base) {
  return CompileFile(dos, base, ".MSG", static_cast<LinesCompiler>(&CompileMessageLines), {}, Output::InMemory);
}

TextFileRun CompileQuizInMemory(Dos& dos, std::string_view base) {
  return CompileFile(dos, base, ".DAT", static_cast<LinesCompiler>(&CompileQuizLines), {}, Output::InMemory);
}

}  // namespace vex
