#include "player/view/play_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "converter/core/config_file.h"
#include "hangul/text/johab.h"
#include "map_editor/core/map_file.h"
#include "platform/screen/png_write.h"
#include "player/view/layout.h"

namespace vex::player {
namespace {

namespace fs = std::filesystem;

Dos DemoDos() {
  Dos dos(fs::path(VEX_SOURCE_DIR) / "data" / "demo");
  dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
  return dos;
}

MapScene DemoMap(Dos& dos, PlayArt& art, const std::string& stage, const std::string& sheet) {
  MapScene m;
  auto bytes = dos.ReadAll(stage + ".MAP");
  EXPECT_TRUE(bytes.ok());
  auto map = DecodeMap(bytes.value);
  EXPECT_TRUE(map.has_value());
  if (!map) return m;
  for (size_t k = 0; k < m.cells.size(); ++k) m.cells[k] = uint16_t(map->tiles[k]);
  LoadTileSet(dos, art, sheet);
  m.tiles = art.TileSet(sheet);
  m.background = map->background;
  m.hero_column = map->start_column;
  m.hero_row = map->start_row;
  return m;
}

// Screens are written for a person to look at when VEX_VIEW_SHOTS names a folder.
void Shot(const Screen& s, const std::string& name) {
  if (const char* dir = std::getenv("VEX_VIEW_SHOTS")) (void)WriteScreenPng(std::string(dir) + "/" + name, s);
}

std::string J(std::string_view johab) { return std::string(johab); }

TEST(PlayView, DemoScreens) {
  Dos dos = DemoDos();
  auto art = std::make_unique<PlayArt>();
  LoadPlayArt(dos, *art, "", "BOARD", "HERO", {"FIELD"});
  EXPECT_TRUE(art->problems.empty()) << art->problems.front();
  auto screen = std::make_unique<Screen>();
  PlayScene scene;
  scene.map = DemoMap(dos, *art, "STAGE1", "FIELD");
  scene.board = {J("초원 마을"_j), 12, 8, 10, {J("열쇠"_j), J("검"_j)}, {{J("점수"_j), 30}}};
  scene.window.kind = WindowKind::Message;
  scene.window.lines = {{J("-촌장-"_j), LineStyle::Speaker}, {J("어서 오게, 젊은이."_j), LineStyle::Text},
                        {J("왕관을 찾아 주게나."_j), LineStyle::Text}};
  scene.window.more = true;
  DrawPlayScreen(*screen, *art, scene);
  Shot(*screen, "play.png");
  scene.window.kind = WindowKind::Choice;
  scene.window.lines = {{J("어느 길로 갈까?"_j), LineStyle::Text}};
  scene.window.choices = {J("동쪽"_j), J("서쪽"_j)};
  scene.window.selected = 1;
  DrawPlayScreen(*screen, *art, scene);
  Shot(*screen, "choice.png");
  scene.window.kind = WindowKind::Input;
  scene.window.lines = {{J("암호는?"_j), LineStyle::Text}};
  scene.window.typed = J("왕"_j);
  scene.window.pending = J("과"_j);
  scene.overlay = {OverlayKind::LeaveQuestion, {J("게임을 그만둘까요? (Y/N)"_j)}};
  DrawPlayScreen(*screen, *art, scene);
  Shot(*screen, "input.png");
  scene.screen = ScreenKind::Title;
  scene.overlay = {};
  scene.title = J("사라진 왕관"_j);
  scene.subtitle = J("초원 마을의 작은 모험"_j);
  scene.author = J("vex-tools 데모 제작팀"_j);
  screen->Clear();
  DrawPlayScreen(*screen, *art, scene);
  Shot(*screen, "title.png");
}

}  // namespace
}  // namespace vex::player
