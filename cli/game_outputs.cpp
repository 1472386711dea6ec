/*
 * Works out which files the converter makes for a game and whether those on disk are still
 * current. GameOutputs starts from the config, reads each stage's script for further message and
 * quiz names, and gathers them in an OutputList that drops repeats and fixes the order.
 * FreshnessOf then judges one entry, by file times first and by compiling in memory only when a
 * source is newer.
 */
#include "cli/game_outputs.h"

#include <algorithm>
#include <set>

#include "cli/game_folder.h"
#include "cli/script_scan.h"
#include "converter/core/script_text.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

// seen_ holds output names, so START.MSG named by the config and again by two scripts gives one
// entry, while START.DAT would be a separate one. Stages wait in their own list until Take.
class OutputList {
 public:
  explicit OutputList(const Dos& dos) : dos_(dos) {}

  // A message or quiz is made only from a NAME.TXT of the folder.
  void AddText(OutputKind kind, const std::string& base, const char* ext) {
    std::string upper = UpperAscii(base);
    if (upper.empty() || !IsPlainFileName(upper + ".TXT") || !seen_.insert(upper + ext).second) return;
    if (!HasFile(dos_, upper + ".TXT")) return;
    list_.push_back({kind, upper, {upper + ext}, {upper + ".TXT"}});
  }
  // error_files: the folder's NAME.ERR files, listed once, since a name
  // that is not there costs a look through the whole folder.
  void AddStage(const std::string& base, const std::set<std::string>& error_files) {
    std::string upper = UpperAscii(base);
    // Unlike a text, a stage is listed even when its NAME.TXT is absent. The .INX name alone
    // serves as the key, since the .VEX belongs to the same entry.
    if (upper.empty() || !IsPlainFileName(upper + ".TXT") || !seen_.insert(upper + ".INX").second) return;
    stages_.push_back({OutputKind::Stage, upper, {upper + ".INX", upper + ".VEX"}, {upper + ".TXT", upper + ".POS"},
                       error_files.count(upper + ".ERR") > 0});
  }
  std::vector<GameOutput> Take() {
    // Scripts are read stage by stage, so a quiz of the first stage can be added before a message
    // of the second; the stable sort puts messages first and keeps the order of adding within a
    // kind.
    std::stable_sort(list_.begin(), list_.end(),
                     [](const GameOutput& a, const GameOutput& b) { return a.kind < b.kind; });
    list_.insert(list_.end(), stages_.begin(), stages_.end());
    return std::move(list_);
  }

 private:
  const Dos& dos_;
  std::set<std::string> seen_;
  std::vector<GameOutput> list_, stages_;
};

}  // namespace

std::set<std::string> ErrorFileNames(Dos& dos) {
  std::set<std::string> out;
  for (const DirEntry& e : dos.Find("*.ERR", 0)) out.insert(UpperAscii(e.name));
  return out;
}

std::vector<GameOutput> GameOutputs(Dos& dos, const GameConfig& config) {
  OutputList list(dos);
  std::set<std::string> error_files;
  for (const DirEntry& e : dos.Find("*.ERR", 0))
    if (e.size > 0) error_files.insert(UpperAscii(e.name));
  list.AddText(OutputKind::Message, config.start_message, ".MSG");
  list.AddText(OutputKind::Message, config.ending_message, ".MSG");
  for (const std::string& stage : config.lists[kStageMapList]) {
    list.AddStage(stage, error_files);
    std::string txt = UpperAscii(stage) + ".TXT";
    if (!HasFile(dos, txt)) continue;
    ScriptText script = ReadScriptText(dos, txt);
    if (script.error || script.fault) continue;
    for (const NamedFile& f : NamedFiles(script.lines)) {
      std::string upper = UpperAscii(f.file);
      // "START.MSG" has 9 characters, so the first 5 are kept. For a name shorter than 4 the
      // subtraction wraps and substr returns the whole name, which neither test below accepts.
      std::string base = upper.substr(0, upper.size() - 4);
      if (upper.ends_with(".MSG")) list.AddText(OutputKind::Message, base, ".MSG");
      if (upper.ends_with(".DAT")) list.AddText(OutputKind::Quiz, base, ".DAT");
    }
  }
  return list.Take();
}

namespace {

bool FileHolds(Dos& dos, const std::string& name, const std::vector<uint8_t>& bytes) {
  auto on_disk = dos.ReadAll(name);
  return on_disk.ok() && on_disk.value == bytes;
}

// File times say little once a game has been copied, unpacked or checked
// out of version control: every file then carries the time of the copy.
// An output older than its sources is still up to date when compiling the
// sources again gives its very bytes.
bool SameAsCompiled(Dos& dos, const GameOutput& output) {
  switch (output.kind) {
    case OutputKind::Message:
    case OutputKind::Quiz: {
      TextFileRun run = output.kind == OutputKind::Message ? CompileMessagesInMemory(dos, output.base)
                                                           : CompileQuizInMemory(dos, output.base);
      return !run.file_error && !run.text_fault && run.run.end == RunEnd::Done &&
             FileHolds(dos, output.outputs[0], run.run.bytes);
    }
    case OutputKind::Stage: {
      StageBytes bytes;
      StageFileRun run = CompileStageInMemory(dos, output.base, {}, bytes);
      // AddStage stores .INX as outputs[0] and .VEX as outputs[1], and both must match. A failed
      // compile counts as different.
      return !run.file_error && !run.text_fault && run.run.end == RunEnd::Done &&
             FileHolds(dos, output.outputs[0], bytes.inx) && FileHolds(dos, output.outputs[1], bytes.vex);
    }
  }
  return false;
}

}  // namespace

Freshness FreshnessOf(Dos& dos, const GameOutput& output) {
  std::optional<std::filesystem::file_time_type> oldest;
  for (const std::string& out : output.outputs) {
    auto t = ModTime(dos, out);
    if (!t) return Freshness::Missing;
    // The oldest output decides: with .INX from 10:00, .VEX from 10:05 and a source from 10:03,
    // the stage counts as older.
    if (!oldest || *t < *oldest) oldest = t;
  }
  bool older = false;
  for (const std::string& in : output.inputs) {
    auto t = ModTime(dos, in);
    // An absent source is skipped, and an equal time does not count as newer.
    if (t && *t > *oldest) older = true;
  }
  if (older && !SameAsCompiled(dos, output)) return Freshness::Older;
  if (output.left_errors) return Freshness::LeftErrors;
  return Freshness::UpToDate;
}

}  // namespace vex::cli
