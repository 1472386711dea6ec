// The converter's files decoded: config fields and lists, index records,
// shifted script and message records, quiz questions.

#include "cli/show.h"
#include "game/config_format.h"
#include "game/stage_records.h"
#include "game/text_records.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

// Paired by position with the config's lists in ShowConfig, whose loop runs to 3; a new list means
// changing both.
const char* kListNames[] = {"stage maps", "icon sheets", "music files"};

// The number is printed as given, so callers pass their index plus one. The line break is added
// here.
std::string Record(size_t n, std::string_view text) { return std::to_string(n) + ": " + std::string(text) + "\n"; }

}  // namespace

Shown ShowConfig(const Bytes& bytes) {
  // The signature is tested before any field is read, so a foreign file gives a reason and no
  // text.
  if (!HasConfigSignature(bytes)) return {"", "does not read as a game config (its signature is missing)"};
  GameConfig c = ReadConfigFields(bytes);
  std::string out = "title: " + c.title + "\nsubtitle: " + c.subtitle + "\nauthor: " + c.author +
                    "\nboard sheet: " + c.board_icon + "\nhero sheet: " + c.hero_icon +
                    "\nstart message: " + c.start_message + "\nending message: " + c.ending_message + "\n";
  for (int k = 0; k < 3; ++k) {
    out += std::string(kListNames[k]) + ": " + std::to_string(c.lists[size_t(k)].size()) + "\n";
    // Entries are numbered from 1 within each list, and an empty list still shows its heading with
    // 0.
    for (size_t j = 0; j < c.lists[size_t(k)].size(); ++j) out += "  " + Record(j + 1, c.lists[size_t(k)][j]);
  }
  return {out, ""};
}

Shown ShowIndex(const Bytes& bytes) {
  // A file of length zero passes this test.
  if (bytes.size() % kInxRecordBytes) return {"", "does not read as an index (a record is cut short)"};
  std::vector<InxRecord> index = DecodeInx(bytes);
  std::string out = "record: column row section text\n";
  for (size_t k = 0; k < index.size(); ++k) {
    const InxRecord& r = index[k];
    // A record at column 3, row 7 with section start 120 prints as "1: 3 7 120 " and then its
    // text.
    out += Record(k + 1, std::to_string(r.column) + " " + std::to_string(r.row) + " " +
                             std::to_string(r.section_start) + " " + RightTrim(r.text));
  }
  return {out, ""};
}

Shown ShowShiftedRecords(const Bytes& bytes) {
  // 108 bytes make two records; 100 bytes leave 46 over and are refused whole.
  if (bytes.size() % kVexRecordBytes) return {"", "does not read as 54-byte records (a record is cut short)"};
  std::string out;
  const std::vector<std::string> lines = DecodeVex(bytes);
  for (size_t k = 0; k < lines.size(); ++k) out += Record(k + 1, lines[k]);
  return {out, ""};
}

Shown ShowQuiz(const Bytes& bytes) {
  const QuizRead read = DecodeQuiz(bytes);
  // These two faults leave nothing worth listing, so they return the reason alone.
  if (read.fault == QuizFault::kSignature) return {"", "does not read as a quiz file (its signature is missing)"};
  if (read.fault == QuizFault::kIndexShort) return {"", "does not read as a quiz file (its question index is cut short)"};
  const QuizFile& quiz = read.quiz;
  std::string out = "questions: " + std::to_string(quiz.index.size()) + "\n";
  for (size_t k = 0; k < quiz.index.size(); ++k)
    out += "  question " + std::to_string(k + 1) + " at byte " + std::to_string(quiz.index[k]) + "\n";
  for (size_t k = 0; k < quiz.records.size(); ++k)
    out += Record(k + 1, "(byte " + std::to_string(quiz.records[k].position) + ") " + quiz.records[k].line);
  // A record cut short comes last on purpose: the questions and records decoded before it are
  // returned together with the error, so a caller must look at both fields.
  if (read.fault == QuizFault::kRecordShort)
    return {out, "the record at byte " + std::to_string(read.fault_position) + " is cut short"};
  return {out, ""};
}

}  // namespace vex::cli
