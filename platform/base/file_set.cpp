// Sets of files that must change together, and the start-up clean-up of
// what a run killed on the way left behind.
//
// The journal is a hidden line file ".vex-journal.PID.N": a header, one line
// per step ("R temp target" renames, "D target" removes) and "END". It is
// moved into place only after every new file is complete on the disk, so a
// journal that exists always means "carry the set out".

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "platform/base/files.h"
#include "platform/base/files_internal.h"
#include "platform/base/process.h"

namespace vex {
namespace fs = std::filesystem;
using files_detail::ErrnoToDos;

namespace {

constexpr std::string_view kJournalPrefix = ".vex-journal.";
constexpr std::string_view kJournalHeader = "VEX-SET 1";
constexpr size_t kJournalLimitBytes = 64 * 1024;

struct SetStep {
  std::string temp;    // empty: the target is removed
  std::string target;  // entry names in the game directory
};

bool IsDigits(std::string_view d) {
  return !d.empty() && d.size() <= 9 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The owner of ".vex-journal.PID.N", or nullopt for any other name.
std::optional<int> JournalOwner(std::string_view name) {
  if (!name.starts_with(kJournalPrefix)) return std::nullopt;
  std::string_view rest = name.substr(kJournalPrefix.size());
  size_t dot = rest.find('.');
  if (dot == std::string_view::npos || !IsDigits(rest.substr(0, dot)) || !IsDigits(rest.substr(dot + 1)))
    return std::nullopt;
  return std::stoi(std::string(rest.substr(0, dot)));
}

// A file carrying our own number cannot be ours at start-up: this run has
// written nothing yet, so an earlier process of that number left it.
bool OwnerGone(int pid) { return pid == CurrentProcessId() || !ProcessAlive(pid); }

std::string JournalText(const std::vector<SetStep>& steps) {
  std::string text = std::string(kJournalHeader) + "\n";
  for (const SetStep& s : steps) text += s.temp.empty() ? "D " + s.target + "\n" : "R " + s.temp + " " + s.target + "\n";
  return text + "END\n";
}

// A step names only files of the game directory itself: a target that is a
// DOS name, a temporary made for that target by the journal's owner.
bool StepIsOurs(const SetStep& s, int owner) {
  if (s.target.find_first_of("/\\") != std::string::npos || !Dos::IsValid83(s.target)) return false;
  if (s.temp.empty()) return true;
  std::string_view prefix = s.temp;
  std::string expected = "." + s.target + "." + std::to_string(owner) + ".";
  return prefix.starts_with(expected) && files_detail::TempOwner(s.temp) == owner;
}

std::optional<std::vector<SetStep>> ParseJournal(const std::string& text, int owner) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kJournalHeader) return std::nullopt;
  std::vector<SetStep> steps;
  while (std::getline(in, line)) {
    if (line == "END") return steps;
    std::istringstream words(line);
    std::string kind, a, b;
    words >> kind >> a >> b;
    SetStep step = kind == "R" ? SetStep{a, b} : SetStep{"", a};
    if ((kind != "R" && kind != "D") || (kind == "R" && b.empty()) || !StepIsOurs(step, owner)) return std::nullopt;
    steps.push_back(step);
  }
  return std::nullopt;  // cut short: written by no finished journal
}

int CarryOut(const fs::path& dir, const SetStep& s) {
  fs::path target = dir / s.target;
  if (s.temp.empty()) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return dos_error::kNone;
    return ::unlink(target.c_str()) == 0 ? dos_error::kNone : ErrnoToDos(errno);
  }
  return ::rename((dir / s.temp).c_str(), target.c_str()) == 0 ? dos_error::kNone : ErrnoToDos(errno);
}

bool ReadSmallFile(const fs::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kJournalLimitBytes;
  if (ok) {
    out.resize(size_t(st.st_size));
    ok = ::read(fd, out.data(), out.size()) == ssize_t(out.size());
  }
  ::close(fd);
  return ok;
}

void RemoveTemps(const std::vector<SetStep>& steps, const fs::path& dir) {
  for (const SetStep& s : steps)
    if (!s.temp.empty()) ::unlink((dir / s.temp).c_str());
}

}  // namespace

int Dos::WriteSet(const std::vector<SetFile>& files, Durability durability) {
  const bool flushed = durability == Durability::Flushed;
  std::vector<SetStep> steps;
  auto fail = [&](int error) {
    RemoveTemps(steps, dir_);
    return error;
  };
  for (const SetFile& f : files) {
    if (f.name.find_first_of("/\\") != std::string::npos) return fail(dos_error::kBadFileName);
    auto path = Resolve(f.name);
    if (!path) return fail(dos_error::kBadFileName);
    if (int e = files_detail::CheckWriteTarget(*path)) return fail(e);
    if (!f.bytes) {
      steps.push_back({"", path->filename().string()});
      continue;
    }
    if (int e = CheckWriteFault()) return fail(e);
    auto temp = files_detail::WriteTemp(*path, f.bytes->data(), f.bytes->size(), flushed);
    if (!temp.ok()) return fail(temp.error);
    steps.push_back({temp.value.filename().string(), path->filename().string()});
  }
  const std::string text = JournalText(steps);
  const fs::path journal = dir_ / (std::string(kJournalPrefix) + std::to_string(CurrentProcessId()) + "." +
                                   std::to_string(files_detail::NextSerial()));
  if (int e = CheckWriteFault()) return fail(e);
  auto journal_temp = files_detail::WriteTemp(journal, reinterpret_cast<const uint8_t*>(text.data()),
                                              text.size(), flushed);
  if (!journal_temp.ok()) return fail(journal_temp.error);
  if (::rename(journal_temp.value.c_str(), journal.c_str()) != 0) {
    ::unlink(journal_temp.value.c_str());
    return fail(ErrnoToDos(errno));
  }
  // From here the set is decided: a step that fails is left to the journal.
  for (size_t k = 0; k < steps.size(); ++k) {
    if (faults.stop_after_renames > 0 && int(k) == faults.stop_after_renames) {
      faults.stop_after_renames = 0;
      return dos_error::kDeviceIo;
    }
    // Replacing a file by a rename makes ext4 allocate the new file's
    // blocks at once (its guard for programs that never flush), and the
    // next replacement then waits for those blocks to be discarded on a
    // disk mounted with discard. A set that can be made again removes the
    // old file first: the journal completes the rename if the run is
    // killed in between.
    if (!flushed && !steps[k].temp.empty()) ::unlink((dir_ / steps[k].target).c_str());
    if (int e = CarryOut(dir_, steps[k])) return e;
  }
  ::unlink(journal.c_str());
  return dos_error::kNone;
}

Recovery Dos::RecoverInterrupted() {
  Recovery out;
  std::vector<std::string> journals, temps;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (auto owner = JournalOwner(name); owner && OwnerGone(*owner)) journals.push_back(name);
    else if (auto temp_owner = files_detail::TempOwner(name); temp_owner && OwnerGone(*temp_owner))
      temps.push_back(name);
  }
  std::sort(journals.begin(), journals.end());
  for (const std::string& name : journals) {
    std::string text;
    if (!ReadSmallFile(dir_ / name, text)) continue;
    if (auto steps = ParseJournal(text, *JournalOwner(name))) {
      for (const SetStep& s : *steps) {
        struct stat st;
        bool pending = s.temp.empty() || (::lstat((dir_ / s.temp).c_str(), &st) == 0 && S_ISREG(st.st_mode));
        if (pending) CarryOut(dir_, s);
      }
      ++out.sets_completed;
    }
    ::unlink((dir_ / name).c_str());
  }
  for (const std::string& name : temps) {
    struct stat st;
    // Only a file still there (a journal above may have moved it) and never a folder.
    if (::lstat((dir_ / name).c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink((dir_ / name).c_str()) == 0)
      ++out.temporaries_removed;
  }
  return out;
}

}  // namespace vex
