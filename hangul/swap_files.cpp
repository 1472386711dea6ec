/*
 * Makes and parses swap file names, turns a screen plane into a file image and back, and deletes
 * swap files from the game folder. A read goes through ReadSwapFile, which limits what is loaded,
 * and then DecodeSwapImage, which checks the image before it touches the plane. Both clean-up
 * functions recognise files by SwapFileOwner, so it has to change together with SwapFileName.
 */
#include "hangul/swap_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/base/process.h"

namespace vex {
namespace fs = std::filesystem;
namespace {

constexpr size_t kImageHeader = 7;
constexpr std::string_view kPrefix = ".vex-";
constexpr std::string_view kMarker = ".swap";

// ".vex-TAG-PID." : what every swap file of one run begins with.
std::string RunPrefix(std::string_view tag, int pid) {
  return std::string(kPrefix) + std::string(tag) + "-" + std::to_string(pid) + ".";
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The plane is a single digit (index 0 to 3 plus 1), so the depth can follow it without a
// separator and names stay distinct.
std::string SwapFileName(std::string_view tag, int pid, int plane, int depth) {
  std::string name = RunPrefix(tag, pid) + "swap" + std::to_string(plane + 1);
  if (depth > 0) name += std::to_string(depth);
  return name;
}

int SwapFileOwner(std::string_view name) {
  if (name.substr(0, kPrefix.size()) != kPrefix) return 0;
  size_t marker = name.find(kMarker);
  if (marker == std::string_view::npos || !AllDigits(name.substr(marker + kMarker.size()))) return 0;
  std::string_view head = name.substr(0, marker);  // ".vex-TAG-PID"
  // The last dash is taken, so a tag may hold dashes itself. The dash that ends the prefix does
  // not count: ".vex-12.swap1" has no tag and gives 0.
  size_t dash = head.rfind('-');
  if (dash == std::string_view::npos || dash < kPrefix.size()) return 0;
  std::string_view pid = head.substr(dash + 1);
  // Nine digits at most always fit an int, so stoi cannot throw on a long number in a stray file
  // name.
  if (!AllDigits(pid) || pid.size() > 9) return 0;
  return std::stoi(std::string(pid));
}

std::vector<uint8_t> EncodeSwapImage(const PlaneBytes& plane) {
  std::vector<uint8_t> bytes(kImageHeader + plane.size(), 0);
  bytes[0] = 0xFD;
  // A plane of 38400 bytes is 0x9600, stored as 00 96; bytes 1 to 4 stay zero.
  bytes[5] = uint8_t(plane.size() & 0xFF);
  bytes[6] = uint8_t(plane.size() >> 8);
  std::copy(plane.begin(), plane.end(), bytes.begin() + kImageHeader);
  return bytes;
}

int DecodeSwapImage(const std::vector<uint8_t>& bytes, PlaneBytes& plane) {
  if (bytes.empty()) return dos_error::kFileNotFound;
  if (bytes[0] != 0xFD) return dos_error::kBadFileMode;
  // The length field may be read only once the header is known to be complete.
  if (bytes.size() < kImageHeader) return dos_error::kInputPastEnd;
  size_t length = size_t(bytes[5]) | size_t(bytes[6]) << 8;
  // Only a whole plane is a screen; anything else would mix two screens.
  if (length != plane.size()) return dos_error::kBadFileMode;
  if (bytes.size() - kImageHeader < length) return dos_error::kInputPastEnd;
  // We write exactly the image; more bytes mean the file is not ours.
  if (bytes.size() - kImageHeader > length) return dos_error::kTooLarge;
  std::copy(bytes.begin() + kImageHeader, bytes.begin() + long(kImageHeader + length), plane.begin());
  return dos_error::kNone;
}

int ReadSwapFile(const fs::path& file, PlaneBytes& plane) {
  // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps it from waiting on a pipe
  // without a writer. The type is then checked on the open descriptor, so the file checked is the
  // file read.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? dos_error::kFileNotFound : dos_error::kPermissionDenied;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return dos_error::kSpecialFile;
  }
  // One byte more than a plane's image tells a too long file from a whole one.
  std::vector<uint8_t> bytes(kImageHeader + plane.size() + 1);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  ::close(fd);
  if (done > kImageHeader + plane.size()) return dos_error::kTooLarge;
  // Without this cut even a whole file would keep the spare byte and be refused as too large.
  bytes.resize(done);
  return DecodeSwapImage(bytes, plane);
}

void RemoveOwnSwapFiles(HanLib& han) {
  const std::string mine = RunPrefix(han.kit.swap_tag, han.owner_pid);
  std::error_code ec;
  const fs::path dir = han.p.dos.GameDir();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The prefix ends in a dot, so process 12 does not match files of 123; the owner check leaves
    // other files with that prefix alone.
    if (name.compare(0, mine.size(), mine) == 0 && SwapFileOwner(name) == han.owner_pid)
      ::unlink(it->path().c_str());
  }
}

int RemoveStaleSwapFiles(const fs::path& game_dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(game_dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    int owner = SwapFileOwner(name);
    // Owner 0 means the name is no swap file, so it is skipped before any process is looked up.
    if (owner == 0 || ProcessAlive(owner)) continue;
    // unlink removes a link itself, never what it points at.
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace vex
