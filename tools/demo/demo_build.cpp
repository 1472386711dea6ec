// Builds the demo game from its readable sources:
//   vex-demo-build SRC OUT          writes the game into OUT
//   vex-demo-build --check SRC DIR  builds into a scratch folder and tells
//                                   whether DIR holds exactly those files
// Pixel art, maps, attributes and the config come from text; the scripts,
// messages and quiz are converted from UTF-8 to Johab; then the converter's
// own compilers make the stage data, the messages and the quiz.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "map_editor/core/map_storage.h"
#include "map_editor/core/walk_table.h"
#include "tools/demo/demo_sources.h"

namespace fs = std::filesystem;
using namespace vex;

namespace {

constexpr const char* kSheets[] = {"FIELD", "CASTLE", "HERO", "BOARD"};
constexpr const char* kStages[] = {"STAGE1", "STAGE2"};
constexpr const char* kMessages[] = {"START", "ENDING"};
constexpr const char* kQuiz = "QUIZ";

int Fail(const std::string& what) {
  std::fprintf(stderr, "vex-demo-build: %s\n", what.c_str());
  return 1;
}

// A short Creative Voice file: the header, one block of 8-bit sound (a
// falling chirp) and the terminator, so "##음성 WELL" names a real file.
std::vector<uint8_t> VoiceFile() {
  std::vector<uint8_t> v;
  const std::string sig = "Creative Voice File\x1A";
  v.insert(v.end(), sig.begin(), sig.end());
  v.insert(v.end(), {0x1A, 0x00, 0x0A, 0x01, 0x29, 0x11});  // header size, version 1.10, check
  const int rate = 11025, samples = rate / 5;
  const size_t length = size_t(samples) + 2;
  v.push_back(1);  // sound data block
  v.push_back(uint8_t(length & 0xFF));
  v.push_back(uint8_t((length >> 8) & 0xFF));
  v.push_back(uint8_t(length >> 16));
  v.push_back(uint8_t(256 - 1000000 / rate));  // time constant
  v.push_back(0);                              // 8-bit unsigned PCM
  for (int i = 0; i < samples; ++i) {
    int period = 8 + i / 60;
    int envelope = 100 * (samples - i) / samples;
    v.push_back(uint8_t(128 + ((i / (period / 2)) % 2 ? envelope : -envelope)));
  }
  v.push_back(0);  // terminator
  return v;
}

// The demo's own tune in the raw OPL register format (DOSBox's second raw
// format, which AdPlug plays): eight bars of a melody over a bass line at
// 120 beats a minute and a beat of rest, played again and again.
std::vector<uint8_t> TuneFile() {
  // One entry an eighth (250 ms): a note as octave * 12 + semitone from C
  // (48 is middle C), 0 to hold the note sounding, -1 to release it.
  const std::vector<int> melody = {
      60, 0, 64, 0, 67, 0, 64, 0,   65, 0, 69, 0, 67, 0, 0, -1,   // C E G E | F A G
      64, 0, 62, 0, 60, 0, 62, 64,  0, 0, 0, -1, 55, 0, 0, -1,    // E D C D E | E G
      60, 0, 64, 0, 67, 0, 72, 0,   71, 0, 69, 0, 67, 0, 0, -1,   // C E G C | B A G
      65, 0, 64, 0, 62, 0, 59, 0,   60, 0, 0, 0, 0, 0, 0, -1};    // F E D B | C
  const std::vector<int> bass = {
      36, 0, 0, 0, 43, 0, 0, 0,   41, 0, 0, 0, 36, 0, 0, 0,
      36, 0, 0, 0, 31, 0, 0, 0,   36, 0, 0, 0, 31, 0, 0, 0,
      36, 0, 0, 0, 40, 0, 0, 0,   31, 0, 0, 0, 36, 0, 0, 0,
      29, 0, 0, 0, 31, 0, 0, 0,   36, 0, 0, 0, 0, 0, 0, -1};
  // F-numbers of one octave (the block is the octave).
  constexpr int kFnum[12] = {345, 365, 387, 410, 435, 460, 488, 517, 547, 580, 615, 651};
  constexpr int kWait = -1;  // an event that waits 250 ms instead of writing
  std::vector<std::pair<int, int>> events;  // register and value, or kWait
  // Two voices: a soft reed on channel 0 (slots 0 and 3), a plucked bass on
  // channel 1 (slots 1 and 4).
  events = {{0x01, 0x20}, {0x20, 0x21}, {0x40, 0x1C}, {0x60, 0xC2}, {0x80, 0x26}, {0xE0, 0x00},
            {0x23, 0x21}, {0x43, 0x02}, {0x63, 0xA3}, {0x83, 0x25}, {0xE3, 0x00}, {0xC0, 0x06},
            {0x21, 0x01}, {0x41, 0x14}, {0x61, 0xF3}, {0x81, 0x46}, {0xE1, 0x00},
            {0x24, 0x01}, {0x44, 0x04}, {0x64, 0xF4}, {0x84, 0x47}, {0xE4, 0x00}, {0xC1, 0x0A}};
  auto play = [&](int channel, int note) {
    if (note == 0) return;
    events.push_back({0xB0 + channel, 0});  // the note before is released
    if (note < 0) return;
    const int fnum = kFnum[note % 12], block = note / 12;
    events.push_back({0xA0 + channel, fnum & 0xFF});
    events.push_back({0xB0 + channel, 0x20 | block << 2 | fnum >> 8});
  };
  for (size_t step = 0; step < melody.size(); ++step) {
    play(0, melody[step]);
    play(1, bass[step]);
    events.push_back({kWait, 0});
  }
  events.push_back({kWait, 0});
  events.push_back({kWait, 0});

  // Registers by their place in the code map; the two delay codes follow it.
  std::vector<uint8_t> codemap;
  for (auto [reg, value] : events)
    if (reg != kWait && std::find(codemap.begin(), codemap.end(), uint8_t(reg)) == codemap.end())
      codemap.push_back(uint8_t(reg));
  const uint8_t short_delay = uint8_t(codemap.size()), long_delay = uint8_t(codemap.size() + 1);
  std::vector<uint8_t> pairs;
  for (auto [reg, value] : events) {
    if (reg == kWait) {
      pairs.insert(pairs.end(), {short_delay, 249});  // 250 ms
    } else {
      const auto code = std::find(codemap.begin(), codemap.end(), uint8_t(reg)) - codemap.begin();
      pairs.insert(pairs.end(), {uint8_t(code), uint8_t(value)});
    }
  }
  std::vector<uint8_t> f = {'D', 'B', 'R', 'A', 'W', 'O', 'P', 'L', 2, 0, 0, 0};
  auto u32 = [&f](uint32_t v) {
    for (int k = 0; k < 4; ++k) f.push_back(uint8_t(v >> (8 * k)));
  };
  u32(uint32_t(pairs.size() / 2));
  u32(uint32_t(melody.size() * 250 + 500));
  f.insert(f.end(), {0, 0, 0, short_delay, long_delay, uint8_t(codemap.size())});
  f.insert(f.end(), codemap.begin(), codemap.end());
  f.insert(f.end(), pairs.begin(), pairs.end());
  return f;
}

std::string WriteLinesTo(Dos& dos, const std::string& name, const std::vector<std::string>& lines) {
  int e = dos.WriteLines(name, lines);
  return e ? name + ": write error " + std::to_string(e) : std::string();
}

std::vector<uint8_t> Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Build(const fs::path& src, const fs::path& out) {
  fs::create_directories(out);
  Dos dos(out);
  auto source = [&](const std::string& name) { return (src / name).string(); };
  for (const char* name : kSheets) {
    IconSheet sheet;
    if (auto err = demo::ReadSheetSource(source(std::string(name) + ".icn.txt"), sheet); !err.empty()) return err;
    if (int e = WriteIconFile(dos, std::string(name) + ".ICN", sheet)) return std::string(name) + ".ICN: error " + std::to_string(e);
  }
  for (const char* name : {"FIELD", "CASTLE"}) {
    AutoAttributes attributes;
    if (auto err = demo::ReadAttributeSource(source(std::string(name) + ".att.txt"), attributes); !err.empty()) return err;
    if (int e = SaveAttributes(dos, name, attributes)) return std::string(name) + ".ATT: error " + std::to_string(e);
    // The walk table's source is a walk table with comments: read as any
    // SET.WLK is, written back in the form vex-map writes.
    const std::string walk_source = source(std::string(name) + ".wlk.txt");
    const std::vector<uint8_t> walk_bytes = Slurp(walk_source);
    DecodedWalkTable walk = DecodeWalkTable(walk_bytes);
    if (!walk.ok())
      return walk_source + ":" + std::to_string(walk.fault.line) + ": " + WalkFaultText(walk.fault);
    if (int e = SaveWalkTable(dos, name, walk.table)) return WalkFileName(name) + ": error " + std::to_string(e);
  }
  for (const char* name : kStages) {
    MapDocument doc;
    if (auto err = demo::ReadMapSource(source(std::string(name) + ".map.txt"), doc); !err.empty()) return err;
    doc.file_name = name;
    if (int e = SaveMap(dos, doc, name)) return std::string(name) + ".MAP: error " + std::to_string(e);
  }
  std::vector<std::string> text_names(std::begin(kStages), std::end(kStages));
  text_names.insert(text_names.end(), std::begin(kMessages), std::end(kMessages));
  text_names.push_back(kQuiz);
  for (const std::string& name : text_names) {
    std::vector<std::string> lines;
    if (auto err = demo::ReadTextSource(source(name + ".TXT"), lines); !err.empty()) return err;
    if (auto err = WriteLinesTo(dos, name + ".TXT", lines); !err.empty()) return err;
  }
  if (int e = dos.WriteAll(std::string_view("WELL.VOC"), VoiceFile())) return "WELL.VOC: error " + std::to_string(e);
  if (int e = dos.WriteAll(std::string_view("TUNE.AMF"), TuneFile())) return "TUNE.AMF: error " + std::to_string(e);

  GameConfig config;
  if (auto err = demo::ReadConfigSource(source("DEMO.cfg.txt"), config); !err.empty()) return err;
  if (int e = CreateConfigFile(dos, "DEMO")) return "DEMO.CFG: error " + std::to_string(e);
  if (auto loaded = LoadConfig(dos, "DEMO"); !loaded.ok()) return "DEMO.CFG: error " + std::to_string(loaded.error);
  if (int e = SaveConfig(dos, "DEMO", config)) return "DEMO.CFG: error " + std::to_string(e);

  // Messages and the quiz first: the stage scripts name them.
  for (const char* name : kMessages) {
    TextFileRun run = CompileMessages(dos, name, {});
    if (run.file_error || run.run.end != RunEnd::Done) return std::string(name) + ".MSG: not converted";
  }
  if (TextFileRun run = CompileQuiz(dos, kQuiz, {}); run.file_error || run.run.end != RunEnd::Done)
    return std::string(kQuiz) + ".DAT: not converted";
  for (const char* name : kStages) {
    std::string errors;
    StageHooks hooks;
    hooks.line_error = [&](int code, std::string_view line, std::string_view) {
      errors += "  error " + std::to_string(code) + ": " + JohabToUtf8(line) + "\n";
    };
    StageFileRun run = CompileStage(dos, name, hooks);
    if (run.file_error || run.run.end != RunEnd::Done) return std::string(name) + ": stage not converted";
    if (!errors.empty()) return std::string(name) + ".TXT has script errors:\n" + errors;
  }
  return {};
}

// Every file of `built` must be in `tree` with the same bytes.
std::string Compare(const fs::path& built, const fs::path& tree) {
  std::string out;
  for (const auto& e : fs::directory_iterator(built)) {
    fs::path mine = tree / e.path().filename();
    if (!fs::exists(mine)) out += "  missing: " + mine.string() + "\n";
    else if (Slurp(mine) != Slurp(e.path())) out += "  differs: " + mine.string() + "\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool check = !args.empty() && args[0] == "--check";
  if (check) args.erase(args.begin());
  if (args.size() != 2) return Fail("usage: vex-demo-build [--check] SRC_DIR OUT_DIR");
  fs::path src = args[0], target = args[1];
  fs::path out = target;
  if (check) out = fs::temp_directory_path() / ("vex-demo-check-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(check ? out : fs::path(), ec);
  if (std::string err = Build(src, out); !err.empty()) return Fail(err);
  if (!check) return 0;
  std::string diff = Compare(out, target);
  fs::remove_all(out, ec);
  if (!diff.empty())
    return Fail("the demo game in the tree is not what its sources make; run tools/make-demo.sh\n" + diff);
  std::puts("the demo game matches its sources");
  return 0;
}
