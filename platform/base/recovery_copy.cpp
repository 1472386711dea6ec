#include "platform/base/recovery_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/base/files.h"
#include "platform/base/process.h"

namespace vex {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSignature = "VEXRCV1\n";
constexpr size_t kHeaderBytes = 8 + 8 + 8;
// A copy is a whole document of one of the toolset's formats; anything
// larger than this is no copy of ours.
constexpr uint64_t kLargestCopy = uint64_t(64) << 20;

uint64_t Checksum(const uint8_t* data, size_t n) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

int ErrnoCode(int e) {
  switch (e) {
    case ENOSPC: return dos_error::kDiskFull;
    case EACCES: case EPERM: case EROFS: return dos_error::kPermissionDenied;
    case ENOENT: return dos_error::kPathNotFound;
    case ENXIO: case ELOOP: return dos_error::kSpecialFile;
    case EISDIR: return dos_error::kIsDirectory;
    default: return dos_error::kDeviceIo;
  }
}

// The run number in ".NAME.EXT.PROGRAM.PID.rcv", or 0 when the name is
// not a copy of this document by this program.
int OwnerOf(const std::string& file_name, std::string_view document, std::string_view program) {
  const std::string prefix = "." + Upper(document) + "." + Upper(program) + ".";
  const std::string upper = Upper(file_name);
  if (upper.size() <= prefix.size() + 4 || upper.rfind(prefix, 0) != 0 || !upper.ends_with(".RCV")) return 0;
  const std::string digits = upper.substr(prefix.size(), upper.size() - prefix.size() - 4);
  int pid = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  return r.ec == std::errc() && r.ptr == digits.data() + digits.size() ? pid : 0;
}

// The run number in ".NAME.EXT.PROGRAM.PID.rcv.tmp", a recovery copy's
// temporary, or 0 when the name is not exactly of that form.
int TemporaryOwner(const std::string& file_name) {
  constexpr std::string_view kEnd = ".rcv.tmp";
  if (file_name.size() < 2 || file_name[0] != '.' || !file_name.ends_with(kEnd)) return 0;
  const std::string_view middle = std::string_view(file_name).substr(1, file_name.size() - 1 - kEnd.size());
  // NAME.EXT . PROGRAM . PID, split from the right: the program's name
  // has no dot, the document's has one.
  const size_t pid_dot = middle.rfind('.');
  if (pid_dot == std::string_view::npos) return 0;
  const size_t program_dot = middle.rfind('.', pid_dot == 0 ? 0 : pid_dot - 1);
  if (program_dot == std::string_view::npos || program_dot >= pid_dot) return 0;
  const std::string_view document = middle.substr(0, program_dot);
  const std::string_view program = middle.substr(program_dot + 1, pid_dot - program_dot - 1);
  const std::string_view digits = middle.substr(pid_dot + 1);
  if (program != "vex-map" && program != "vex-icon" && program != "vex-conv") return 0;
  if (document.find('.') == std::string_view::npos || !IsPlainFileName(document) || Upper(document) != document)
    return 0;
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  int pid = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  return r.ec == std::errc() && r.ptr == digits.data() + digits.size() ? pid : 0;
}

std::optional<fs::file_time_type> DocumentTime(const fs::path& dir, std::string_view document) {
  auto path = Dos(dir).Resolve(document);
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
  auto t = fs::last_write_time(*path, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

fs::path RecoveryPath(const fs::path& dir, std::string_view document, std::string_view program, int pid) {
  return dir / ("." + Upper(document) + "." + std::string(program) + "." + std::to_string(pid) + ".rcv");
}

int WriteRecoveryCopy(const fs::path& path, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> bytes(kSignature.begin(), kSignature.end());
  PutU64(bytes, payload.size());
  PutU64(bytes, Checksum(payload.data(), payload.size()));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  // The temporary's name carries this run's number, so whatever is in its
  // place (a file of a run that had the same number, a FIFO or a link put
  // there) is nobody's work: it goes, and the copy is made new. Never
  // opened for writing as it was: a FIFO would hold the editor until
  // someone read it.
  const fs::path temp = path.string() + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return ErrnoCode(errno);
  size_t done = 0;
  int error = dos_error::kNone;
  while (done < bytes.size() && error == dos_error::kNone) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = ErrnoCode(n < 0 ? errno : ENOSPC);
    else done += size_t(n);
  }
  if (::close(fd) != 0 && error == dos_error::kNone) error = ErrnoCode(errno);
  if (error == dos_error::kNone && ::rename(temp.c_str(), path.c_str()) != 0) error = ErrnoCode(errno);
  if (error != dos_error::kNone) ::unlink(temp.c_str());
  return error;
}

std::optional<std::vector<uint8_t>> ReadRecoveryCopy(const fs::path& path) {
  // Opened without waiting and without following a link; what is opened is
  // then checked to be a plain file of a size a copy can have.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::vector<uint8_t> bytes;
  bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) >= kHeaderBytes &&
               uint64_t(st.st_size) <= kLargestCopy + kHeaderBytes;
  if (whole) {
    bytes.resize(size_t(st.st_size));
    int error = dos_error::kNone;
    whole = ReadFully(fd, bytes.data(), bytes.size(), error) == bytes.size();
  }
  ::close(fd);
  if (!whole || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) return std::nullopt;
  const uint64_t length = GetU64(bytes.data() + 8);
  if (length != bytes.size() - kHeaderBytes) return std::nullopt;
  if (GetU64(bytes.data() + 16) != Checksum(bytes.data() + kHeaderBytes, size_t(length))) return std::nullopt;
  return std::vector<uint8_t>(bytes.begin() + long(kHeaderBytes), bytes.end());
}

std::string RecoveryCopyTime(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  if (!::localtime_r(&t, &tm)) return {};
  char text[32];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
  return std::string(text, n);
}

int RemoveLeftRecoveryTemporaries(const fs::path& dir) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const int pid = TemporaryOwner(entry.path().filename().string());
    if (pid <= 0 || pid == CurrentProcessId() || ProcessAlive(pid)) continue;
    std::error_code entry_ec;
    if (!fs::is_regular_file(entry.symlink_status(entry_ec))) continue;
    if (fs::remove(entry.path(), entry_ec)) ++removed;
  }
  return removed;
}

std::optional<fs::path> FindLeftRecoveryCopy(const fs::path& dir, std::string_view document,
                                             std::string_view program) {
  const auto document_time = DocumentTime(dir, document);
  std::optional<fs::path> best;
  fs::file_time_type best_time{};
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const int pid = OwnerOf(entry.path().filename().string(), document, program);
    if (pid == 0 || pid == CurrentProcessId() || ProcessAlive(pid)) continue;
    std::error_code entry_ec;
    if (!fs::is_regular_file(entry.symlink_status(entry_ec))) continue;
    const auto t = fs::last_write_time(entry.path(), entry_ec);
    if (entry_ec || (document_time && t <= *document_time)) continue;
    if (!best || t > best_time) {
      best = entry.path();
      best_time = t;
    }
  }
  return best;
}

void RecoveryKeeper::Open(std::string_view document) {
  Discard();
  path_ = RecoveryPath(dir_, document, program_, CurrentProcessId());
}

void RecoveryKeeper::Keep(bool modified, const std::vector<uint8_t>& bytes, uint64_t now_ms) {
  if (path_.empty()) return;
  if (!modified) {
    Discard();
    return;
  }
  if (written_ && *written_ == bytes) return;
  if (written_ && now_ms - written_at_ < uint64_t(pause_ms_)) return;
  // A copy that cannot be written is tried again at the next change; the
  // document in memory is untouched either way.
  if (WriteRecoveryCopy(path_, bytes) != dos_error::kNone) return;
  written_ = bytes;
  written_at_ = now_ms;
}

int RecoveryKeeper::WriteNow(const std::vector<uint8_t>& bytes) {
  if (path_.empty()) return dos_error::kBadFileName;  // no document open: nothing was kept
  const int error = WriteRecoveryCopy(path_, bytes);
  if (error == dos_error::kNone) written_ = bytes;
  return error;
}

void RecoveryKeeper::Discard() {
  if (path_.empty() || !written_) return;
  std::error_code ec;
  fs::remove(path_, ec);
  written_.reset();
}

}  // namespace vex
