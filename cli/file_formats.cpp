// Whether a file reads as its format, for the missing-file check.

#include "cli/game_folder.h"
#include "cli/lint.h"
#include "converter/core/text_compilers.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_file.h"
#include "platform/text.h"

namespace vex::cli {
namespace {

std::string QuizFault(const std::vector<uint8_t>& bytes) {
  // Takes one byte more than the signature so that the comparison covers the 0x1A after it;
  // std::min keeps a shorter file from being read past its end.
  std::string head(bytes.begin(), bytes.begin() + std::min(bytes.size(), kQuizSignature.size() + 1));
  if (bytes.size() < kQuizHeaderBytes || head != std::string(kQuizSignature) + '\x1A')
    return "does not read as a quiz file (its signature is missing)";
  int count = GetI16(bytes.data() + 27);
  // Each question takes 4 index bytes, so a count of 10 needs 40 bytes after the header. A
  // negative count is refused first, before the cast to size_t would turn it into a huge number.
  if (count < 0 || bytes.size() < kQuizHeaderBytes + 4 * size_t(count))
    return "does not read as a quiz file (its question index is cut short)";
  return "";
}

}  // namespace

std::string FormatFault(Dos& dos, const std::string& file) {
  if (!IsPlainFileName(file)) return "not a plain file name of the game folder";
  if (!HasFile(dos, file)) return "no such file";
  std::string upper = UpperAscii(file);
  bool decoded = upper.ends_with(".ICN") || upper.ends_with(".MAP") || upper.ends_with(".MSG") ||
                 upper.ends_with(".DAT");
  // Other extensions pass once the file is known to be there; their contents are not read.
  if (!decoded) return "";
  auto bytes = dos.ReadAll(file);
  if (!bytes.ok()) return DosErrorWords(bytes.error);
  if (upper.ends_with(".ICN")) {
    IconRead icon = DecodeIconFile(bytes.value);
    return icon.ok() ? "" : "does not read as an icon sheet (" + std::string(IconFaultName(icon.fault)) + ")";
  }
  if (upper.ends_with(".MAP")) return DecodeMap(bytes.value) ? "" : "does not read as a map (too short)";
  // Only the length is tested here: it must be a whole number of records.
  if (upper.ends_with(".MSG"))
    return bytes.value.size() % kMsgRecordBytes == 0 ? "" : "does not read as a message file (a record is cut short)";
  return QuizFault(bytes.value);
}

Finding FileFinding(const std::string& file, Severity severity, const char* code, std::string message) {
  return {file, {}, {}, severity, 0, code, std::move(message), "", false};
}

}  // namespace vex::cli
