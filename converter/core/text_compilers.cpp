/*
 * Turns script lines into the byte image of a message file or a quiz file, then writes it. Both
 * line compilers take the same hooks and stop in the same way, at the counter limit or when the
 * stored hook refuses, returning the bytes made so far. One shared file routine reads and converts
 * the text, runs the compiler passed to it and writes the result, even of a run that stopped
 * early; a read error or text fault returns before anything is written.
 */
#include "converter/core/text_compilers.h"

#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"
#include "platform/base/text.h"

namespace vex {
namespace {

// Not counted as a question, though its line is still stored as a record.
constexpr std::string_view kDocumentEnd = ":문서끝"_j;


// Grows the buffer with zeros when the value lies past its end, so index entries can be written
// before the records behind them exist.
void PutI32At(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  if (bytes.size() < offset + 4) bytes.resize(offset + 4, 0);
  PutI32(bytes.data() + offset, value);
}

TextFileRun CompileFile(Dos& dos, std::string_view base, std::string_view extension,
                        TextRun (*compile)(const std::vector<std::string>&, const TextHooks&),
                        const TextHooks& hooks) {
  TextFileRun result;
  std::string b(base);
  ScriptText txt = ReadScriptText(dos, b + ".TXT");
  if (txt.error) {
    result.file_error = txt.error;
    result.error_file = b + ".TXT";
    return result;
  }
  result.encoding = txt.encoding;
  if (txt.fault) {
    result.text_fault = txt.fault;
    return result;
  }
  result.run = compile(txt.lines, hooks);
  std::string output = b + std::string(extension);
  result.file_error = dos.WriteAll(output, result.run.bytes);
  if (result.file_error) result.error_file = output;
  return result;
}

}  // namespace

TextRun CompileMessageLines(const std::vector<std::string>& lines, const TextHooks& hooks) {
  TextRun out;
  for (const std::string& raw : lines) {
    if (out.counters.total >= kCounterLimit) {
      out.end = RunEnd::TooLarge;
      break;
    }
    ++out.counters.total;
    // Cut but not trimmed: trailing spaces within the first 54 bytes are encoded as text, while
    // padding is added after encoding.
    std::string line = raw.substr(0, kMsgRecordBytes);
    if (hooks.line_read) hooks.line_read(line);
    if (IsCommentLine(line)) continue;
    ++out.counters.stored;
    size_t at = out.bytes.size();
    out.bytes.resize(at + kMsgRecordBytes);
    PutField(out.bytes.data() + at, kMsgRecordBytes, EncodeText(line));
    if (hooks.stored && !hooks.stored(out.counters)) {
      out.end = RunEnd::Cancelled;
      break;
    }
  }
  return out;
}

bool IsQuestionLine(std::string_view trimmed_line) {
  return trimmed_line.starts_with(':') && trimmed_line != kDocumentEnd;
}

// Two passes, because the question count and the index stand before the records and fix where
// those begin.
TextRun CompileQuizLines(const std::vector<std::string>& lines, const TextHooks& hooks) {
  TextRun out;
  out.bytes.assign(kQuizSignature.begin(), kQuizSignature.end());
  out.bytes.push_back(0x1A);
  int questions = 0;
  for (const std::string& raw : lines)
    if (IsQuestionLine(RightTrim(raw)) && questions < kCounterLimit) ++questions;
  out.bytes.resize(kQuizHeaderBytes, 0);
  // The signature is 26 bytes and the 1A byte one more, so the count sits at 27 and the header
  // ends at 29.
  PutI16(out.bytes.data() + 27, questions);
  size_t next_entry = kQuizHeaderBytes;
  // With 2 questions the index fills bytes 29 to 36 and the first record starts at 37.
  size_t next_record = kQuizHeaderBytes + 4 * size_t(questions);
  for (const std::string& raw : lines) {
    if (out.counters.total >= kCounterLimit) {
      out.end = RunEnd::TooLarge;
      break;
    }
    ++out.counters.total;
    std::string line = RightTrim(raw).substr(0, kScriptLineBytes);
    if (hooks.line_read) hooks.line_read(line);
    if (IsCommentLine(line)) continue;
    // The second test keeps entries from running past the index into the records.
    if (IsQuestionLine(line) && out.counters.questions < questions) {
      ++out.counters.questions;
      // Positions in the index count from 1, so a record at offset 37 is entered as 38.
      PutI32At(out.bytes, next_entry, int32_t(next_record + 1));
      next_entry += 4;
    }
    ++out.counters.stored;
    std::string shifted = EncodeText(line);
    // Matters when ordinary lines come before the first question: index entries not yet written
    // are filled with zeros.
    if (out.bytes.size() < next_record) out.bytes.resize(next_record, 0);
    out.bytes.push_back(uint8_t(shifted.size()));
    out.bytes.insert(out.bytes.end(), shifted.begin(), shifted.end());
    next_record += shifted.size() + 1;
    // A cancel leaves the entries of questions not reached at zero, while the header keeps the
    // full count.
    if (hooks.stored && !hooks.stored(out.counters)) {
      out.end = RunEnd::Cancelled;
      break;
    }
  }
  return out;
}

TextFileRun CompileMessages(Dos& dos, std::string_view base, const TextHooks& hooks) {
  return CompileFile(dos, base, ".MSG", &CompileMessageLines, hooks);
}

TextFileRun CompileQuiz(Dos& dos, std::string_view base, const TextHooks& hooks) {
  return CompileFile(dos, base, ".DAT", &CompileQuizLines, hooks);
}

}  // namespace vex
