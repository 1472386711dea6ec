#include "converter/core/disk_builder.h"

#include <cmath>
#include <set>

#include "converter/core/config_file.h"
#include "converter/core/game_launcher.h"
#include "converter/core/script_checker.h"
#include "converter/core/stage_compiler.h"
#include "hangul/text/config_text.h"
#include "hangul/text/johab.h"
#include "map_editor/core/walk_table.h"

namespace vex {
namespace {

constexpr std::string_view kPlayerFiles[] = {"VEX-PLAY.EXE", "VEX-PLAY.INI", "VEX-PLAY.VML",
                                             "VORUV.DAT"};

bool IsFontFile(std::string_view upper) { return upper.ends_with(".FNT"); }

class Builder {
 public:
  Builder(Dos& dos, std::string_view base, const std::function<void(const CopyEvent&)>& copied)
      : dos_(dos), base_(base), copied_(copied) {}

  DiskBuild Run() {
    // Held from the first read to the last write: the game directory is
    // made from one state of the game folder, no save of an editor between.
    auto lock = dos_.LockFolder(LockMode::Write);
    if (!lock.ok()) return Fail(lock.error, base_);
    auto cfg = dos_.ReadAll(base_ + ".CFG");
    if (!cfg.ok()) return Fail(cfg.error, base_ + ".CFG");
    GameConfig config = ReadConfigFields(cfg.value);
    // 75 here is the one failure that is no error: the game folder is
    // there already from an earlier build.
    int e = dos_.MakeDir(base_);
    if (e && e != dos_error::kPathFileAccess) return Fail(e, base_);
    out_.directory = LowerAscii(base_);
    // A game directory that is a link would take every copy wherever it points.
    Result<std::filesystem::path> dir = dos_.Subfolder(base_);
    if (!dir.ok()) return Fail(dir.error, base_);
    dir_ = dir.value;
    // Every file of the game directory is one set: a build cut short, by a
    // kill or a full disk, leaves the game directory of the build before
    // whole, never the INX of one build beside the VEX of another.
    FileSetWriter set(dos_, dir_, Durability::Remakeable);
    set_ = &set;
    std::vector<uint8_t> bat = CrLfBytes({std::string("@vex-play ") + base_});
    if (int w = set.Add(base_ + ".BAT", bat)) return Fail(w, InGameDir(base_ + ".BAT"));
    if (!WriteLaunchers(config)) return std::move(out_);

    for (const std::string& f : FixedGameFiles()) Copy(f);
    Copy(base_ + ".CFG");
    const std::string* fixed[] = {&config.board_icon, &config.hero_icon, &config.start_message,
                                  &config.ending_message};
    const char* fixed_ext[] = {".ICN", ".ICN", ".MSG", ".MSG"};
    for (int k = 0; k < 4; ++k)
      if (!fixed[k]->empty()) Copy(*fixed[k] + fixed_ext[k]);
    for (const std::string& n : config.lists[kIconSheetList]) {
      Copy(n + ".ICN");
      CopyWalkTable(n);
    }
    for (const std::string& n : config.lists[kMusicList]) Copy(n + ".AMF");
    for (const std::string& n : config.lists[kStageMapList])
      for (const char* ext : {".INX", ".VEX", ".MAP"}) Copy(n + ext);
    if (out_.file_error) return std::move(out_);
    for (const std::string& n : config.lists[kStageMapList])
      if (int s = CopyScriptFiles(n)) return Fail(s, n + ".VEX");
    if (out_.file_error) return std::move(out_);
    if (int e = set.Commit()) return Fail(e, base_);
    return std::move(out_);
  }

 private:
  // The lists gathered so far stay in the result beside the error.
  DiskBuild Fail(int error, std::string file) {
    out_.file_error = error;
    out_.error_file = std::move(file);
    return std::move(out_);
  }

  std::string InGameDir(std::string_view file) const { return base_ + "\\" + std::string(file); }

  // NAME.sh and NAME.desktop beside NAME.bat, both executable (file
  // managers start only a desktop entry that may be run): the game as
  // today's machines start it, with vex-play. A directory whose path no
  // desktop entry can name gets NAME.sh alone.
  bool WriteLaunchers(const GameConfig& config) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    files.emplace_back(LauncherScriptName(base_), LauncherScript(base_));
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(dir_, ec);
    if (!ec)
      if (auto entry = DesktopEntry(base_, config.title, absolute.lexically_normal()))
        files.emplace_back(DesktopEntryName(base_), std::move(*entry));
    for (const auto& [name, bytes] : files) {
      if (int w = set_->AddExecutable(name, bytes)) {
        out_.file_error = w;
        out_.error_file = InGameDir(name);
        return false;
      }
    }
    out_.launcher = InGameDir(files[0].first);
    return true;
  }

  // A tile set's walk table goes with its sheet; a tile set without one is
  // no missing file (the hero walks over all its tiles).
  void CopyWalkTable(const std::string& sheet) {
    const std::string walk = WalkFileName(sheet);
    if (IsPlainFileName(walk) && dos_.Exists(walk)) Copy(walk);
  }

  void Copy(const std::string& file) {
    // A full disk fails every copy after it: the build stops at the first.
    if (out_.file_error) return;
    CopyEvent event{LowerAscii(file), LowerAscii(base_), CopyOutcome::Copied};
    std::string upper = UpperAscii(file);
    // An empty name plus its extension is a dot with no further dot or separator, such as ".ICN".
    // A name of ".." gives "...ICN", which fails this test and is left to the plain-name check.
    if (file.starts_with('.') && file.find_first_of("./\\", 1) == std::string::npos) {
      event.outcome = CopyOutcome::NotFound;  // an empty name in a list
      out_.missing.push_back(upper);
    } else if (!IsPlainFileName(file)) {
      event.outcome = CopyOutcome::Refused;
      out_.refused.push_back(file);
    } else {
      event.error = CopyFile(file, upper);
      event.outcome = OutcomeOf(event.error);
      if (event.outcome == CopyOutcome::Refused) {
        out_.refused.push_back(file);
      } else if (event.outcome != CopyOutcome::Copied) {
        out_.missing.push_back(upper);
        if (IsPlayerFile(upper)) out_.missing_player_files.push_back(upper);
      }
      // Other copy errors are recorded for their file and the build goes on.
      if (event.error == dos_error::kDiskFull) {
        out_.file_error = event.error;
        out_.error_file = InGameDir(upper);
      }
    }
    // Sent after the result is updated, and also for the file that filled the disk. An empty
    // callback is allowed.
    if (copied_) copied_(event);
  }

  static CopyOutcome OutcomeOf(int error) {
    switch (error) {
      case dos_error::kNone: return CopyOutcome::Copied;
      case dos_error::kFileNotFound: return CopyOutcome::NotFound;
      case dos_error::kLinkRefused: return CopyOutcome::Refused;
      default: return CopyOutcome::Failed;
    }
  }

  int CopyFile(const std::string& file, const std::string& upper) {
    if (dos_.Exists(file)) {
      auto bytes = dos_.ReadAll(file);
      if (!bytes.ok()) return bytes.error;
      // Under the game folder's spelling of the name.
      return set_->Add(dos_.Resolve(file)->filename().string(), bytes.value);
    }
    // The toolset keeps its fonts in its data folders; a game gets them from
    // there when the game directory has none of its own.
    if (!IsFontFile(upper)) return dos_error::kFileNotFound;
    auto font = dos_.ReadDataFile(LowerAscii(file));
    if (!font.ok()) return font.error;
    return set_->Add(upper, font.value);
  }

  // The documents, voices and quizzes that a stage's script names.
  int CopyScriptFiles(const std::string& stage) {
    std::string name = stage + ".VEX";
    if (!IsPlainFileName(name) || !dos_.Exists(name)) return 0;  // logged as missing above
    auto bytes = dos_.ReadAll(name);
    if (!bytes.ok()) return bytes.error;
    // A partial last record counts when it is more than half a record.
    double exact = double(bytes.value.size()) / double(kVexRecordBytes);
    size_t records = size_t(std::nearbyint(exact));
    for (size_t r = 0; r < records; ++r) {
      std::string stored(kVexRecordBytes, ' ');
      for (size_t k = 0; k < kVexRecordBytes && r * kVexRecordBytes + k < bytes.value.size(); ++k)
        stored[k] = char(bytes.value[r * kVexRecordBytes + k]);
      Result<std::string> named = FileNamedByLine(DecodeText(stored));
      if (!named.ok()) return named.error;
      if (named.value.empty()) continue;
      const std::string& file = named.value;
      if (IsPlainFileName(file) && (set_->Has(file) || dos_.Exists(InGameDir(file)))) continue;
      Copy(file);
    }
    return 0;
  }

  Dos& dos_;
  std::string base_;
  std::filesystem::path dir_;  // the game directory on the host
  FileSetWriter* set_ = nullptr;  // its files, while Run gathers them
  // A reference, not a copy: the callback must outlive the Builder.
  const std::function<void(const CopyEvent&)>& copied_;
  DiskBuild out_;
};

}  // namespace

// Gives 13 names, and their order is the order of the copies and the log.
std::vector<std::string> FixedGameFiles() {
  std::vector<std::string> files(std::begin(kPlayerFiles), std::end(kPlayerFiles));
  files.push_back("ENG.FNT");
  files.push_back("HAN.FNT");
  for (char d = '1'; d <= '7'; ++d) files.push_back(std::string("HAN") + d + ".FNT");
  return files;
}

bool IsPlayerFile(std::string_view name) {
  std::string upper = UpperAscii(name);
  for (std::string_view p : kPlayerFiles)
    if (upper == p) return true;
  return false;
}

DiskBuild BuildGameDisk(Dos& dos, std::string_view base,
                        const std::function<void(const CopyEvent&)>& copied) {
  // File names are built from the upper-cased base; events and the closing line use lower case.
  return Builder(dos, UpperAscii(base), copied).Run();
}

}  // namespace vex
