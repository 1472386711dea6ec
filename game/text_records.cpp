/*
 * Decodes message files in one pass over fixed-size records, and quiz files in stages: header,
 * question index, length-prefixed records, then questions cut from those records. The order
 * matters, because the index count fixes where the records start and a question is found by its
 * record's position. The first fault met is the one reported.
 */
#include "game/text_records.h"

#include <algorithm>

#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace vex {

std::vector<std::string> DecodeMessages(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> out;
  out.reserve(bytes.size() / kMsgRecordBytes);
  for (size_t at = 0; at + kMsgRecordBytes <= bytes.size(); at += kMsgRecordBytes)
    out.push_back(DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data() + at), kMsgRecordBytes)));
  return out;
}

std::string_view QuizFaultWords(QuizFault fault) {
  switch (fault) {
    case QuizFault::kNone: return "";
    case QuizFault::kSignature: return "does not begin as a quiz file";
    case QuizFault::kIndexShort: return "its question index is cut short";
    case QuizFault::kRecordShort: return "a record is cut short";
    case QuizFault::kBadIndex: return "its question index points between records";
  }
  return "";
}

namespace {

bool IsQuizLabel(std::string_view line) { return line.starts_with(':'); }

void CutQuestions(QuizRead& out) {
  QuizFile& quiz = out.quiz;
  for (int64_t entry : quiz.index) {
    // The match is exact: an entry that falls inside a record finds nothing, and the other entries
    // are still cut.
    auto first = std::find_if(quiz.records.begin(), quiz.records.end(),
                              [entry](const QuizRecord& r) { return r.position == entry; });
    if (first == quiz.records.end()) {
      out.fault = out.fault == QuizFault::kNone ? QuizFault::kBadIndex : out.fault;
      continue;
    }
    std::vector<std::string> lines{first->line};
    for (auto it = first + 1; it != quiz.records.end() && !IsQuizLabel(RightTrim(it->line)); ++it)
      lines.push_back(it->line);
    quiz.questions.push_back(std::move(lines));
  }
}

}  // namespace

QuizRead DecodeQuiz(const std::vector<uint8_t>& bytes) {
  QuizRead out;
  if (bytes.size() < kQuizHeaderBytes ||
      !std::equal(kQuizSignature.begin(), kQuizSignature.end(), bytes.begin())) {
    out.fault = QuizFault::kSignature;
    return out;
  }
  const int n = GetI16(bytes.data() + 27);
  // The sign is tested before the cast to size_t, which would turn -1 into a huge count.
  if (n < 0 || bytes.size() < kQuizHeaderBytes + 4 * size_t(n)) {
    out.fault = QuizFault::kIndexShort;
    return out;
  }
  for (int k = 0; k < n; ++k) out.quiz.index.push_back(GetI32(bytes.data() + kQuizHeaderBytes + 4 * size_t(k)));
  size_t at = kQuizHeaderBytes + 4 * size_t(n);
  while (at < bytes.size()) {
    const size_t length = bytes[at];
    // A length of 0 is an empty record and still moves on by 1, so the loop ends. In a 40-byte
    // file, length 3 at offset 37 needs 41 bytes and gives fault position 38.
    if (at + 1 + length > bytes.size()) {
      out.fault = QuizFault::kRecordShort;
      out.fault_position = int64_t(at) + 1;
      break;
    }
    out.quiz.records.push_back(
        {int64_t(at) + 1, length, DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data() + at + 1), length))});
    at += 1 + length;
  }
  // A cut record outranks the bad index entry it can cause, since an entry for the dropped record
  // matches nothing.
  const QuizFault cut = out.fault;
  CutQuestions(out);
  if (cut != QuizFault::kNone) out.fault = cut;
  return out;
}

}  // namespace vex
