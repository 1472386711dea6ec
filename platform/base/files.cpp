/*
 * Gives DOS-style file operations over one host folder: 8.3 names that ignore case, dos_error
 * results and CR LF text. Resolve turns a name into a host path, using FindEntry to pick the
 * spelling on disk. ReadAll and ReadPrefix then check the fault list and the link's destination
 * before the bytes are read. WriteAll takes the folder's write lock, counts one possible fault and
 * ends in AtomicWrite, which renames a finished temporary over the target; WriteScratch instead
 * writes in place without the lock. RecordFile and ByteFile keep a whole file in memory and save
 * changes through WriteAll on Close.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <system_error>

#include "platform/base/files_internal.h"
#include "platform/base/process.h"

namespace vex {
namespace fs = std::filesystem;

namespace files_detail {

// Several host errors fold into one DOS error, so the exact cause is lost here. kNone has to stay
// zero, because callers write "if (int e = ...)" and take any other value as a failure.
int ErrnoToDos(int e) {
  switch (e) {
    case 0: return dos_error::kNone;
    case ENOENT: return dos_error::kFileNotFound;
    case ENOTDIR: return dos_error::kPathNotFound;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return dos_error::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return dos_error::kPermissionDenied;
    case ENAMETOOLONG: return dos_error::kBadFileName;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyFiles;
    case EEXIST: return dos_error::kFileExists;
    case EISDIR: return dos_error::kIsDirectory;
    // Opening a FIFO for writing without blocking gives ENXIO when nobody reads it, which is how
    // WriteScratch comes to report a special file.
    case ENXIO:
    case ENODEV: return dos_error::kSpecialFile;
    case ELOOP: return dos_error::kLinkRefused;
    // 75 means "the folder exists already" to the converter, so an error
    // the host alone knows must never look like it.
    default: return dos_error::kDeviceIo;
  }
}

// Callers that pass a mode from stat or fstat can't get kLinkRefused, since those calls look
// through the link; that answer needs a mode from lstat.
int KindError(mode_t mode) {
  if (S_ISREG(mode)) return dos_error::kNone;
  if (S_ISDIR(mode)) return dos_error::kIsDirectory;
  if (S_ISLNK(mode)) return dos_error::kLinkRefused;
  return dos_error::kSpecialFile;
}

}  // namespace files_detail

namespace {
using files_detail::ErrnoToDos;
using files_detail::FindEntry;
using files_detail::KindError;

// ASCII letters alone change, whatever the locale, so bytes from 0x80 up pass through as they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperName(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// Compares byte by byte without regard to ASCII case, so "Stage1.map" and "STAGE1.MAP" are the
// same name. Different lengths end it at once, which also keeps b[i] in range.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// Characters DOS accepts in a file name besides letters and digits. Bytes of
// 80 hex and above are allowed as DOS allowed them (Korean names).
bool Valid83Char(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if (c >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the terminating zero of its string, so a zero byte would pass as a valid
  // character without the second test.
  return std::strchr("!#$%&'()-@^_`{}~", ch) != nullptr && ch != '\0';
}

// Splits "DIR\NAME" or "DIR/NAME" into its parts; only one level is allowed.
struct SplitName {
  // ok is false when there is more than one separator. dir is empty both for "NAME" and for
  // "\NAME", so callers that must tell these apart look for a separator in the full name
  // themselves.
  bool ok = false;
  std::string_view dir, file;
};

SplitName Split(std::string_view name) {
  SplitName out;
  size_t sep = name.find_first_of("\\/");
  if (sep == std::string_view::npos) {
    out.file = name;
  } else {
    out.dir = name.substr(0, sep);
    out.file = name.substr(sep + 1);
    // "A\B\C" splits into "A" and "B\C"; the separator left in the second part shows a deeper
    // path, and ok stays false.
    if (out.file.find_first_of("\\/") != std::string_view::npos) return out;
  }
  out.ok = true;
  return out;
}

}  // namespace

// The exact name first, then its upper-case form, then any other spelling.
std::optional<std::string> files_detail::FindEntry(const fs::path& dir, std::string_view name) {
  struct stat st;
  std::string exact(name);
  // lstat finds the entry itself, so a link whose target is gone still counts as a name that is
  // taken.
  if (::lstat((dir / exact).c_str(), &st) == 0) return exact;
  // A leading dot is one of the toolset's private files (swap files,
  // temporaries, recovery copies), never a DOS name: it has only the one
  // spelling its run gave it, and the folder need not be listed for others.
  if (name.starts_with('.')) return std::nullopt;
  std::string upper = UpperName(name);
  if (upper != exact && ::lstat((dir / upper).c_str(), &st) == 0) return upper;
  // Of several other spellings the first in byte order, so the same one is
  // opened every time whatever order the host lists them in.
  std::optional<std::string> first;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (SameName(entry, name) && (!first || entry < *first)) first = entry;
  }
  return first;
}

// Lists the entries that differ from the name in case alone, with the one FindEntry would open in
// front and the others in byte order. With no clash the list has one entry or none.
std::vector<std::string> Dos::CaseTwins(std::string_view name) const {
  std::vector<std::string> out;
  if (!IsValid83(name)) return out;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (SameName(entry, name)) out.push_back(entry);
  }
  if (out.size() < 2) return out;
  std::sort(out.begin(), out.end());
  if (auto opened = FindEntry(dir_, name)) {
    auto at = std::find(out.begin(), out.end(), *opened);
    // Moves the opened entry to the front and shifts those before it by one. Asked for "a.map",
    // the sorted list "A.MAP", "a.MAP", "a.map" becomes "a.map", "A.MAP", "a.MAP".
    if (at != out.end()) std::rotate(out.begin(), at, at + 1);
  }
  return out;
}

namespace {

// stat follows links, so a link to a regular file counts as one. A failed stat, as for a missing
// file, gives false.
bool IsRegular(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads a regular file of at most max_bytes, or its first max_bytes when
// `prefix`. Opened without blocking, so that a FIFO in the way is refused
// instead of waited on, and measured before a byte is allocated.
int ReadHostFile(const fs::path& path, std::vector<uint8_t>& out, size_t max_bytes = kReadLimitBytes,
                 bool prefix = false) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ErrnoToDos(errno);
  struct stat st;
  // The kind and size are taken from the open descriptor, not from the path, so they belong to the
  // very file that is read even if the name is given to another file meanwhile.
  int kind = ::fstat(fd, &st) != 0 ? ErrnoToDos(errno) : KindError(st.st_mode);
  if (kind == dos_error::kNone && !prefix && uint64_t(st.st_size) > max_bytes) kind = dos_error::kTooLarge;
  if (kind != dos_error::kNone) {
    ::close(fd);
    return kind;
  }
  // The size is the one measured above: bytes added to the file after that are not read.
  out.resize(size_t(std::min<uint64_t>(uint64_t(st.st_size), max_bytes)));
  int error = dos_error::kNone;
  // Shrinks the buffer to what really arrived, in case the file became shorter after it was
  // measured. After a read error the bytes read so far stay in it, and ReadChecked clears them.
  out.resize(ReadFully(fd, out.data(), out.size(), error));
  ::close(fd);
  return error;
}

}  // namespace

// Repeats read until the length is reached, since one call may return less. A short count with
// error unchanged means the file ended. error is written on failure alone, so the caller sets it
// to kNone beforehand.
size_t ReadFully(int fd, uint8_t* data, size_t length, int& error) {
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::read(fd, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = ErrnoToDos(errno);
      break;
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

namespace {

// A single write may take part of the data, so the loop goes on from where it stopped. A call
// interrupted by a signal before it wrote anything is simply tried again. On failure part of the
// data may already be in the file.
bool WriteFully(int fd, const uint8_t* data, size_t length, int& error) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::write(fd, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = ErrnoToDos(errno);
      return false;
    }
    done += size_t(n);
  }
  return true;
}

// Writes beside the target and renames into place, so the old file stays
// byte-identical when anything goes wrong.
int AtomicWrite(const fs::path& target, const uint8_t* data, size_t length) {
  if (int e = files_detail::CheckWriteTarget(target)) return e;
  // The temporary lies in the target's own folder because rename can't move a file between file
  // systems. It is not flushed to the disk here: the last argument is false. The new file has the
  // mode of a fresh one, not that of the file it replaces.
  auto temp = files_detail::WriteTemp(target, data, length, false);
  if (!temp.ok()) return temp.error;
  if (::rename(temp.value.c_str(), target.c_str()) != 0) {
    int error = ErrnoToDos(errno);
    ::unlink(temp.value.c_str());
    return error;
  }
  return dos_error::kNone;
}

void AppendCrLfLines(std::vector<uint8_t>& out, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
}

bool HasDirectoryPart(std::string_view name) { return name.find_first_of("\\/") != std::string_view::npos; }

// Is `path` the folder `root` or inside it, component by component?
bool IsWithin(const fs::path& root, const fs::path& path) {
  // Comparing whole components keeps "/game2/X" from counting as inside "/game", which a
  // comparison of the text's beginning would accept. A root with a trailing slash has an empty
  // last component, so CopyTarget takes that off first.
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end();
}

// Follows every link on the way, so it fails for a missing file. errno is left as realpath set it,
// and CheckLinkSource reads it from there.
std::optional<fs::path> RealPath(const fs::path& p) {
  char buffer[PATH_MAX];
  if (::realpath(p.c_str(), buffer) == nullptr) return std::nullopt;
  return fs::path(buffer);
}

// Both "*" and "*.*" list the "." and ".." entries of a subdirectory.
bool ListsDotEntries(std::string_view pattern) { return pattern == "*" || pattern == "*.*"; }

// One 8.3 field of a wildcard pattern expanded to its full width: '*'
// fills the rest with '?'; the name is padded with blanks.
std::string ExpandField(std::string_view field, size_t width, bool pattern) {
  std::string out(width, ' ');
  for (size_t i = 0; i < field.size() && i < width; ++i) {
    if (pattern && field[i] == '*') {
      std::fill(out.begin() + long(i), out.end(), '?');
      break;
    }
    out[i] = Upper(field[i]);
  }
  return out;
}

}  // namespace

int files_detail::CheckWriteTarget(const fs::path& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) return dos_error::kNone;  // a new file
  if (S_ISLNK(st.st_mode)) return dos_error::kNone;  // the rename replaces the link itself
  if (int kind = KindError(st.st_mode)) return kind;
  // A rename needs write permission on the folder, not on the file it replaces. Without this test
  // a file marked read-only would be replaced all the same.
  if (::access(target.c_str(), W_OK) != 0) return ErrnoToDos(errno);
  return dos_error::kNone;
}

// Counts from 0 for the whole process and gives each thread its own number. A forked child carries
// on from the same count, but its process id keeps the temporary names apart.
unsigned files_detail::NextSerial() {
  static std::atomic<unsigned> counter{0};
  return counter++;
}

// A leading dot keeps the temporary file out of 8.3 directory searches; the
// "vex" tag tells it from a file of the author's that merely looks alike
// (".notes.2024.1.tmp").
std::string files_detail::TempName(std::string_view target_name, int pid, unsigned serial) {
  return "." + std::string(target_name) + ".vex." + std::to_string(pid) + "." + std::to_string(serial) + ".tmp";
}

namespace {
// A decimal number as std::to_string writes it: no sign, no leading zero.
std::optional<long long> ExactNumber(std::string_view d) {
  // Ten digits are enough for the largest 32-bit number, and v can't overflow with so few. The
  // callers still check the range they need.
  if (d.empty() || d.size() > 10 || (d.size() > 1 && d[0] == '0')) return std::nullopt;
  long long v = 0;
  for (char c : d) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}
}  // namespace

// Takes any 8.3 name, and other names of at most 64 bytes without a leading dot, "..", blanks,
// control characters or separators. ParseTempName relies on this so that a target taken from a
// temporary's name stays one entry of the same folder.
bool files_detail::IsPlainEntryName(std::string_view name) {
  if (Dos::IsValid83(name)) return true;
  if (name.empty() || name.size() > 64 || name.starts_with('.') || name.find("..") != std::string_view::npos)
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f && c != '/' && c != '\\';
  });
}

std::optional<files_detail::TempParts> files_detail::ParseTempName(std::string_view name) {
  constexpr std::string_view kTag = ".vex.", kEnd = ".tmp";
  if (!name.starts_with('.') || !name.ends_with(kEnd)) return std::nullopt;
  // Works from the end, because the target may hold dots itself. For ".A.MAP.vex.123.0.tmp" rest
  // is "A.MAP.vex.123.0", serial_dot is 13 and pid_dot is 9. The tag ".vex." shares its last dot
  // with pid_dot, so it starts at 9 - 4 = 5 and the target is "A.MAP".
  std::string_view rest = name.substr(1, name.size() - 1 - kEnd.size());  // "NAME.vex.PID.N"
  size_t serial_dot = rest.rfind('.');
  if (serial_dot == std::string_view::npos) return std::nullopt;
  size_t pid_dot = rest.rfind('.', serial_dot - 1);
  if (pid_dot == std::string_view::npos || pid_dot < kTag.size() - 1) return std::nullopt;
  size_t tag = pid_dot - (kTag.size() - 1);
  if (rest.substr(tag, kTag.size()) != kTag) return std::nullopt;
  std::string_view target = rest.substr(0, tag);
  auto pid = ExactNumber(rest.substr(pid_dot + 1, serial_dot - pid_dot - 1));
  auto serial = ExactNumber(rest.substr(serial_dot + 1));
  if (!pid || !serial || *pid <= 0 || *pid > 0x7fffffff || *serial > 0xffffffffLL || !IsPlainEntryName(target))
    return std::nullopt;
  TempParts out{std::string(target), int(*pid), unsigned(*serial)};
  // Building the name again and comparing it ties the two functions together: a name is accepted
  // just when TempName would write exactly that. A change to the format has to be made in both.
  if (TempName(out.target, out.pid, out.serial) != name) return std::nullopt;
  return out;
}

// Gives the process id written in the name, or nothing when the name is not one of TempName's.
// Whether that process still runs is for the caller to find out.
std::optional<int> files_detail::TempOwner(std::string_view name) {
  auto parts = ParseTempName(name);
  if (!parts) return std::nullopt;
  return parts->pid;
}

namespace {
constexpr int kTempAttempts = 64;
}  // namespace

// Nine digits, as a temporary's name holds at most.
unsigned files_detail::UnguessableSerial() {
  std::random_device random;
  return unsigned(random() % 1000000000u);
}

std::optional<std::string> files_detail::UnusedTempName(const fs::path& dir, std::string_view target) {
  // The first try uses the plain counter and later ones random numbers. Nothing is created here,
  // so the name is free at the moment of the look and not reserved.
  unsigned serial = NextSerial();
  for (int attempt = 1; attempt <= kTempAttempts; ++attempt, serial = UnguessableSerial()) {
    std::string name = TempName(target, CurrentProcessId(), serial);
    struct stat st;
    // Any lstat failure other than ENOENT leaves it open whether the name is taken, so such a name
    // is passed over too.
    if (::lstat((dir / name).c_str(), &st) != 0 && errno == ENOENT) return name;
  }
  return std::nullopt;
}

Result<fs::path> files_detail::WriteTemp(const fs::path& target, const uint8_t* data, size_t length,
                                         bool durable) {
  fs::path dir = target.parent_path();
  // A bare file name has no parent path, and "." makes the temporary land in the current folder
  // beside it.
  if (dir.empty()) dir = ".";
  // Created new and never through a link. A name taken already is someone
  // else's file (a link, a FIFO, anything planted at a name our numbers
  // make): it is left alone, and the next tries draw numbers no one can
  // guess.
  fs::path temp;
  int fd = -1;
  unsigned serial = NextSerial();
  for (int attempt = 1;; ++attempt) {
    temp = dir / TempName(target.filename().string(), CurrentProcessId(), serial);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    // Only a name already taken is worth another try. Any other error, such as a full disk or a
    // missing folder, would come back for each new number.
    if (fd >= 0 || errno != EEXIST || attempt == kTempAttempts) break;
    serial = files_detail::UnguessableSerial();
  }
  // The file was to be created, so ENOENT can't mean that it is missing; it is the folder that is
  // not there.
  if (fd < 0) return {{}, errno == ENOENT ? dos_error::kPathNotFound : ErrnoToDos(errno)};
  int error = dos_error::kNone;
  bool ok = WriteFully(fd, data, length, error);
  // fsync comes before the caller's rename, so that after a power cut the new name does not stand
  // for data that never reached the disk.
  if (ok && durable && ::fsync(fd) != 0) {
    ok = false;
    error = ErrnoToDos(errno);
  }
  // Some file systems report a failed write no earlier than at close, so its result counts as
  // well. An error found before it is kept, being the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoToDos(errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return {{}, error};
  }
  // From here the temporary belongs to the caller, who has to rename or remove it.
  return {temp};
}

Dos::Dos(fs::path game_dir) {
  std::error_code ec;
  // An absolute path keeps the folder the same when the process changes its current directory
  // later. If it can't be worked out, the path is used as given.
  dir_ = fs::absolute(game_dir, ec);
  if (ec) dir_ = game_dir;
}

void Dos::AddDataDir(fs::path dir) { data_dirs_.push_back(std::move(dir)); }

// The game folder's own file wins over the data folders, which are searched in the order they were
// added. An own file that is a link to somewhere outside is passed over, and the search goes on in
// the data folders.
std::optional<fs::path> Dos::FindDataFile(std::string_view name) const {
  if (!IsValid83(name)) return std::nullopt;
  if (auto own = FindEntry(dir_, name); own && IsRegular(dir_ / *own) && !CheckLinkSource(dir_ / *own))
    return dir_ / *own;
  for (const auto& d : data_dirs_)
    if (auto e = FindEntry(d, name); e && IsRegular(d / *e)) return d / *e;
  return std::nullopt;
}

// Sizes are counted in bytes. "A.B.C" fails because its extension "B.C" holds a dot, which is no
// valid character; "NAME." and ".X" fail for an empty part. "." and ".." therefore never pass as
// names.
bool Dos::IsValid83(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (char c : base)
    if (!Valid83Char(c)) return false;
  for (char c : ext)
    if (!Valid83Char(c)) return false;
  return true;
}

std::optional<fs::path> Dos::Resolve(std::string_view name) const {
  SplitName parts = Split(name);
  if (!parts.ok || !IsValid83(parts.file)) return std::nullopt;
  fs::path dir = dir_;
  // The separator is looked for again because "\NAME" has an empty folder part. That part then
  // fails IsValid83, so the name is refused instead of being taken as a file of the game folder.
  if (!parts.dir.empty() || name.find_first_of("\\/") != std::string_view::npos) {
    if (!IsValid83(parts.dir)) return std::nullopt;
    auto sub = FindEntry(dir_, parts.dir);
    dir /= sub ? *sub : UpperName(parts.dir);
  }
  auto entry = FindEntry(dir, parts.file);
  // An existing file keeps its spelling on disk and a new one gets capitals: "stage2.map" becomes
  // "STAGE2.MAP" when no such entry exists. A result does not mean that the file or its folder
  // exists.
  return dir / (entry ? *entry : UpperName(parts.file));
}

// With fail_write_at at 3, two calls pass, the third returns write_error, and later ones pass
// again because the count then stays at 0. Callers come here after their name and lock checks, so
// a write refused there is not counted.
int Dos::CheckWriteFault() {
  ++faults.writes_seen;
  if (faults.fail_write_at > 0 && --faults.fail_write_at == 0) return faults.write_error;
  return dos_error::kNone;
}

bool Dos::Exists(std::string_view name) {
  auto path = Resolve(name);
  if (!path) return false;
  struct stat st;
  // An empty file counts as not existing here, while IsFile accepts it.
  return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

bool Dos::IsFile(std::string_view name) const {
  auto path = Resolve(name);
  return path && IsRegular(*path);
}

Result<int64_t> Dos::Length(std::string_view name) {
  auto path = Resolve(name);
  if (!path) return {0, dos_error::kBadFileName};
  struct stat st;
  if (::stat(path->c_str(), &st) != 0) return {0, ErrnoToDos(errno)};
  if (int kind = KindError(st.st_mode)) return {0, kind};
  return {int64_t(st.st_size)};
}

// Decides by where the path really ends, after all links. The data folders are allowed too, so a
// game file may be a link into one of them. For a missing file the answer is kFileNotFound, which
// ReadChecked looks at again.
int Dos::CheckLinkSource(const fs::path& path) const {
  auto real = RealPath(path);
  if (!real) return ErrnoToDos(errno);
  // Links that stay inside the game folder are the author's own business.
  if (auto root = RealPath(dir_); root && IsWithin(*root, *real)) return dos_error::kNone;
  for (const auto& d : data_dirs_)
    if (auto root = RealPath(d); root && IsWithin(*root, *real)) return dos_error::kNone;
  return dos_error::kLinkRefused;
}

namespace {
bool IsUnreadable(const FileFaults& faults, std::string_view name) {
  for (const auto& n : faults.unreadable) {
    if (SameName(n, name)) return true;
    // "DIR\NAME" and "DIR/NAME" are the same file.
    if (n.size() == name.size()) {
      // Goes through both names once more, letting either separator stand for the other. The
      // lengths are equal at this point, so name[i] is in range.
      bool same = true;
      for (size_t i = 0; i < n.size() && same; ++i) {
        bool sep_a = n[i] == '\\' || n[i] == '/', sep_b = name[i] == '\\' || name[i] == '/';
        same = (sep_a && sep_b) || Upper(n[i]) == Upper(name[i]);
      }
      if (same) return true;
    }
  }
  return false;
}
}  // namespace

namespace {

Result<std::vector<uint8_t>> ReadChecked(const Dos& dos, const FileFaults& faults, std::string_view name,
                                         size_t max_bytes, bool prefix,
                                         const std::function<int(const fs::path&)>& link_check) {
  Result<std::vector<uint8_t>> out;
  auto path = dos.Resolve(name);
  if (!path) {
    out.error = dos_error::kBadFileName;
    return out;
  }
  if (IsUnreadable(faults, name)) {
    out.error = dos_error::kPermissionDenied;
    return out;
  }
  // The link check comes before the open, so a file reached through a link to outside is not even
  // opened.
  out.error = link_check(*path);
  if (out.error == dos_error::kNone) out.error = ReadHostFile(*path, out.value, max_bytes, prefix);
  // The host gives ENOENT both for a missing file and for a missing folder. A look at the parent
  // tells them apart, since DOS has an error for each.
  if (out.error == dos_error::kFileNotFound && !fs::is_directory(path->parent_path()))
    out.error = dos_error::kPathNotFound;
  if (!out.ok()) out.value.clear();
  return out;
}

}  // namespace

// A file longer than max_bytes is refused with kTooLarge and no bytes, where ReadPrefix returns
// its beginning.
Result<std::vector<uint8_t>> Dos::ReadAll(std::string_view name, size_t max_bytes) {
  return ReadChecked(*this, faults, name, max_bytes, false,
                     [this](const fs::path& p) { return CheckLinkSource(p); });
}

Result<std::vector<uint8_t>> Dos::ReadPrefix(std::string_view name, size_t max_bytes) {
  return ReadChecked(*this, faults, name, max_bytes, true,
                     [this](const fs::path& p) { return CheckLinkSource(p); });
}

int Dos::WriteAll(std::string_view name, const std::vector<uint8_t>& bytes) {
  if (HasDirectoryPart(name)) return dos_error::kBadFileName;
  FolderLock hold;
  // The lock comes before Resolve, because another process may create or rename the file while
  // this one waits, and the spelling has to be the one found after the wait.
  if (int e = HoldForWrite(hold)) return e;
  auto path = Resolve(name);
  if (!path) return dos_error::kBadFileName;
  if (int e = CheckWriteFault()) return e;
  return AtomicWrite(*path, bytes.data(), bytes.size());
}

int Dos::WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  FolderLock hold;
  if (int e = HoldForWrite(hold)) return e;
  // The empty source tells CopyTarget that there is no name to add when the path is a folder. The
  // folder then comes back as the target, and AtomicWrite refuses it with kIsDirectory.
  auto target = CopyTarget({}, path);
  if (!target.ok()) return target.error;
  if (int e = CheckWriteFault()) return e;
  return AtomicWrite(target.value, bytes.data(), bytes.size());
}

// Writes in place and without the folder lock, so a failure can leave a mix of old and new bytes.
// That is why it takes just names with a leading dot that lie directly in the game folder.
int Dos::WriteScratch(const fs::path& path, const std::vector<uint8_t>& bytes) {
  const std::string name = path.filename().string();
  if (!name.starts_with('.') || name.find_first_of("/\\") != std::string::npos ||
      path.parent_path().lexically_normal() != dir_.lexically_normal())
    return dos_error::kBadFileName;
  if (int e = CheckWriteFault()) return e;
  // O_NOFOLLOW refuses a link in the file's place; O_NONBLOCK a FIFO
  // without a reader, instead of waiting on it. The file is written over,
  // and cut only when it was longer: a swap file is written again at the
  // same size at every save of its depth, and emptied first, ext4 sent the
  // old blocks to the disk at every close and the next save waited for them.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return errno == ELOOP ? dos_error::kLinkRefused : ErrnoToDos(errno);
  struct stat st;
  int error = dos_error::kNone;
  // The kind is checked before the first byte goes out, because a FIFO that has a reader does
  // open. Writing 1000 bytes over a file of 1200 leaves 200 old ones at the end, which ftruncate
  // then cuts off.
  if (::fstat(fd, &st) != 0) error = ErrnoToDos(errno);
  else if (int kind = KindError(st.st_mode)) error = kind;
  else if (WriteFully(fd, bytes.data(), bytes.size(), error) && st.st_size > off_t(bytes.size()) &&
           ::ftruncate(fd, off_t(bytes.size())) != 0)
    error = ErrnoToDos(errno);
  if (::close(fd) != 0 && error == dos_error::kNone) error = ErrnoToDos(errno);
  return error;
}

Result<std::vector<std::string>> Dos::ReadLines(std::string_view name) {
  Result<std::vector<std::string>> out;
  auto bytes = ReadAll(name);
  if (!bytes.ok()) {
    out.error = bytes.error;
    return out;
  }
  const auto& b = bytes.value;
  size_t end = b.size();
  // An end-of-file mark left by DOS editors is not part of the text.
  if (end > 0 && b[end - 1] == 0x1A) --end;
  // Each line is made from its bytes at once; growing it byte by byte was
  // most of the cost of reading a long script.
  const char* text = reinterpret_cast<const char*>(b.data());
  size_t start = 0;
  for (size_t i = 0; i < end; ++i) {
    if (b[i] != '\r' && b[i] != '\n') continue;
    out.value.emplace_back(text + start, i - start);
    // CR LF is one line end, while a lone CR or LF is one as well. "A", CR, LF, LF, "B" gives "A",
    // an empty line and "B".
    if (b[i] == '\r' && i + 1 < end && b[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The last line counts even without a line end. Text that does end in one gets no empty line
  // after it.
  if (start < end) out.value.emplace_back(text + start, end - start);
  return out;
}

Result<LineFile> Dos::ReadLineViews(std::string_view name) {
  Result<LineFile> out;
  auto bytes = ReadAll(name);
  if (!bytes.ok()) {
    out.error = bytes.error;
    return out;
  }
  // The bytes are moved into the result first and the views are made over that buffer, not over
  // the local one.
  out.value.bytes = std::move(bytes.value);
  const std::vector<uint8_t>& b = out.value.bytes;
  const std::string_view all(reinterpret_cast<const char*>(b.data()), b.size());
  out.value.text = WithoutEofMark(all);
  out.value.lines = SplitLineFile(all);
  return out;
}

int Dos::WriteLines(std::string_view name, const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  AppendCrLfLines(bytes, lines);
  return WriteAll(name, bytes);
}

// Reads the old content, adds the lines in memory and writes the file again as a whole, so a
// failed append leaves the old file as it was. A missing file starts out empty.
int Dos::AppendLines(std::string_view name, const std::vector<std::string>& lines) {
  auto path = Resolve(name);
  if (!path) return dos_error::kBadFileName;
  std::vector<uint8_t> bytes;
  if (IsRegular(*path)) {
    auto old = ReadAll(name);
    if (!old.ok()) return old.error;
    bytes = std::move(old.value);
  }
  AppendCrLfLines(bytes, lines);
  return WriteAll(name, bytes);
}

Result<std::vector<uint8_t>> Dos::LoadImage(std::string_view name, size_t max_bytes) {
  Result<std::vector<uint8_t>> out;
  // The header's 16-bit length bounds what a memory image can hold.
  auto bytes = ReadPrefix(name, 7 + 0xFFFF);
  if (!bytes.ok()) {
    out.error = bytes.error;
    return out;
  }
  const auto& b = bytes.value;
  if (b.size() < 7) {
    // An empty file is reported as missing, in line with Exists; one with 1 to 6 bytes ends inside
    // the header.
    out.error = b.empty() ? dos_error::kFileNotFound : dos_error::kInputPastEnd;
    return out;
  }
  if (b[0] != 0xFD) {
    out.error = dos_error::kBadFileMode;
    return out;
  }
  // The low byte comes first: 0x34 and 0x12 give 0x1234, or 4660, and the file then needs at least
  // 4667 bytes. Bytes 1 to 4 are not looked at, and SaveImage writes them as zero.
  size_t length = size_t(b[5]) | (size_t(b[6]) << 8);
  if (b.size() - 7 < length) {
    out.error = dos_error::kInputPastEnd;
    return out;
  }
  // A smaller max_bytes cuts the image without an error. The stored length was compared with the
  // file before that, so a damaged file is refused even if the part wanted is there.
  size_t take = std::min(length, max_bytes);
  out.value.assign(b.begin() + 7, b.begin() + 7 + long(take));
  return out;
}

int Dos::SaveImage(std::string_view name, const uint8_t* data, size_t length) {
  if (length > 0xFFFF) return dos_error::kBadFileMode;
  std::vector<uint8_t> bytes(7 + length);
  bytes[0] = 0xFD;
  PutI16(&bytes[5], int(length));
  // data may be null when length is 0, and memcpy must not be given a null pointer even for no
  // bytes.
  if (length) std::memcpy(bytes.data() + 7, data, length);
  return WriteAll(name, bytes);
}

int Dos::Delete(std::string_view pattern) {
  SplitName parts = Split(pattern);
  bool has_dir = pattern.find_first_of("\\/") != std::string_view::npos;
  if (!parts.ok || (has_dir && !IsValid83(parts.dir))) return dos_error::kBadFileName;
  FolderLock hold;
  if (int e = HoldForWrite(hold)) return e;
  // Attribute 0 leaves folders out of the list. Matching ignores case, so "A.MAP" also takes
  // "a.map" when both exist.
  auto found = Find(pattern, 0);
  if (found.empty()) return dos_error::kFileNotFound;
  fs::path dir = dir_;
  if (pattern.find_first_of("\\/") != std::string_view::npos) {
    auto sub = FindEntry(dir_, parts.dir);
    if (!sub) return dos_error::kPathNotFound;
    dir /= *sub;
  }
  // Stops at the first file that can't be removed; those before it in the sorted list are gone by
  // then. For a link, unlink removes the link and not the file it points to.
  for (const auto& e : found)
    if (::unlink((dir / e.name).c_str()) != 0) return ErrnoToDos(errno);
  return dos_error::kNone;
}

int Dos::Rename(std::string_view from, std::string_view to) {
  auto src = Resolve(from), dst = Resolve(to);
  if (!src || !dst) return dos_error::kBadFileName;
  FolderLock hold;
  if (int e = HoldForWrite(hold)) return e;
  struct stat st;
  // lstat looks at the entry itself, so a link is renamed as a link even when its target is gone.
  if (::lstat(src->c_str(), &st) != 0) return ErrnoToDos(errno);
  // The same file under another spelling is a change of case, not a clash.
  if (*src != *dst && ::lstat(dst->c_str(), &st) == 0) return dos_error::kFileExists;
  if (*src == *dst) return dos_error::kNone;
  // rename would replace an existing target without a word, so the refusal above has to come
  // first.
  if (::rename(src->c_str(), dst->c_str()) != 0) return ErrnoToDos(errno);
  return dos_error::kNone;
}

int Dos::MakeDir(std::string_view name) {
  auto path = Resolve(name);
  if (!path) return dos_error::kBadFileName;
  if (::mkdir(path->c_str(), 0777) != 0) {
    // DOS reports an existing directory (or file) as a path/file access error.
    if (errno == EEXIST) return dos_error::kPathFileAccess;
    // ENOENT from mkdir means that the parent folder is missing, since the new folder itself is
    // expected not to exist.
    return errno == ENOENT ? dos_error::kPathNotFound : ErrnoToDos(errno);
  }
  return dos_error::kNone;
}

// Gives the path of a real folder directly in the game folder. Resolve makes up a name for what is
// missing; here a missing entry, or one that is no folder, is kPathNotFound, and a link is refused
// wherever it points.
Result<fs::path> Dos::Subfolder(std::string_view name) const {
  if (HasDirectoryPart(name) || !IsValid83(name)) return {{}, dos_error::kBadFileName};
  auto entry = FindEntry(dir_, name);
  if (!entry) return {{}, dos_error::kPathNotFound};
  struct stat st;
  if (::lstat((dir_ / *entry).c_str(), &st) != 0) return {{}, ErrnoToDos(errno)};
  if (S_ISLNK(st.st_mode)) return {{}, dos_error::kLinkRefused};
  if (!S_ISDIR(st.st_mode)) return {{}, dos_error::kPathNotFound};
  return {dir_ / *entry};
}

// Where a write or copy to `to` lands: inside the game directory, through
// folders that are no links. A folder as the target takes the source's
// name; an existing file in another case is written over.
Result<fs::path> Dos::CopyTarget(const fs::path& source, const fs::path& to) const {
  fs::path root = dir_.lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  // ".." is worked out in the text before the test below, so "GAME1/../../X" has already become a
  // path outside the root and is refused with kBadFileName.
  fs::path target = (to.is_absolute() ? to : dir_ / to).lexically_normal();
  if (!target.has_filename()) target = target.parent_path();
  if (!IsWithin(root, target) || target == root) return {{}, dos_error::kBadFileName};
  fs::path at = root;
  // Points to the first component below the root. The walk starts there, so links on the way to
  // the game folder itself don't matter.
  auto rest = std::mismatch(root.begin(), root.end(), target.begin(), target.end()).second;
  for (auto it = rest; it != target.end(); ++it) {
    at /= *it;
    struct stat st;
    bool last = std::next(it) == target.end();
    if (::lstat(at.c_str(), &st) != 0) {
      // A missing last component is simply a new file, but a missing one before it is a folder
      // that nobody creates here.
      if (!last) return {{}, errno == ENOENT ? dos_error::kPathNotFound : ErrnoToDos(errno)};
      break;
    }
    if (S_ISLNK(st.st_mode)) {
      // A link to a file is replaced by the write; a link to a folder would
      // lead the write wherever it points.
      struct stat to_st;
      bool to_folder = ::stat(at.c_str(), &to_st) == 0 && S_ISDIR(to_st.st_mode);
      if (!last || to_folder) return {{}, dos_error::kLinkRefused};
      return {target};
    }
    if (!last && !S_ISDIR(st.st_mode)) return {{}, dos_error::kPathNotFound};
    // Copying A.MAP to the folder GAME1 gives GAME1/A.MAP, or the spelling already there, such as
    // GAME1/a.map. That entry is not examined here; AtomicWrite checks its kind.
    if (last && S_ISDIR(st.st_mode) && !source.empty()) {
      std::string name = source.filename().string();
      auto existing = FindEntry(target, name);
      return {target / (existing ? *existing : name)};
    }
  }
  if (auto existing = FindEntry(target.parent_path(), target.filename().string()))
    return {target.parent_path() / *existing};
  return {target};
}

namespace {

// The copy itself: one read, one atomic write, one fault count.
int CopyBytes(const fs::path& source, const Result<fs::path>& target, const std::function<int()>& fault) {
  if (!target.ok()) return target.error;
  std::vector<uint8_t> bytes;
  // The whole source is in memory before anything is written, so a file can be copied onto itself.
  // A source that can't be read returns before the write is counted.
  if (int e = ReadHostFile(source, bytes)) return e;
  if (int e = fault()) return e;
  return AtomicWrite(target.value, bytes.data(), bytes.size());
}

}  // namespace

int Dos::Copy(std::string_view from, const fs::path& to) {
  if (HasDirectoryPart(from)) return dos_error::kBadFileName;
  auto src = Resolve(from);
  if (!src) return dos_error::kBadFileName;
  if (IsUnreadable(faults, from)) return dos_error::kPermissionDenied;
  if (int e = CheckLinkSource(*src)) return e;
  FolderLock hold;
  if (int e = HoldForWrite(hold)) return e;
  return CopyBytes(*src, CopyTarget(*src, to), [this] { return CheckWriteFault(); });
}

int Dos::CopyDataFile(std::string_view name, const fs::path& to) {
  if (!IsValid83(name)) return dos_error::kBadFileName;
  FolderLock hold;
  if (int e = HoldForWrite(hold)) return e;
  // The first data folder that has the file decides, even if the copy then fails. The capitals
  // given as the source name are what the file is called when the target is a folder.
  for (const auto& d : data_dirs_)
    if (auto e = FindEntry(d, name); e && IsRegular(d / *e))
      return CopyBytes(d / *e, CopyTarget(UpperName(name), to), [this] { return CheckWriteFault(); });
  return dos_error::kFileNotFound;
}

// Unlike FindDataFile it does not look in the game folder, so a file of the same name there has no
// effect. A failed read in the first data folder that has the file is returned, and later folders
// are not tried.
Result<std::vector<uint8_t>> Dos::ReadDataFile(std::string_view name) const {
  Result<std::vector<uint8_t>> out;
  out.error = dos_error::kBadFileName;
  if (!IsValid83(name)) return out;
  out.error = dos_error::kFileNotFound;
  for (const auto& d : data_dirs_)
    if (auto e = FindEntry(d, name); e && IsRegular(d / *e)) {
      out.error = ReadHostFile(d / *e, out.value);
      return out;
    }
  return out;
}

bool Dos::Match83(std::string_view pattern, std::string_view name) {
  size_t pdot = pattern.find('.');
  size_t ndot = name.find('.');
  std::string_view pbase = pattern.substr(0, pdot);
  std::string_view pext = pdot == std::string_view::npos ? std::string_view{} : pattern.substr(pdot + 1);
  std::string_view nbase = name.substr(0, ndot);
  std::string_view next = ndot == std::string_view::npos ? std::string_view{} : name.substr(ndot + 1);
  if (nbase.size() > 8 || next.size() > 3) return false;
  std::string p = ExpandField(pbase, 8, true) + ExpandField(pext, 3, true);
  std::string n = ExpandField(nbase, 8, false) + ExpandField(next, 3, false);
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

// Files are listed whatever the attributes; bit 16 adds folders. Each entry carries 16 for a
// folder or 32 for a file. An impossible pattern or a missing folder gives an empty list, not an
// error.
std::vector<DirEntry> Dos::Find(std::string_view pattern, int attributes) const {
  std::vector<DirEntry> out;
  SplitName parts = Split(pattern);
  if (!parts.ok) return out;
  fs::path dir = dir_;
  if (pattern.find_first_of("\\/") != std::string_view::npos) {
    auto sub = FindEntry(dir_, parts.dir);
    if (!sub || !IsValid83(parts.dir)) return out;
    dir /= *sub;
  }
  bool want_dirs = (attributes & 16) != 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!IsValid83(name) || !Match83(parts.file, name)) continue;
    struct stat st;
    // stat follows links, so a link is listed as what it points to, and one that leads nowhere is
    // left out.
    if (::stat(it->path().c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (want_dirs) out.push_back({name, 16, 0});
    } else if (S_ISREG(st.st_mode)) {
      out.push_back({name, 32, int64_t(st.st_size)});
    }
  }
  // The host lists in no useful order; sorted names keep every listing the
  // same from run to run.
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    // The capitals decide first; the spelling on disk settles the order of names that differ in
    // case alone.
    std::string ua = UpperName(a.name), ub = UpperName(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  // Every directory but the root of the file system has "." and "..".
  if (want_dirs && ListsDotEntries(parts.file) && dir.has_relative_path()) {
    out.insert(out.begin(), {DirEntry{".", 16, 0}, DirEntry{"..", 16, 0}});
  }
  return out;
}

// ---- record and byte files ----

int RecordFile::Open(Dos& dos, std::string_view name, int record_length) {
  dos_ = &dos;
  name_ = std::string(name);
  // A length below 1 becomes 1, because Records divides by it and an empty record could not hold
  // anything.
  reclen_ = record_length < 1 ? 1 : record_length;
  bytes_.clear();
  dirty_ = false;
  auto path = dos.Resolve(name);
  if (!path) return dos_error::kBadFileName;
  if (!IsRegular(*path)) {
    struct stat st;
    if (::stat(path->c_str(), &st) == 0) return KindError(st.st_mode);
    // Opening creates a missing file at once, empty, so a folder that can't be written is reported
    // here and not first on Close.
    return dos.WriteAll(name, bytes_);
  }
  auto read = dos.ReadAll(name);
  if (!read.ok()) return read.error;
  bytes_ = std::move(read.value);
  return dos_error::kNone;
}

std::vector<uint8_t> RecordFile::Read(int n) const {
  // Records count from 1: with a length of 128, record 3 starts at byte 256. Bytes beyond the end
  // of the file read as zero, so a record that was never written comes back blank instead of as an
  // error.
  std::vector<uint8_t> out(size_t(reclen_), 0);
  if (n < 1) return out;
  size_t start = size_t(n - 1) * size_t(reclen_);
  for (size_t i = 0; i < out.size() && start + i < bytes_.size(); ++i) out[i] = bytes_[start + i];
  return out;
}

void RecordFile::Write(int n, const std::vector<uint8_t>& record) {
  if (n < 1) return;
  size_t start = size_t(n - 1) * size_t(reclen_);
  // Writing record 3 of length 4 into an empty file makes it 12 bytes long, with records 1 and 2
  // all zero.
  if (bytes_.size() < start + size_t(reclen_)) bytes_.resize(start + size_t(reclen_), 0);
  // A record that is too short is filled with zeros, so nothing of the old one shows through; one
  // that is too long is cut.
  for (size_t i = 0; i < size_t(reclen_); ++i) bytes_[start + i] = i < record.size() ? record[i] : 0;
  dirty_ = true;
}

// Rounds up, so an incomplete record at the end counts: 10 bytes at length 4 give 13 / 4 = 3.
int RecordFile::Records() const { return int((bytes_.size() + size_t(reclen_) - 1) / size_t(reclen_)); }

int RecordFile::Close() {
  if (!dos_ || !dirty_) return dos_error::kNone;
  int e = dos_->WriteAll(name_, bytes_);
  // After a failed write the changes stay marked, so Close can be called again to retry.
  if (e == dos_error::kNone) dirty_ = false;
  return e;
}

int ByteFile::Open(Dos& dos, std::string_view name) {
  dos_ = &dos;
  name_ = std::string(name);
  bytes_.clear();
  // Positions count from 1, so Read and Write take 1 off to get an index.
  pos_ = 1;
  dirty_ = false;
  auto path = dos.Resolve(name);
  if (!path) return dos_error::kBadFileName;
  if (!IsRegular(*path)) {
    struct stat st;
    if (::stat(path->c_str(), &st) == 0) return KindError(st.st_mode);
    return dos.WriteAll(name, std::vector<uint8_t>{});
  }
  auto read = dos.ReadAll(name);
  if (!read.ok()) return read.error;
  bytes_.assign(read.value.begin(), read.value.end());
  return dos_error::kNone;
}

void ByteFile::Write(std::string_view bytes) {
  size_t start = size_t(pos_ - 1);
  // Writing past the end fills the gap with zero bytes. Within the file it writes over what is
  // there and does not insert.
  if (bytes_.size() < start + bytes.size()) bytes_.resize(start + bytes.size(), '\0');
  bytes_.replace(start, bytes.size(), bytes);
  pos_ += int64_t(bytes.size());
  dirty_ = true;
}

std::string ByteFile::Read(size_t count) {
  size_t start = size_t(pos_ - 1);
  if (start >= bytes_.size()) return {};
  std::string out = bytes_.substr(start, count);
  // Moves on by what was really read, so a read that reaches the end leaves the position just
  // behind the last byte.
  pos_ += int64_t(out.size());
  return out;
}

int ByteFile::Close() {
  if (!dos_ || !dirty_) return dos_error::kNone;
  int e = dos_->WriteAll(name_, std::vector<uint8_t>(bytes_.begin(), bytes_.end()));
  if (e == dos_error::kNone) dirty_ = false;
  return e;
}

std::string_view WithoutEofMark(std::string_view bytes) {
  if (bytes.ends_with('\x1A')) bytes.remove_suffix(1);
  return bytes;
}

std::vector<uint8_t> CrLfBytes(const std::vector<std::string>& lines) {
  std::vector<uint8_t> out;
  AppendCrLfLines(out, lines);
  return out;
}

// Stricter than IsValid83, which accepts bytes from 0x80 up: this takes plain ASCII names without
// a folder or drive.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return false;  // a Johab name would reach the host as raw bytes
  return Dos::IsValid83(name);
}

// ---- record layout helpers ----

int16_t GetI16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

int32_t GetI32(const uint8_t* p) {
  // Each byte becomes unsigned before it is shifted, since a top byte of 0x80 or more would run
  // into the sign bit of an int.
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

void PutI16(uint8_t* p, int v) {
  // Keeps the low 16 bits: 70000 is stored as 4464. 65535 is stored in full, as SaveImage needs
  // for its length, though GetI16 reads it back as -1.
  auto u = uint16_t(v);
  p[0] = uint8_t(u & 0xFF);
  p[1] = uint8_t(u >> 8);
}

void PutI32(uint8_t* p, int32_t v) {
  // Lowest byte first, the order GetI32 reads: -2 is stored as FE FF FF FF.
  auto u = uint32_t(v);
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}

void PutField(uint8_t* p, size_t width, std::string_view text) {
  // Longer text is cut to the width and shorter text filled with blanks, so "AB" at width 5 gets
  // three. No zero byte ends the field, and GetField returns the blanks as part of the text.
  const size_t n = std::min(width, text.size());
  std::memcpy(p, text.data(), n);
  std::memset(p + n, ' ', width - n);
}

std::string GetField(const uint8_t* p, size_t width) { return std::string(reinterpret_cast<const char*>(p), width); }

std::string LineNumber(long value) {
  std::string digits = std::to_string(value);
  // A number that is not negative gets a blank where the minus would stand, and one blank always
  // follows: 10 becomes " 10 " and -5 becomes "-5 ".
  return (value < 0 ? digits : " " + digits) + " ";
}

}  // namespace vex
