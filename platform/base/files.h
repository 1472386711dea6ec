#pragma once
// DOS-style file services over the host file system.
//
// Names are DOS 8.3 names in the game directory (the "current directory"),
// found regardless of case; a new file gets an upper-case name unless a file
// of that name in another case exists. Every operation reports a DOS-style
// error code instead of failing hard, and a rewritten file is written beside
// the old one and moved into place, so a failed save never leaves a broken
// file behind.
//
// The game directory is a trust boundary: a read never takes in a file that
// a symbolic link brings from outside it (or the toolset's data folders), a
// write never follows a link (a link in the way is replaced, a link to a
// folder is refused), and only a host-path write or a read may name a file
// in a subfolder.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

// DOS-style error codes as the programs report them. Functions report them
// as a plain int: the program cores add codes of their own on the same
// channel (a broken map, an abandoned conversion), so an int carries both.
namespace dos_error {
enum Code : int {
  kNone = 0,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,  // not a memory-image file
  kFileAlreadyOpen = 55,
  kDeviceIo = 57,
  kFileExists = 58,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  // The toolset's own codes, beyond the DOS range, for what a DOS machine
  // never met: each is told apart from 75 so that the message can say what
  // was in the way.
  kIsDirectory = 90,  // a folder where a file was wanted
  kSpecialFile = 91,  // a FIFO, device or socket
  kTooLarge = 92,     // larger than the file kind may be
  kLinkRefused = 93,  // a symbolic link that may lead outside the game folder
  kFolderBusy = 94,   // another program held the game folder's lock for too long
};
}  // namespace dos_error
using DosError = dos_error::Code;

// Longest file a whole-file read takes in: far above any text or data file
// of a game, far below what would exhaust memory.
inline constexpr size_t kReadLimitBytes = size_t(16) << 20;

// A value or a DOS error code.
template <class T>
struct Result {
  T value{};
  int error = dos_error::kNone;
  bool ok() const { return error == dos_error::kNone; }
};

// Test switch in the file layer: make chosen operations fail.
// Write operations are the calls that put data into a file: WriteAll,
// WriteLines, AppendLines, SaveImage, Copy, RecordFile/ByteFile Close (and
// their Open when it creates the empty file). Only one write fails per
// setting of fail_write_at. An unreadable file fails ReadAll, ReadLines,
// LoadImage, Copy and the record/byte Open with kPermissionDenied.
struct FileFaults {
  int fail_write_at = 0;        // the Nth write operation from now fails (1 = next)
  int write_error = dos_error::kDiskFull;
  std::vector<std::string> unreadable;  // DOS names (any case) that fail to open
  int writes_seen = 0;
  // A set of files (WriteSet) stops after this many of its renames, leaving
  // the folder as a run killed at that point would; the set reports
  // kDeviceIo. 0: never.
  int stop_after_renames = 0;
  // The Nth rename of the sets from now fails with rename_error, and so do
  // the renames_failing - 1 renames after it (undoing the set included).
  int fail_rename_at = 0;
  int renames_failing = 1;
  int rename_error = dos_error::kDeviceIo;
  // Called before every step of a set that changes the folder (each new
  // file, the journal, each rename and removal, each flush): a test kills
  // the process there.
  std::function<void()> at_set_step;
};

// How much a set of files is worth to the disk: a set the user made is
// flushed before it becomes visible, so that not even a power cut can lose
// it; a set made from other files (compiler outputs) can be made again, and
// skips the flushes, which cost more than the rest of its writing.
enum class Durability { Flushed, Remakeable };

// A line file read once: its bytes, and its lines as views into them. A
// move keeps the views valid (the bytes stay where they are); a copy would
// not, so there is none.
struct LineFile {
  std::vector<uint8_t> bytes;
  std::string_view text;  // the bytes the lines are cut from (no final Ctrl-Z)
  std::vector<std::string_view> lines;

  LineFile() = default;
  LineFile(LineFile&&) = default;
  LineFile& operator=(LineFile&&) = default;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;
};

// One file of a set written together: its new bytes, or nullopt when the
// set removes it.
struct SetFile {
  std::string name;
  std::optional<std::vector<uint8_t>> bytes;
};

// Why a journal was left as it was instead of carried out.
enum class JournalRefusal {
  NotOurs,        // a step of a form the toolset never writes (a path, a foreign name, another owner)
  NotAPlainFile,  // a file it names is a link, a folder or a special file
  WrittenSince,   // a file it names was written after it (or is not the one it replaced)
};

struct RefusedJournal {
  std::string journal;  // its name in the game directory ("GAME1/.vex-journal.12.3" in a subfolder)
  JournalRefusal why = JournalRefusal::NotOurs;
};
// The refusal in words, for the programs' start-up messages.
std::string RefusalWords(const RefusedJournal& r);

// What the start-up clean-up found in the game directory and its folders.
struct Recovery {
  int sets_completed = 0;       // journals of interrupted sets carried out
  int temporaries_removed = 0;  // temporary files of runs that ended
  std::vector<RefusedJournal> refused;  // journals left as they were, unread by any write
};

// Whether a lock of the game folder is for reading it (any number of
// readers at once) or for writing (one writer, no reader).
enum class LockMode { Read, Write };

class Dos;

// One hold on the game folder's lock, released when it goes. Holds taken
// again inside a hold of the same Dos only count.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { Release(); }
  void Release();

 private:
  friend class Dos;
  explicit FolderLock(Dos* owner) : owner_(owner) {}
  Dos* owner_ = nullptr;
};

struct DirEntry {
  std::string name;  // 8.3 name as stored on the host
  uint8_t attributes = 0;  // 16 directory, 32 archive
  int64_t size = 0;
};

class Dos {
 public:
  explicit Dos(std::filesystem::path game_dir = std::filesystem::current_path());

  const std::filesystem::path& GameDir() const { return dir_; }
  // Folders searched after the game directory for the toolset's own files
  // (fonts, help files, the default icon sheet).
  void AddDataDir(std::filesystem::path dir);
  const std::vector<std::filesystem::path>& DataDirs() const { return data_dirs_; }
  // The game directory's file if present, else the first data folder's.
  std::optional<std::filesystem::path> FindDataFile(std::string_view name) const;

  // Host path for a DOS name (may include one subdirectory level "DIR\NAME");
  // existing entries are found regardless of case. nullopt for a bad name.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;
  static bool IsValid83(std::string_view name);

  // File exists: a zero-length file counts as missing (and is kept).
  bool Exists(std::string_view name);
  // A regular file of any length, the empty one included.
  bool IsFile(std::string_view name) const;
  // Every spelling of this name in the game directory (case twins such as
  // STAGE1.MAP and stage1.map), the one that opens first; fewer than two
  // when the name is not ambiguous.
  std::vector<std::string> CaseTwins(std::string_view name) const;
  [[nodiscard]] Result<int64_t> Length(std::string_view name);

  // Whole-file reads and atomic whole-file writes. A read takes only a
  // regular file (a folder is kIsDirectory, a FIFO or device kSpecialFile,
  // never waited on) of at most max_bytes (else kTooLarge, nothing read).
  [[nodiscard]] Result<std::vector<uint8_t>> ReadAll(std::string_view name,
                                                     size_t max_bytes = kReadLimitBytes);
  // The first max_bytes of a file of any length (formats of fixed size).
  [[nodiscard]] Result<std::vector<uint8_t>> ReadPrefix(std::string_view name, size_t max_bytes);
  // A DOS name here has no directory part (else kBadFileName).
  [[nodiscard]] int WriteAll(std::string_view name, const std::vector<uint8_t>& bytes);
  // A host path inside the game directory, no folder on the way a link.
  [[nodiscard]] int WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
  // A std::string or literal name is a DOS name (these settle the overload).
  [[nodiscard]] int WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    return WriteAll(std::string_view(name), bytes);
  }
  [[nodiscard]] int WriteAll(const char* name, const std::vector<uint8_t>& bytes) {
    return WriteAll(std::string_view(name), bytes);
  }

  // One of this run's private scratch files (a leading dot, directly in the
  // game directory; swap files), written in place: no temporary and rename,
  // as no one else ever reads it and a failed write is removed by its
  // writer. A link or anything but a plain file in its place is refused.
  [[nodiscard]] int WriteScratch(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

  // Line files: lines end with CR LF; a read line stops at CR (LF dropped).
  [[nodiscard]] Result<std::vector<std::string>> ReadLines(std::string_view name);
  // The same lines without a string each, for files of many lines.
  [[nodiscard]] Result<LineFile> ReadLineViews(std::string_view name);
  [[nodiscard]] int WriteLines(std::string_view name, const std::vector<std::string>& lines);
  [[nodiscard]] int AppendLines(std::string_view name, const std::vector<std::string>& lines);

  // Memory-image files: FD, segment, offset, length (16-bit LE each), data.
  // Load returns at most max_bytes of the data; a file shorter than its
  // header says is kInputPastEnd, a wrong first byte kBadFileMode. Save
  // writes segment and offset 0 and refuses data longer than 65535 bytes.
  [[nodiscard]] Result<std::vector<uint8_t>> LoadImage(std::string_view name, size_t max_bytes);
  [[nodiscard]] int SaveImage(std::string_view name, const uint8_t* data, size_t length);

  // Files written together become visible together: every new file is
  // written beside its target first, then a journal lists the renames, then
  // they are made in the given order and the journal removed. A run killed
  // on the way leaves a journal that RecoverInterrupted carries out. On an
  // error before the journal nothing has changed. A Remakeable set keeps
  // all of this against a killed run, only not against a power cut.
  [[nodiscard]] int WriteSet(const std::vector<SetFile>& files, Durability durability = Durability::Flushed);
  // At start-up, before any game file is read: completes the sets of runs
  // that ended on the way and removes the temporary files they left, in the
  // game directory and in each of its folders (a built game directory). A
  // journal is carried out only when every step is one this toolset writes
  // and every file it names is still the one it was written for; any other
  // is left as it is and listed in `refused`.
  Recovery RecoverInterrupted();

  // The game folder's lock (docs/files.md): every set and every write takes
  // it for writing, the command-line toolchain and the game-disk build for
  // a whole command. Another process holding it is waited for, at most
  // lock_wait; then kFolderBusy, and LockHolder() says who held it. Where
  // the host has no locks (a network file system) the hold is granted.
  [[nodiscard]] Result<FolderLock> LockFolder(LockMode mode);
  // "vex-map (process 4711)", or "another program" when the host cannot say.
  std::string LockHolder() const;
  std::chrono::milliseconds lock_wait{10000};
  // Told once, with the holder, when a lock has to be waited for.
  std::function<void(const std::string& holder)> on_lock_wait;

  [[nodiscard]] int Delete(std::string_view pattern);  // wildcard pattern, e.g. "*.$$$"
  [[nodiscard]] int Rename(std::string_view from, std::string_view to);
  [[nodiscard]] int MakeDir(std::string_view name);
  // A copy is atomic: written beside the target and moved into place. The
  // target is a folder or file inside the game directory.
  [[nodiscard]] int Copy(std::string_view from, const std::filesystem::path& to);
  // The same from a data folder only (the toolset's own files).
  [[nodiscard]] int CopyDataFile(std::string_view name, const std::filesystem::path& to);
  // The bytes CopyDataFile would copy.
  [[nodiscard]] Result<std::vector<uint8_t>> ReadDataFile(std::string_view name) const;
  // A folder of the game directory itself, not a link (else kLinkRefused).
  [[nodiscard]] Result<std::filesystem::path> Subfolder(std::string_view name) const;

  // find-first / find-next: entries matching an 8.3 wildcard pattern.
  // attributes 16 includes directories. Names that are not valid 8.3 names
  // are not listed.
  std::vector<DirEntry> Find(std::string_view pattern, int attributes) const;
  static bool Match83(std::string_view pattern, std::string_view name);

  FileFaults faults;

 private:
  int CheckWriteFault();
  // Refuses a file a link brings in from outside the game directory and
  // the data folders.
  int CheckLinkSource(const std::filesystem::path& path) const;
  Result<std::filesystem::path> CopyTarget(const std::filesystem::path& source,
                                           const std::filesystem::path& to) const;
  friend class FolderLock;
  friend class FileSetWriter;
  // A write's own hold of the lock (kFolderBusy when it cannot be had).
  int HoldForWrite(FolderLock& hold);
  int RenameStep(const std::filesystem::path& from, const std::filesystem::path& to);
  void AtSetStep();
  void SettleOwnJournals();
  std::filesystem::path dir_;
  std::vector<std::filesystem::path> data_dirs_;
  // The lock's state, never shared by a copy of this Dos.
  struct LockSlot {
    int fd = -1;
    int depth = 0;
    LockMode mode = LockMode::Read;
    bool held = false;  // false: granted without a host lock
    LockSlot() = default;
    LockSlot(const LockSlot&) {}
    LockSlot& operator=(const LockSlot&) { return *this; }
    LockSlot(LockSlot&& o) noexcept : fd(o.fd), depth(o.depth), mode(o.mode), held(o.held) { o.fd = -1, o.depth = 0; }
    LockSlot& operator=(LockSlot&& o) noexcept;
    ~LockSlot();
  } lock_;
  std::string last_holder_;
  // Journals of this run's own sets that neither completed nor went back
  // (a failure while undoing one): settled before the next set.
  std::vector<std::filesystem::path> unsettled_;
};

// A set of files gathered one file at a time (the game disk's copies): each
// Add writes that file's temporary at once, Commit makes every file of the
// set visible together, as Dos::WriteSet does; a set never committed
// leaves nothing behind. The writer holds the game folder's lock for its
// whole life.
class FileSetWriter {
 public:
  // In the game directory itself.
  explicit FileSetWriter(Dos& dos, Durability durability = Durability::Flushed);
  // In a folder of the game directory (a path from Dos::Subfolder).
  FileSetWriter(Dos& dos, std::filesystem::path folder, Durability durability);
  FileSetWriter(const FileSetWriter&) = delete;
  FileSetWriter& operator=(const FileSetWriter&) = delete;
  ~FileSetWriter();

  // A DOS name without a folder part; a name added again replaces what it had.
  [[nodiscard]] int Add(std::string_view name, const std::vector<uint8_t>& bytes);
  // The same, the file executable by whoever may read it (a launcher).
  [[nodiscard]] int AddExecutable(std::string_view name, const std::vector<uint8_t>& bytes);
  [[nodiscard]] int Remove(std::string_view name);
  bool Has(std::string_view name) const;
  [[nodiscard]] int Commit();

  struct Step;

 private:
  Result<std::filesystem::path> Target(std::string_view name) const;
  int Stage(std::string_view name, const std::vector<uint8_t>* bytes, bool executable = false);
  void Drop();

  Dos& dos_;
  std::filesystem::path folder_;
  bool flushed_ = true;
  FolderLock hold_;
  int lock_error_ = 0;
  std::vector<Step> steps_;
  bool committed_ = false;
};

// Record file: fixed-length records numbered from 1. The file is read when
// opened and written back atomically by Close(); records beyond the ones
// written keep their bytes.
class RecordFile {
 public:
  // Creates an empty file when none exists (as the DOS open did).
  [[nodiscard]] int Open(Dos& dos, std::string_view name, int record_length);
  std::vector<uint8_t> Read(int n) const;  // zero-filled past the end
  void Write(int n, const std::vector<uint8_t>& record);
  int Records() const;
  [[nodiscard]] int Close();  // 0 or an error code; the old file stays on error

 private:
  Dos* dos_ = nullptr;
  std::string name_;
  int reclen_ = 1;
  std::vector<uint8_t> bytes_;
  bool dirty_ = false;
};

// Byte file: positions counted from 1. Like RecordFile, the file is read
// when opened and written back atomically by Close().
class ByteFile {
 public:
  [[nodiscard]] int Open(Dos& dos, std::string_view name);  // creates an empty file when none exists
  void Seek(int64_t position) { pos_ = position < 1 ? 1 : position; }
  int64_t Position() const { return pos_; }
  void Write(std::string_view bytes);  // at the position, which moves on
  std::string Read(size_t count);      // at most count bytes, fewer at the end
  int64_t Length() const { return int64_t(bytes_.size()); }
  [[nodiscard]] int Close();

 private:
  Dos* dos_ = nullptr;
  std::string name_;
  std::string bytes_;
  int64_t pos_ = 1;
  bool dirty_ = false;
};

// The one rule for every name typed by the author or read from a game file
// (config lists, script operands, Save As): a valid 8.3 name in the game
// folder itself, ASCII only, with no directory part.
bool IsPlainFileName(std::string_view name);

// A line file's text cut into lines as ReadLines cuts it: at CR, LF or
// CR LF, a last line without an end kept, a final Ctrl-Z dropped.
std::vector<std::string_view> SplitLineFile(std::string_view bytes);
// The bytes without the end-of-file mark DOS editors leave.
std::string_view WithoutEofMark(std::string_view bytes);

// The bytes of a line file: each line and CR LF.
std::vector<uint8_t> CrLfBytes(const std::vector<std::string>& lines);

// Little helpers for record layouts.
int16_t GetI16(const uint8_t* p);
int32_t GetI32(const uint8_t* p);
void PutI16(uint8_t* p, int v);
void PutI32(uint8_t* p, int32_t v);
// Text field: left-aligned, padded with spaces, cut to the width.
void PutField(uint8_t* p, size_t width, std::string_view text);
std::string GetField(const uint8_t* p, size_t width);
// A number as written into a line: leading space when not negative, one trailing space.
std::string LineNumber(long value);

// Reads up to `length` bytes from an open file into `data`, going on after
// interrupted and short reads; stops early only at the file's end. The
// count read; `error` gets the DOS code of a failed read.
[[nodiscard]] size_t ReadFully(int fd, uint8_t* data, size_t length, int& error);

}  // namespace vex
