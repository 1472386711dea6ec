// The converter's files decoded: config fields and lists, index records,
// shifted script and message records, quiz questions.

#include "cli/show.h"
#include "converter/core/config_file.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "hangul/screen_swap.h"
#include "platform/text.h"

namespace vex::cli {
namespace {

// In the order of GameConfig's lists, as ShowConfig uses one index for both.
const char* kListNames[] = {"stage maps", "icon sheets", "music files"};

std::string Record(size_t n, std::string_view text) { return std::to_string(n) + ": " + std::string(text) + "\n"; }

}  // namespace

Shown ShowConfig(const Bytes& bytes) {
  // The signature is tested first, so fields are read only from a file that carries it.
  if (!HasConfigSignature(bytes)) return {"", "does not read as a game config (its signature is missing)"};
  GameConfig c = ReadConfigFields(bytes);
  std::string out = "title: " + c.title + "\nsubtitle: " + c.subtitle + "\nauthor: " + c.author +
                    "\nboard sheet: " + c.board_icon + "\nhero sheet: " + c.hero_icon +
                    "\nstart message: " + c.start_message + "\nending message: " + c.ending_message + "\n";
  for (int k = 0; k < 3; ++k) {
    out += std::string(kListNames[k]) + ": " + std::to_string(c.lists[size_t(k)].size()) + "\n";
    for (size_t j = 0; j < c.lists[size_t(k)].size(); ++j) out += "  " + Record(j + 1, c.lists[size_t(k)][j]);
  }
  return {out, ""};
}

Shown ShowIndex(const Bytes& bytes) {
  // An empty file passes this test and shows the heading line alone.
  if (bytes.size() % kInxRecordBytes) return {"", "does not read as an index (a record is cut short)"};
  std::vector<InxRecord> index = DecodeInx(bytes);
  std::string out = "record: column row section text\n";
  for (size_t k = 0; k < index.size(); ++k) {
    const InxRecord& r = index[k];
    out += Record(k + 1, std::to_string(r.column) + " " + std::to_string(r.row) + " " +
                             std::to_string(r.section_start) + " " + RightTrim(r.text));
  }
  return {out, ""};
}

Shown ShowShiftedRecords(const Bytes& bytes) {
  if (bytes.size() % kVexRecordBytes) return {"", "does not read as 54-byte records (a record is cut short)"};
  std::string out;
  // The size is a multiple of the record length by now, so the end of each slice stays inside the
  // file: 108 bytes give two records, at 0 and at 54.
  for (size_t k = 0; k * kVexRecordBytes < bytes.size(); ++k) {
    std::string stored(bytes.begin() + long(k * kVexRecordBytes), bytes.begin() + long((k + 1) * kVexRecordBytes));
    out += Record(k + 1, DecodeText(stored));
  }
  return {out, ""};
}

Shown ShowQuiz(const Bytes& bytes) {
  // The minimum keeps the copy inside a file shorter than the signature; such a head then fails
  // the comparison.
  std::string head(bytes.begin(), bytes.begin() + long(std::min(bytes.size(), kQuizSignature.size())));
  if (bytes.size() < kQuizHeaderBytes || head != kQuizSignature)
    return {"", "does not read as a quiz file (its signature is missing)"};
  // The question count is a 16-bit number at offset 27.
  int n = GetI16(bytes.data() + 27);
  // A negative count is refused before the cast to size_t, which would make it huge. Each question
  // has a 4-byte index entry, so 3 questions need 12 bytes after the header.
  if (n < 0 || bytes.size() < kQuizHeaderBytes + 4 * size_t(n))
    return {"", "does not read as a quiz file (its question index is cut short)"};
  std::string out = "questions: " + std::to_string(n) + "\n";
  for (int k = 0; k < n; ++k)
    out += "  question " + std::to_string(k + 1) + " at byte " +
           std::to_string(GetI32(bytes.data() + kQuizHeaderBytes + 4 * size_t(k))) + "\n";
  // After the index come the records, each a length byte and then that many bytes of text. A
  // length byte of 5 at offset 40 covers 41 to 45, and the next record starts at 46.
  size_t at = kQuizHeaderBytes + 4 * size_t(n);
  for (size_t record = 1; at < bytes.size(); ++record) {
    size_t length = bytes[at];
    // The records decoded so far are returned together with the error. The number shown is at + 1,
    // the place of the length byte counted from 1.
    if (at + 1 + length > bytes.size()) return {out, "the record at byte " + std::to_string(at + 1) + " is cut short"};
    std::string stored(bytes.begin() + long(at + 1), bytes.begin() + long(at + 1 + length));
    out += Record(record, "(byte " + std::to_string(at + 1) + ") " + DecodeText(stored));
    // The step is at least 1, so even a record of length 0 moves the loop on.
    at += 1 + length;
  }
  return {out, ""};
}

}  // namespace vex::cli
