/*
 * Compiles stages and texts into memory files, so that edits can be played without writing to the
 * game folder. A stage comes from an editor's document and script lines; message and quiz files
 * come from the folder's own texts, picked by modification time. A map's name is turned into its
 * stage number through the config's list.
 */
#include "player/session/play_test.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "game/config_format.h"
#include "map_editor/core/map_file.h"

namespace vex::player {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string BaseOf(const std::string& name) {
  const auto dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The modification time of a file of the folder (a name the folder's own
// listing gave); nullopt when it cannot be read.
std::optional<std::filesystem::file_time_type> TimeOf(const Dos& dos, const std::string& name) {
  std::error_code ec;
  auto t = std::filesystem::last_write_time(dos.GameDir() / name, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

void CompileEditedStage(const MapDocument& doc, const std::vector<std::string>& script, const FileProbe& exists,
                        MemoryFiles& out, std::vector<ScriptError>& errors) {
  const std::string base = Upper(doc.file_name);
  // Encoded and decoded again, so that anything the .POS format does to the texts happens here as
  // it would in a compile from the file.
  const std::vector<CellText> positions = DecodePos(EncodePos(doc));
  int line_number = 0;
  StageHooks hooks;
  // The count must go up before an error on the same line is reported, so that an error on the
  // first line carries number 1.
  hooks.line_read = [&line_number](std::string_view) { ++line_number; };
  hooks.line_error = [&](int code, std::string_view line, std::string_view) {
    errors.push_back({line_number, code, std::string(ScriptErrorMessage(code)), std::string(line)});
  };
  const StageRun run = CompileStageLines(positions, script, exists, hooks);
  // All three files are put even when lines were refused; the caller learns of those from errors
  // alone.
  out.Put(base + ".MAP", EncodeMap(doc));
  out.Put(base + ".INX", EncodeInx(run.index));
  out.Put(base + ".VEX", EncodeVex(run.script));
}

std::vector<std::string> CompileNewerTexts(Dos& dos, MemoryFiles& out) {
  std::vector<std::string> compiled;
  for (const DirEntry& e : dos.Find("*.*", 0)) {
    const std::string name = Upper(e.name);
    const bool message = name.ends_with(".MSG"), quiz = name.ends_with(".DAT");
    if (!message && !quiz) continue;
    const std::string base = BaseOf(e.name);
    std::string text;
    // The folder's listing supplies the text's name as it is spelled on disk, which TimeOf needs
    // where case matters.
    for (const DirEntry& t : dos.Find(base + ".TXT", 0)) text = t.name;
    if (text.empty()) continue;
    const auto made = TimeOf(dos, e.name), edited = TimeOf(dos, text);
    // Equal times count as up to date, and a time that cannot be read leaves the file alone.
    if (!made || !edited || *edited <= *made) continue;
    TextFileRun run = message ? CompileMessagesInMemory(dos, base) : CompileQuizInMemory(dos, base);
    // A failed compile puts nothing and is not named, so the copy in use before stays in use.
    if (run.file_error || run.text_fault || run.run.end != RunEnd::Done) continue;
    out.Put(name, std::move(run.run.bytes));
    compiled.push_back(name);
  }
  return compiled;
}

// The name is upper-cased and compared with the list in order: the third entry gives 3. The fields
// are read only from bytes that carry the config signature.
int StageNumberOf(GameFiles& files, std::string_view config_name, std::string_view map_name) {
  Result<std::vector<uint8_t>> bytes = files.Read(config_name);
  if (!bytes.ok() || !HasConfigSignature(bytes.value)) return 0;
  const GameConfig config = ReadConfigFields(bytes.value);
  const std::string want = Upper(map_name);
  const auto& stages = config.lists[kStageMapList];
  for (size_t i = 0; i < stages.size(); ++i)
    if (stages[i] == want) return int(i + 1);
  return 0;
}

}  // namespace vex::player
