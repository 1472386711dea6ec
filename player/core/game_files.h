#pragma once
// Where a game's files come from: a folder on disk (through the file layer,
// which keeps the folder a trust boundary), or bytes in memory (a web page,
// a play-test from the map editor, the tests). Names are plain 8.3 names,
// found regardless of case.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vex::player {

class GameFiles {
 public:
  virtual ~GameFiles() = default;
  // The whole file, or a DOS error code (kFileNotFound for a missing one).
  [[nodiscard]] virtual Result<std::vector<uint8_t>> Read(std::string_view name) = 0;
};

// A game folder through Dos.
class FolderFiles final : public GameFiles {
 public:
  explicit FolderFiles(Dos& dos) : dos_(dos) {}
  [[nodiscard]] Result<std::vector<uint8_t>> Read(std::string_view name) override;

 private:
  Dos& dos_;
};

// Files held in memory, by upper-cased name.
class MemoryFiles final : public GameFiles {
 public:
  void Put(std::string_view name, std::vector<uint8_t> bytes);
  void Remove(std::string_view name);
  bool Has(std::string_view name) const;
  [[nodiscard]] Result<std::vector<uint8_t>> Read(std::string_view name) override;

 private:
  std::map<std::string, std::vector<uint8_t>, std::less<>> files_;
};

// A layer over another: its own files first (a stage compiled in memory),
// then the files below.
class OverlayFiles final : public GameFiles {
 public:
  explicit OverlayFiles(GameFiles& below) : below_(below) {}
  MemoryFiles& Top() { return top_; }
  [[nodiscard]] Result<std::vector<uint8_t>> Read(std::string_view name) override;

 private:
  GameFiles& below_;
  MemoryFiles top_;
};

}  // namespace vex::player
