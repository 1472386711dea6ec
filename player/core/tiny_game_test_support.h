#pragma once
// A small game made in memory for the player's tests: its stages compiled
// from script lines and cell texts by the converter's own compilers, as
// vex-conv would write them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "converter/core/config_file.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/text_compilers.h"
#include "hangul/text/text_encoding.h"
#include "icon_editor/core/icon_file.h"
#include "map_editor/core/map_file.h"
#include "platform/base/key_codes.h"
#include "player/core/player.h"

namespace vex::player {

struct TinyGame {
  MemoryFiles files;
  GameConfig config;

  TinyGame() {
    config.title = "Tiny";
    config.hero_icon = "HERO";
    config.board_icon = "BOARD";
    config.lists[kIconSheetList] = {"SET"};
    const std::vector<uint8_t> sheet = EncodeIconFile(IconSheet{});
    for (const char* name : {"HERO.ICN", "BOARD.ICN", "SET.ICN"}) files.Put(name, sheet);
    // Tile 8 stops the hero, the others do not.
    Put("SET.WLK", ".......\r\n#......\r\n.......\r\n");
  }

  void Put(const std::string& name, std::string_view text) {
    files.Put(name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // A stage of tile 1 everywhere, with the start at (5, 5) unless moved.
  void AddStage(const std::string& name, const std::vector<std::string>& script,
                const std::vector<CellText>& cells, int start_column = 5, int start_row = 5,
                const std::function<void(MapDocument&)>& paint = {}) {
    MapDocument doc;
    doc.start_column = start_column;
    doc.start_row = start_row;
    for (int r = 1; r <= kMapRows; ++r)
      for (int c = 1; c <= kMapColumns; ++c) doc.SetTile(r, c, 1);
    if (paint) paint(doc);
    files.Put(name + ".MAP", EncodeMap(doc));
    const FileProbe exists = [this](std::string_view n) { return files.Has(n); };
    StageRun run = CompileStageLines(cells, script, exists, {});
    files.Put(name + ".INX", EncodeInx(run.index));
    files.Put(name + ".VEX", EncodeVex(run.script));
    config.lists[kStageMapList].push_back(name);
  }

  void AddMessage(const std::string& name, const std::vector<std::string>& lines) {
    files.Put(name + ".MSG", CompileMessageLines(lines, {}).bytes);
  }
  void AddQuiz(const std::string& name, const std::vector<std::string>& lines) {
    files.Put(name + ".DAT", CompileQuizLines(lines, {}).bytes);
  }

  std::unique_ptr<Player> Start(StartOptions options = {}) {
    std::vector<uint8_t> bytes = NewConfigBytes({});
    WriteConfigFields(bytes, config);
    files.Put("TINY.CFG", bytes);
    return std::make_unique<Player>(files, "TINY.CFG", options);
  }
};

// A UTF-8 text made Johab at run time (for tables of plain literals).
inline std::string ToJohabForTest(std::string_view utf8) {
  TextConverter converter;
  TextFault fault;
  return converter.ToJohab(utf8, fault).value_or(std::string());
}

// Key shorthands for the tests.
inline KeyEvent Arrow(uint8_t scan) { return {key::Ext(scan)}; }
inline const KeyEvent kEnterKey{key::Byte(key::kEnter)};
inline const KeyEvent kSpaceKey{key::Byte(key::kSpace)};
inline const KeyEvent kRightKey = Arrow(key::kRight);
inline const KeyEvent kLeftKey = Arrow(key::kLeft);
inline const KeyEvent kUpKey = Arrow(key::kUp);
inline const KeyEvent kDownKey = Arrow(key::kDown);

// Turns every page until the screen is no longer the message window.
inline void TurnPages(Player& p, int limit = 50) {
  while (p.View().screen == PlayScreen::kPages && limit-- > 0) p.Key(kEnterKey);
}

}  // namespace vex::player
