// Sets of files that must change together, and the start-up clean-up of
// what a run killed on the way left behind.
//
// A set is written in three stages. Every new file goes to a temporary
// beside its target. Then the journal, a hidden line file
// ".vex-journal.PID.N", lists the steps: for each file its target, the
// temporary with the new bytes, and the name the old file is moved aside to,
// each file named with the identity it has now (inode, size, times). Then
// each old file is moved aside and each new one moved in; only when all are
// in are the old files and the journal removed. Nothing is lost until then,
// so a set that fails on the way is undone at once, and one whose run was
// killed is finished by the next start, by whichever program comes first.
//
// The identities make a journal prove what it may touch: it moves only the
// temporaries it names, still the very files written for it, and replaces
// or removes only the files that were there when it was decided. A journal
// that names anything else, from a planted folder or overtaken by a later
// write, is left as it is and reported.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/base/file_mode.h"
#include "platform/base/files.h"
#include "platform/base/files_internal.h"
#include "platform/base/process.h"

namespace vex {
namespace fs = std::filesystem;
using files_detail::ErrnoToDos;

// What a file is, as far as a later start can tell one file from another.
struct FileId {
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t mtime_ns = 0;
  int64_t ctime_ns = 0;  // changes when the file is moved or relinked
};

struct FileSetWriter::Step {
  std::string target;  // entry names in the folder
  std::string temp;    // empty: the target is removed
  std::string backup;  // empty: there was no old file
  std::optional<FileId> fresh;  // the temporary, when written
  std::optional<FileId> old;    // the target, when the set was decided
};

namespace {
constexpr std::string_view kJournalPrefix = ".vex-journal.";
constexpr std::string_view kJournalHeader = "VEX-SET 2";
constexpr uint64_t kJournalLimitBytes = 64 * 1024;

std::optional<FileId> IdOf(const fs::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{uint64_t(st.st_ino), uint64_t(st.st_size),
                int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// The same file moved since (a rename changes its change time).
bool SameMoved(const std::optional<FileId>& a, const std::optional<FileId>& b) {
  return a && b && a->inode == b->inode && a->size == b->size && a->mtime_ns == b->mtime_ns;
}
// The same file, untouched.
bool SameStill(const std::optional<FileId>& a, const std::optional<FileId>& b) {
  return SameMoved(a, b) && a->ctime_ns == b->ctime_ns;
}

std::string IdText(const std::optional<FileId>& id) {
  if (!id) return "-";
  return std::to_string(id->inode) + ":" + std::to_string(id->size) + ":" + std::to_string(id->mtime_ns) + ":" +
         std::to_string(id->ctime_ns);
}

std::optional<uint64_t> ExactNumber(std::string_view d) {
  if (d.empty() || d.size() > 19 || (d.size() > 1 && d[0] == '0')) return std::nullopt;
  uint64_t v = 0;
  for (char c : d) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + uint64_t(c - '0');
  }
  return v;
}

// "-" is no file; nullopt inside an optional is a malformed field.
std::optional<std::optional<FileId>> ParseId(const std::string& text) {
  if (text == "-") return std::optional<FileId>{};
  std::vector<uint64_t> parts;
  std::string_view rest = text;
  for (;;) {
    size_t colon = rest.find(':');
    auto n = ExactNumber(rest.substr(0, colon));
    if (!n) return std::nullopt;
    parts.push_back(*n);
    if (colon == std::string_view::npos) break;
    rest = rest.substr(colon + 1);
  }
  if (parts.size() != 4) return std::nullopt;
  return std::optional<FileId>{FileId{parts[0], parts[1], int64_t(parts[2]), int64_t(parts[3])}};
}

using SetStep = FileSetWriter::Step;

// The owner of ".vex-journal.PID.N" (numbers as the toolset writes them),
// or nullopt for any other name.
std::optional<int> JournalOwner(std::string_view name) {
  if (!name.starts_with(kJournalPrefix)) return std::nullopt;
  std::string_view rest = name.substr(kJournalPrefix.size());
  size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  auto pid = ExactNumber(rest.substr(0, dot));
  auto serial = ExactNumber(rest.substr(dot + 1));
  if (!pid || !serial || *pid == 0 || *pid > 0x7fffffff) return std::nullopt;
  return int(*pid);
}

// A file carrying our own number cannot be ours at start-up: this run has
// written nothing yet, so an earlier process of that number left it.
bool OwnerGone(int pid) { return pid == CurrentProcessId() || !ProcessAlive(pid); }

std::string JournalText(const std::vector<SetStep>& steps) {
  std::string text = std::string(kJournalHeader) + "\n";
  for (const SetStep& s : steps) {
    const std::string backup = s.backup.empty() ? "-" : s.backup;
    text += s.temp.empty() ? "D " + s.target + " " + backup + " " + IdText(s.old) + "\n"
                           : "R " + s.temp + " " + s.target + " " + IdText(s.fresh) + " " + backup + " " +
                                 IdText(s.old) + "\n";
  }
  return text + "END\n";
}

// A temporary of exactly the form this owner writes for this target.
bool OwnTemp(const std::string& name, const std::string& target, int owner) {
  auto parts = files_detail::ParseTempName(name);
  return parts && parts->target == target && parts->pid == owner;
}

// Only steps the toolset itself writes: targets that are DOS names of the
// folder itself, temporaries and old-file names of the journal's owner for
// that target, identities where each belongs, every target once.
bool StepIsOurs(const SetStep& s, int owner) {
  if (!files_detail::IsPlainEntryName(s.target)) return false;
  if (!s.backup.empty() && (!OwnTemp(s.backup, s.target, owner) || !s.old)) return false;
  if (s.backup.empty() && s.old) return false;
  if (s.temp.empty()) return !s.backup.empty() && !s.fresh;
  return OwnTemp(s.temp, s.target, owner) && s.temp != s.backup && s.fresh;
}

enum class ParseOutcome { Whole, Cut, Foreign };

ParseOutcome ParseJournal(const std::string& text, int owner, std::vector<SetStep>& steps) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return ParseOutcome::Cut;
  if (line != kJournalHeader) {
    // A journal killed while its first line was written.
    bool prefix = in.eof() && kJournalHeader.starts_with(line);
    return prefix ? ParseOutcome::Cut : ParseOutcome::Foreign;
  }
  std::set<std::string> targets;
  while (std::getline(in, line)) {
    if (line == "END") return in.peek() == EOF ? ParseOutcome::Whole : ParseOutcome::Foreign;
    if (in.eof()) return ParseOutcome::Cut;  // a last line without its end
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    SetStep s;
    std::optional<std::optional<FileId>> fresh{std::optional<FileId>{}}, old;
    if (w.size() == 6 && w[0] == "R") {
      s.temp = w[1], s.target = w[2], s.backup = w[4] == "-" ? "" : w[4];
      fresh = ParseId(w[3]), old = ParseId(w[5]);
    } else if (w.size() == 4 && w[0] == "D") {
      s.target = w[1], s.backup = w[2] == "-" ? "" : w[2];
      old = ParseId(w[3]);
    } else {
      return ParseOutcome::Foreign;
    }
    if (!fresh || !old) return ParseOutcome::Foreign;
    s.fresh = *fresh, s.old = *old;
    if (!StepIsOurs(s, owner) || !targets.insert(s.target).second) return ParseOutcome::Foreign;
    steps.push_back(std::move(s));
  }
  return ParseOutcome::Cut;  // no END: written by no finished journal
}

// Where one step of a set stands, read from the folder.
enum class StepState {
  Pending,  // nothing moved yet
  Halfway,  // the old file moved aside, the new one not yet in
  Done,     // the new file in (its old file may still be aside)
  Undone,   // moved back: the set was being undone
  Refused,
};

struct Classified {
  StepState state = StepState::Refused;
  JournalRefusal why = JournalRefusal::WrittenSince;
};

bool IsPlain(const fs::path& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

Classified Refuse(JournalRefusal why) { return {StepState::Refused, why}; }

Classified Classify(const fs::path& dir, const SetStep& s) {
  const auto target = IdOf(dir / s.target);
  const auto backup = s.backup.empty() ? std::nullopt : IdOf(dir / s.backup);
  if (backup && !SameMoved(backup, s.old))
    return Refuse(IsPlain(dir / s.backup) ? JournalRefusal::WrittenSince : JournalRefusal::NotAPlainFile);
  if (s.temp.empty()) {  // a removal
    if (backup) return !target && SameMoved(backup, s.old) ? Classified{StepState::Halfway} : Refuse(JournalRefusal::WrittenSince);
    if (!target) return {StepState::Done};
    if (SameStill(target, s.old)) return {StepState::Pending};
    return SameMoved(target, s.old) ? Classified{StepState::Undone} : Refuse(JournalRefusal::WrittenSince);
  }
  const auto temp = IdOf(dir / s.temp);
  if (temp) {
    if (!IsPlain(dir / s.temp)) return Refuse(JournalRefusal::NotAPlainFile);
    if (!SameMoved(temp, s.fresh)) return Refuse(JournalRefusal::WrittenSince);
    if (backup) return !target && SameMoved(backup, s.old) ? Classified{StepState::Halfway} : Refuse(JournalRefusal::WrittenSince);
    if (!s.old) return !target ? Classified{StepState::Pending} : Refuse(JournalRefusal::WrittenSince);
    if (SameStill(target, s.old)) return {StepState::Pending};
    return SameMoved(target, s.old) ? Classified{StepState::Undone} : Refuse(JournalRefusal::WrittenSince);
  }
  if (SameMoved(target, s.fresh)) return {StepState::Done};
  if (!backup && (s.old ? SameMoved(target, s.old) : !target)) return {StepState::Undone};
  return Refuse(JournalRefusal::WrittenSince);
}

bool Renamed(const fs::path& dir, const std::string& from, const std::string& to) {
  return ::rename((dir / from).c_str(), (dir / to).c_str()) == 0;
}
bool Removed(const fs::path& dir, const std::string& name) {
  return name.empty() || ::unlink((dir / name).c_str()) == 0 || errno == ENOENT;
}

// Carries one step on to the new file.
bool Finish(const fs::path& dir, const SetStep& s, StepState state) {
  switch (state) {
    case StepState::Pending:
    case StepState::Halfway:
      if (!s.temp.empty() && !Renamed(dir, s.temp, s.target)) return false;
      if (s.temp.empty() && state == StepState::Pending && !Removed(dir, s.target)) return false;
      return Removed(dir, s.backup);
    case StepState::Done: return Removed(dir, s.backup);
    default: return true;
  }
}

// Takes one step back to the old file.
bool Undo(const fs::path& dir, const SetStep& s, StepState state) {
  switch (state) {
    case StepState::Done:
      if (!s.backup.empty()) return Renamed(dir, s.backup, s.target);
      return Removed(dir, s.target);
    case StepState::Halfway:
      if (!Renamed(dir, s.backup, s.target)) return false;
      return Removed(dir, s.temp);
    case StepState::Pending: return Removed(dir, s.temp);
    default: return true;
  }
}

void SyncFolder(const fs::path& dir, int* error = nullptr) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = ErrnoToDos(errno);
    return;
  }
  if (::fsync(fd) != 0 && error) *error = ErrnoToDos(errno);
  ::close(fd);
}

bool ReadSmallFile(const fs::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Compared as 64-bit values: a size_t of 32 bits would cut a huge size short.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            uint64_t(st.st_size) <= kJournalLimitBytes;
  if (ok) {
    out.resize(size_t(st.st_size));
    int error = dos_error::kNone;
    ok = ReadFully(fd, reinterpret_cast<uint8_t*>(out.data()), out.size(), error) == out.size();
  }
  ::close(fd);
  return ok;
}

// What became of one journal at start-up.
enum class Settled { Completed, Dropped, Refused, Failed };

struct JournalResult {
  Settled how = Settled::Failed;
  JournalRefusal why = JournalRefusal::NotOurs;
  std::vector<std::string> names;  // the files a refused journal names, kept for a look
};

// Reads a journal and carries it out: on to the new files, or back to the
// old ones when it was being undone.
JournalResult SettleJournal(const fs::path& dir, const std::string& name, int owner) {
  JournalResult out;
  std::string text;
  std::vector<SetStep> steps;
  ParseOutcome parsed = ReadSmallFile(dir / name, text) ? ParseJournal(text, owner, steps) : ParseOutcome::Foreign;
  if (parsed == ParseOutcome::Cut) {
    // Never finished, so never decided: its temporaries go with the rest.
    ::unlink((dir / name).c_str());
    out.how = Settled::Dropped;
    return out;
  }
  std::vector<StepState> states;
  if (parsed == ParseOutcome::Whole) {
    for (const SetStep& s : steps) {
      Classified c = Classify(dir, s);
      if (c.state == StepState::Refused) {
        out.how = Settled::Refused;
        out.why = c.why;
        break;
      }
      states.push_back(c.state);
    }
    if (out.how != Settled::Refused) out.how = Settled::Completed;
  } else {
    out.how = Settled::Refused;
  }
  if (out.how == Settled::Refused) {
    // Every temporary it names stays with it, whatever else the line held.
    std::istringstream words(text);
    for (std::string w; words >> w;)
      if (files_detail::ParseTempName(w)) out.names.push_back(w);
    return out;
  }
  const bool back = std::find(states.begin(), states.end(), StepState::Undone) != states.end();
  bool ok = true;
  for (size_t k = 0; k < steps.size(); ++k) ok = (back ? Undo(dir, steps[k], states[k]) : Finish(dir, steps[k], states[k])) && ok;
  if (!ok) {
    out.how = Settled::Failed;
    return out;
  }
  SyncFolder(dir);
  ::unlink((dir / name).c_str());
  return out;
}

// The game directory and the folders directly in it (a built game
// directory), never a link.
std::vector<fs::path> FoldersToClean(const fs::path& dir) {
  std::vector<fs::path> out{dir};
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat st;
    if (Dos::IsValid83(name) && ::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      out.push_back(it->path());
  }
  std::sort(out.begin() + 1, out.end());
  return out;
}

}  // namespace

std::string RefusalWords(const RefusedJournal& r) {
  std::string why;
  switch (r.why) {
    case JournalRefusal::NotOurs: why = "it names files this toolset never writes"; break;
    case JournalRefusal::NotAPlainFile: why = "a file it names is a link, a folder or a special file"; break;
    case JournalRefusal::WrittenSince: why = "a file it names was written after it"; break;
  }
  return r.journal + ": an unfinished set of files, not carried out (" + why + "); left as it is";
}

void Dos::AtSetStep() {
  if (faults.at_set_step) faults.at_set_step();
}

int Dos::RenameStep(const fs::path& from, const fs::path& to) {
  AtSetStep();
  if (faults.fail_rename_at > 0 && --faults.fail_rename_at == 0) {
    if (--faults.renames_failing > 0) faults.fail_rename_at = 1;
    return faults.rename_error;
  }
  return ::rename(from.c_str(), to.c_str()) == 0 ? dos_error::kNone : ErrnoToDos(errno);
}

void Dos::SettleOwnJournals() {
  std::vector<fs::path> left;
  for (const fs::path& journal : unsettled_) {
    JournalResult r = SettleJournal(journal.parent_path(), journal.filename().string(), CurrentProcessId());
    if (r.how == Settled::Failed) left.push_back(journal);
  }
  unsettled_ = std::move(left);
}

FileSetWriter::FileSetWriter(Dos& dos, Durability durability)
    : FileSetWriter(dos, dos.GameDir(), durability) {}

FileSetWriter::FileSetWriter(Dos& dos, fs::path folder, Durability durability)
    : dos_(dos), folder_(std::move(folder)), flushed_(durability == Durability::Flushed) {
  lock_error_ = dos_.HoldForWrite(hold_);
  if (!lock_error_) dos_.SettleOwnJournals();
}

FileSetWriter::~FileSetWriter() {
  if (!committed_) Drop();
}

void FileSetWriter::Drop() {
  for (const SetStep& s : steps_)
    if (!s.temp.empty()) ::unlink((folder_ / s.temp).c_str());
  steps_.clear();
}

Result<fs::path> FileSetWriter::Target(std::string_view name) const {
  if (!files_detail::IsPlainEntryName(name)) return {{}, dos_error::kBadFileName};
  if (folder_ == dos_.GameDir()) {
    auto path = dos_.Resolve(name);
    if (!path) return {{}, dos_error::kBadFileName};
    return {*path};
  }
  // Under the spelling a file there has, else the one asked for.
  if (auto entry = files_detail::FindEntry(folder_, name)) return {folder_ / *entry};
  return {folder_ / std::string(name)};
}

bool FileSetWriter::Has(std::string_view name) const {
  auto path = Target(name);
  if (!path.ok()) return false;
  const std::string target = path.value.filename().string();
  return std::any_of(steps_.begin(), steps_.end(), [&](const SetStep& s) { return s.target == target; });
}

int FileSetWriter::Add(std::string_view name, const std::vector<uint8_t>& bytes) { return Stage(name, &bytes); }
int FileSetWriter::AddExecutable(std::string_view name, const std::vector<uint8_t>& bytes) {
  return Stage(name, &bytes, true);
}
int FileSetWriter::Remove(std::string_view name) { return Stage(name, nullptr); }

int FileSetWriter::Stage(std::string_view name, const std::vector<uint8_t>* bytes, bool executable) {
  if (lock_error_) return lock_error_;
  if (committed_) return dos_error::kDeviceIo;
  auto path = Target(name);
  if (!path.ok()) return path.error;
  if (int e = files_detail::CheckWriteTarget(path.value)) return e;
  SetStep step;
  step.target = path.value.filename().string();
  for (size_t k = 0; k < steps_.size(); ++k)
    if (steps_[k].target == step.target) {
      if (!steps_[k].temp.empty()) ::unlink((folder_ / steps_[k].temp).c_str());
      steps_.erase(steps_.begin() + long(k));
      break;
    }
  step.old = IdOf(path.value);
  if (step.old) {
    // Never a name something planted holds: the old file is moved there.
    auto backup = files_detail::UnusedTempName(folder_, step.target);
    if (!backup) return dos_error::kFileExists;
    step.backup = *backup;
  }
  if (!bytes) {
    if (step.old) steps_.push_back(std::move(step));  // nothing there: nothing to remove
    return dos_error::kNone;
  }
  if (int e = dos_.CheckWriteFault()) return e;
  dos_.AtSetStep();
  auto temp = files_detail::WriteTemp(path.value, bytes->data(), bytes->size(), flushed_);
  if (!temp.ok()) return temp.error;
  if (int e = executable ? MakeExecutable(temp.value) : dos_error::kNone) {
    ::unlink(temp.value.c_str());
    return e;
  }
  step.temp = temp.value.filename().string();
  step.fresh = IdOf(temp.value);
  steps_.push_back(std::move(step));
  return dos_error::kNone;
}

int FileSetWriter::Commit() {
  if (lock_error_) return lock_error_;
  if (committed_) return dos_error::kDeviceIo;
  committed_ = true;
  const std::vector<SetStep>& steps = steps_;
  const fs::path& dir = folder_;
  FileFaults& faults = dos_.faults;
  auto fail = [&](int error) {
    Drop();
    return error;
  };
  const int pid = CurrentProcessId();
  const std::string text = JournalText(steps);
  if (int e = dos_.CheckWriteFault()) return fail(e);
  dos_.AtSetStep();
  // Written under its own name, new (a name something planted holds is
  // passed over): a journal cut short has no END and is never carried out.
  fs::path journal;
  {
    int fd = -1;
    unsigned serial = files_detail::NextSerial();
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt, serial = files_detail::UnguessableSerial()) {
      journal = dir / (std::string(kJournalPrefix) + std::to_string(pid) + "." + std::to_string(serial));
      fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(ErrnoToDos(errno));
    int error = dos_error::kNone;
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n != ssize_t(text.size())) error = n < 0 ? ErrnoToDos(errno) : dos_error::kDiskFull;
    if (!error && flushed_) {
      dos_.AtSetStep();
      if (::fsync(fd) != 0) error = ErrnoToDos(errno);
    }
    if (::close(fd) != 0 && !error) error = ErrnoToDos(errno);
    if (!error && flushed_) {
      dos_.AtSetStep();
      SyncFolder(dir, &error);  // the journal is on the disk before any file moves
    }
    if (error) {
      ::unlink(journal.c_str());
      return fail(error);
    }
  }
  // From here the set is decided. Each old file is moved aside, then the
  // new one in; a step that fails takes the set back.
  std::vector<StepState> done(steps.size(), StepState::Pending);
  int error = dos_error::kNone;
  for (size_t k = 0; k < steps.size() && !error; ++k) {
    if (faults.stop_after_renames > 0 && int(k) == faults.stop_after_renames) {
      faults.stop_after_renames = 0;
      return dos_error::kDeviceIo;  // as a kill here leaves it: the journal finishes it
    }
    const SetStep& s = steps[k];
    if (!s.backup.empty()) {
      if ((error = dos_.RenameStep(dir / s.target, dir / s.backup))) break;
      done[k] = StepState::Halfway;
    }
    if (!s.temp.empty()) {
      if ((error = dos_.RenameStep(dir / s.temp, dir / s.target))) break;
      done[k] = StepState::Done;
    } else {
      done[k] = StepState::Halfway;  // a removal: its file waits aside until the end
    }
  }
  if (error) {
    bool undone = true;
    for (size_t k = steps.size(); k-- > 0;) {
      const SetStep& s = steps[k];
      if (done[k] == StepState::Done && !s.backup.empty())
        undone = dos_.RenameStep(dir / s.backup, dir / s.target) == dos_error::kNone && undone;
      else if (done[k] == StepState::Done)
        undone = Removed(dir, s.target) && undone;
      else if (done[k] == StepState::Halfway)
        undone = dos_.RenameStep(dir / s.backup, dir / s.target) == dos_error::kNone && undone;
      if (undone && !s.temp.empty()) ::unlink((dir / s.temp).c_str());
    }
    if (undone) {
      ::unlink(journal.c_str());
    } else {
      // Settled from what the folder shows now; what cannot be settled
      // stays in the journal, and the next set or start tries again.
      JournalResult r = SettleJournal(dir, journal.filename().string(), pid);
      if (r.how != Settled::Completed) dos_.unsettled_.push_back(journal);
    }
    return error;
  }
  if (flushed_) {
    dos_.AtSetStep();
    SyncFolder(dir, &error);
  }
  dos_.AtSetStep();
  ::unlink(journal.c_str());
  for (const SetStep& s : steps) {
    if (s.backup.empty()) continue;
    dos_.AtSetStep();
    ::unlink((dir / s.backup).c_str());
  }
  return error;
}

int Dos::WriteSet(const std::vector<SetFile>& files, Durability durability) {
  FileSetWriter set(*this, durability);
  for (const SetFile& f : files)
    if (int e = f.bytes ? set.Add(f.name, *f.bytes) : set.Remove(f.name)) return e;
  return set.Commit();
}

Recovery Dos::RecoverInterrupted() {
  Recovery out;
  auto lock = LockFolder(LockMode::Write);
  // Every writer holds the lock from its first temporary to its last
  // removal: holding it, every journal here is of a run that ended. Without
  // it only those whose process is gone are.
  const bool alone = lock.ok() && lock_.held;
  SettleOwnJournals();
  for (const fs::path& dir : FoldersToClean(dir_)) {
    std::vector<std::string> journals, temps;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (auto owner = JournalOwner(name); owner && (alone || OwnerGone(*owner))) journals.push_back(name);
      else if (auto temp_owner = files_detail::TempOwner(name); temp_owner && OwnerGone(*temp_owner))
        temps.push_back(name);
    }
    std::sort(journals.begin(), journals.end());
    std::set<std::string> kept;
    const std::string where = dir == dir_ ? "" : dir.filename().string() + "/";
    for (const std::string& name : journals) {
      JournalResult r = SettleJournal(dir, name, *JournalOwner(name));
      if (r.how == Settled::Completed) ++out.sets_completed;
      if (r.how == Settled::Refused) out.refused.push_back({where + name, r.why});
      kept.insert(r.names.begin(), r.names.end());
    }
    for (const std::string& name : temps) {
      struct stat st;
      // Only a file still there (a journal above may have moved it), never a
      // folder, and nothing a refused journal names.
      if (!kept.count(name) && ::lstat((dir / name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          ::unlink((dir / name).c_str()) == 0)
        ++out.temporaries_removed;
    }
  }
  return out;
}

}  // namespace vex
