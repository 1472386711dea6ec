#pragma once
// A game's message files NAME.MSG (54-byte shifted records) and quiz files
// NAME.DAT (header, question index, length-prefixed shifted records), read.
// The converter's message and quiz compilers write them
// (converter/core/text_compilers.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

inline constexpr size_t kMsgRecordBytes = 54;
inline constexpr std::string_view kQuizSignature = "Vex-Pro 1.50 Sub Data File";
inline constexpr size_t kQuizHeaderBytes = 29;  // signature, 1A, count

// Every whole record's line, unshifted and right-trimmed; [0] is record 1.
std::vector<std::string> DecodeMessages(const std::vector<uint8_t>& bytes);

struct QuizRecord {
  int64_t position = 0;  // byte offset + 1, as the question index counts
  size_t length = 0;     // the stored bytes' count L
  std::string line;      // unshifted
};

struct QuizFile {
  std::vector<int64_t> index;        // the question index as stored
  std::vector<QuizRecord> records;   // every record in file order
  // Question k (0-based): the records from its label line up to the next
  // label line (":문서끝" or another question), the label line first.
  // Built from the index: an entry that points at no record is left out.
  std::vector<std::vector<std::string>> questions;
};

enum class QuizFault {
  kNone,
  kSignature,    // shorter than the header, or another signature
  kIndexShort,   // the question index runs past the end, or a negative count
  kRecordShort,  // a record runs past the end (the records before it are kept)
  kBadIndex,     // an index entry points at no record's start
};
std::string_view QuizFaultWords(QuizFault fault);

struct QuizRead {
  QuizFile quiz;
  QuizFault fault = QuizFault::kNone;
  int64_t fault_position = 0;  // kRecordShort: the cut record's position
  bool ok() const { return fault == QuizFault::kNone; }
};
// Reads as much as can be read; with a fault, what came before it is kept.
QuizRead DecodeQuiz(const std::vector<uint8_t>& bytes);

}  // namespace vex
