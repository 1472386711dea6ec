#pragma once
// Recovery copies: while a document has unsaved changes, its editor keeps
// the whole document beside it in a hidden file named after the document,
// the program and the run,
//
//   .NAME.EXT.PROGRAM.PID.rcv      e.g. ".STAGE1.MAP.vex-map.4711.rcv"
//
// so no directory search of 8.3 names lists it and no two programs or runs
// share one. A later run that opens the document and finds a copy whose
// run has ended, newer than the document, offers it back.
//
// The file is a signature line, the payload length and a checksum, then
// the payload: a copy cut short by a crash or a full disk is told apart
// from a whole one and never taken for the document.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

std::filesystem::path RecoveryPath(const std::filesystem::path& dir, std::string_view document,
                                   std::string_view program, int pid);

// Written beside the old copy (PATH.tmp) and renamed over it. 0 or a DOS
// error code. Neither file is ever waited on: a FIFO or device in the
// temporary's place is refused, not written to.
[[nodiscard]] int WriteRecoveryCopy(const std::filesystem::path& path, const std::vector<uint8_t>& payload);
// The payload, or nullopt when the copy is not whole (short, wrong
// checksum, no signature, not a plain file).
[[nodiscard]] std::optional<std::vector<uint8_t>> ReadRecoveryCopy(const std::filesystem::path& path);
// When the copy was written, in local time: "2027-01-03 17:24"; "" when
// the file cannot be read.
[[nodiscard]] std::string RecoveryCopyTime(const std::filesystem::path& path);

// Removes the temporaries ".NAME.EXT.PROGRAM.PID.rcv.tmp" that a run killed
// while it wrote its copy left in `dir`, once that run has ended. Only
// plain files of exactly that form go (NAME.EXT a plain 8.3 name, PROGRAM
// one of the toolset's, PID a number of a process that no longer runs).
// How many were removed.
int RemoveLeftRecoveryTemporaries(const std::filesystem::path& dir);

// The newest copy of the document left by a run of the program that is no
// longer going and written after the document last changed on disk (any
// copy when the document is not on disk).
std::optional<std::filesystem::path> FindLeftRecoveryCopy(const std::filesystem::path& dir,
                                                          std::string_view document, std::string_view program);

// One open document's copy in this run: writes it when the document's bytes
// changed (at most every `pause_ms`), and removes it on save or clean exit.
class RecoveryKeeper {
 public:
  RecoveryKeeper(std::filesystem::path dir, std::string program, int pause_ms)
      : dir_(std::move(dir)), program_(std::move(program)), pause_ms_(pause_ms) {}

  // A newly opened or renamed document; this run's copy of the old one goes.
  void Open(std::string_view document);
  // Called after every change and while waiting: writes when `modified`
  // and the bytes differ from the copy on disk; an unmodified document has
  // no copy.
  void Keep(bool modified, const std::vector<uint8_t>& bytes, uint64_t now_ms);
  // At once, whatever the pause (before a long operation, after a fault).
  // 0 or the DOS error code of the write; a caller that tells the author a
  // copy was left must say otherwise when it was not.
  [[nodiscard]] int WriteNow(const std::vector<uint8_t>& bytes);
  // Saved, or the program ends cleanly.
  void Discard();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::string program_;
  int pause_ms_;
  std::filesystem::path path_;
  std::optional<std::vector<uint8_t>> written_;
  uint64_t written_at_ = 0;
};

}  // namespace vex
