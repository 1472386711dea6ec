/*
 * Answers whole-file reads by name from disk, from a map in memory, or from memory laid over
 * another source, with failures returned as DOS error codes.
 */
#include "player/core/game_files.h"

#include "platform/base/text.h"

namespace vex::player {

Result<std::vector<uint8_t>> FolderFiles::Read(std::string_view name) {
  // A bad name is refused before Dos is called.
  if (!Dos::IsValid83(name)) return {{}, dos_error::kBadFileName};
  return dos_.ReadAll(name);
}

void MemoryFiles::Put(std::string_view name, std::vector<uint8_t> bytes) {
  files_[UpperAscii(name)] = std::move(bytes);
}

void MemoryFiles::Remove(std::string_view name) {
  auto it = files_.find(UpperAscii(name));
  if (it != files_.end()) files_.erase(it);
}

bool MemoryFiles::Has(std::string_view name) const { return files_.find(UpperAscii(name)) != files_.end(); }

Result<std::vector<uint8_t>> MemoryFiles::Read(std::string_view name) {
  auto it = files_.find(UpperAscii(name));
  if (it == files_.end()) return {{}, dos_error::kFileNotFound};
  return {it->second};
}

Result<std::vector<uint8_t>> OverlayFiles::Read(std::string_view name) {
  // Presence decides, not content: an empty file on top still hides the one below.
  if (top_.Has(name)) return top_.Read(name);
  return below_.Read(name);
}

}  // namespace vex::player
