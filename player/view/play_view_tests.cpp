/*
 * Draws play scenes into an in-memory screen and reads its pixels back. The expected values come
 * from icon sheets read straight from the demo data, or from a second drawing with fresh art on a
 * fresh screen. A Demo ties the parts together: it loads the art, decodes the map and fills a
 * scene, which a test then changes and draws again. Repeated draws share one screen and one
 * PlayArt, so leftovers of an earlier scene would show up in the later checks.
 */
#include "player/view/play_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "hangul/text/johab.h"
#include "map_editor/core/map_file.h"
#include "platform/screen/png_write.h"
#include "player/view/layout.h"

namespace vex::player::view {
namespace {

namespace fs = std::filesystem;

// The conversion is spelled out because std::string's constructor from a string_view is explicit,
// so a bare view would not fill the string fields in the brace lists below.
std::string J(std::string_view johab) { return std::string(johab); }

Dos DemoDos() {
  Dos dos(fs::path(VEX_SOURCE_DIR) / "data" / "demo");
  dos.AddDataDir(fs::path(VEX_SOURCE_DIR) / "data");
  return dos;
}

// The members are ready before the constructor body runs, which needs dos and art to load the
// sheets. scene.map.tiles is a pointer obtained from art, so a scene drawn with another PlayArt
// must first get its tiles from that one.
struct Demo {
  Dos dos = DemoDos();
  std::unique_ptr<PlayArt> art = std::make_unique<PlayArt>();
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  // A separate reading of FIELD.ICN. Expected pixels are taken from here and not from art, so a
  // fault in loading the art cannot hide itself.
  IconSheet field;
  PlayScene scene;
  Demo() {
    LoadPlayArt(dos, *art, "", "BOARD", "HERO", {"FIELD"});
    field = ReadIconFile(dos, "FIELD.ICN").sheet;
    // If the map does not decode, the cells keep their initial values and no test stops here.
    auto map = DecodeMap(dos.ReadAll("STAGE1.MAP").value);
    if (map)
      for (size_t k = 0; k < scene.map.cells.size(); ++k) scene.map.cells[k] = uint16_t(map->tiles[k]);
    scene.map.tiles = art->TileSet("FIELD");
    scene.map.hero_column = 18;
    scene.map.hero_row = 7;
    scene.board = {J("초원 마을"_j), 12, 8, 10, {J("열쇠"_j), J("검"_j)}, {{J("수-1"_j), 30}}};
  }
  // Screen pixel of map cell (row, column) at (u, v) within it.
  int MapPixel(int row, int column, int u, int v) const {
    // Rows and columns count from the map, not the window. With top_column 12, column 15 starts
    // three cells right of kWindowLeft. Nothing is clipped, so the cell must be inside the window.
    return screen->Point(kWindowLeft + (column - scene.map.top_column) * kCell + u,
                         kWindowTop + (row - scene.map.top_row) * kCell + v);
  }
};

// Screens are written for a person to look at when VEX_VIEW_SHOTS names a folder.
void Shot(const Screen& s, const std::string& name) {
  // A failed write is ignored on purpose: the pictures are an extra and must not decide a test.
  if (const char* dir = std::getenv("VEX_VIEW_SHOTS")) (void)WriteScreenPng(std::string(dir) + "/" + name, s);
}

TEST(PlayView, TheMapWindowShowsTheTilesOfItsCellsAndTheHeroThroughItsMask) {
  Demo d;
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  ASSERT_TRUE(d.art->problems.empty()) << d.art->problems.front();
  // Two scroll positions, the map's first corner and one further in, so that a mix-up of map and
  // window coordinates shows. The hero moves along, to column 4, row 3 and then column 15, row 32.
  for (auto [left, top] : {std::pair{1, 1}, std::pair{12, 30}}) {
    d.scene.map.top_column = left;
    d.scene.map.top_row = top;
    d.scene.map.hero_column = left + 3;
    d.scene.map.hero_row = top + 2;
    d.scene.map.facing = Facing::Left;
    DrawPlayScreen(*d.screen, *d.art, d.scene);
    for (int r = top; r < top + kWindowRows; r += 5)
      for (int c = left; c < left + kWindowColumns; c += 4) {
        if (r == d.scene.map.hero_row && c == d.scene.map.hero_column) continue;
        const int t = d.scene.map.At(r, c);
        for (int v = 0; v < 16; v += 5)
          for (int u = 0; u < 16; u += 3) {
            // Tiles 1 to 21 have a picture in the sheet. Any other number leaves the cell in
            // colour 0, this scene's background.
            const int want = t >= 1 && t <= 21 ? d.field.At(IconLeft(t) + u, IconTop(t) + v) : 0;
            ASSERT_EQ(d.MapPixel(r, c, u, v), want) << r << "," << c;
          }
      }
    // The hero's cell: the mask's white shows the cell (tile 0 there: the
    // background), its black the hero's own pixels.
    const IconSheet hero = ReadIconFile(d.dos, "HERO.ICN").sheet;
    const int hr = d.scene.map.hero_row, hc = d.scene.map.hero_column;
    const int t = d.scene.map.At(hr, hc);
    for (int v = 0; v < 16; ++v)
      for (int u = 0; u < 16; ++u) {
        const int mask = hero.At(IconLeft(10) + u, IconTop(10) + v);
        const int under = t >= 1 && t <= 21 ? d.field.At(IconLeft(t) + u, IconTop(t) + v) : 0;
        // For a hero facing left, icon 3 is the picture and icon 10 its mask. Over a cell pixel of
        // 6, mask 15 with hero 0 gives 6, while mask 0 with hero 12 gives 12.
        const int want = (under & mask) | hero.At(IconLeft(3) + u, IconTop(3) + v);
        ASSERT_EQ(d.MapPixel(hr, hc, u, v), want) << u << "," << v;
      }
  }
}

TEST(PlayView, AChangedCellIsRedrawnAndEveryFrameIsTheSameAsOnAFreshScreen) {
  Demo d;
  d.scene.window.kind = WindowKind::Page;
  d.scene.window.lines = {{J("첫 줄"_j)}};
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  // A cell changed by a script (##교환), the window closed, a new set of numbers.
  d.scene.map.cells[size_t(2 * kMapColumns + 4)] = 6;  // row 3, column 5: a tree
  d.scene.window = {};
  d.scene.board.items.clear();
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) ASSERT_EQ(d.MapPixel(3, 5, u, v), d.field.At(IconLeft(6) + u, IconTop(6) + v));
  // The art must be new as well as the screen: the map picture is kept in the art's cache, so
  // sharing it would put the same stale cell on both screens.
  PlayArt fresh_art;
  LoadPlayArt(d.dos, fresh_art, "", "BOARD", "HERO", {"FIELD"});
  d.scene.map.tiles = fresh_art.TileSet("FIELD");
  auto fresh = std::make_unique<Screen>();
  DrawPlayScreen(*fresh, fresh_art, d.scene);
  EXPECT_TRUE(fresh->planes == d.screen->planes);
}

TEST(PlayView, AGameWithoutItsSheetsIsDrawnPlainly) {
  Dos dos = DemoDos();
  PlayArt art;
  LoadPlayArt(dos, art, "han9.fnt", "NOBOARD", "NOHERO", {"NOTILES"});
  // One problem each for the font, the board, the hero and the tiles, in load order. It is an
  // ASSERT because the next lines index the list.
  ASSERT_EQ(art.problems.size(), 4u);
  EXPECT_NE(art.problems[0].find("han9.fnt"), std::string::npos);
  EXPECT_EQ(art.problems[1], "NOBOARD.ICN: " + std::string(IconFaultName(IconFault::kMissing)));
  PlayScene scene;
  scene.map.tiles = art.TileSet("NOTILES");
  EXPECT_EQ(scene.map.tiles, nullptr);
  // A colour other than 0, so that a blank cell can be told from a screen that was never painted.
  scene.map.background = 2;
  scene.map.hero_column = 1;
  scene.map.hero_row = 1;
  scene.window.kind = WindowKind::Page;
  scene.window.lines = {{"text"}};
  auto screen = std::make_unique<Screen>();
  DrawPlayScreen(*screen, art, scene);
  // 40 is 2 * 16 + 8, the middle of the third cell across and down, clear of the hero in the
  // first.
  EXPECT_EQ(screen->Point(kWindowLeft + 40, kWindowTop + 40), 2);      // a blank cell
  EXPECT_EQ(screen->Point(kWindowLeft + 7, kWindowTop + 7), 12);       // the plain hero
  EXPECT_EQ(screen->Point(kBoardLeft + 1, kBoardTop + 1), 1);          // a plain frame
  Shot(*screen, "plain.png");
}

// Above a choice the window keeps the last lines of the page, so that the
// question stands right above its answers, and no answer is cut.
TEST(PlayView, AChoiceKeepsItsQuestionAndEveryAnswer) {
  Demo d;
  // Gives the text rows holding at least one pixel of the colour. A row is 16 pixels high, so row
  // 25 covers y 400 to 415.
  auto rows_with_ink = [&](int colour) {
    std::vector<int> rows;
    for (int row = 24; row <= 28; ++row) {
      bool found = false;
      for (int x = kMessageColumn * 8; x < 600 && !found; ++x)
        for (int y = row * 16; y < row * 16 + 16 && !found; ++y) found = d.screen->Point(x, y) == colour;
      if (found) rows.push_back(row);
    }
    return rows;
  };
  d.scene.window.kind = WindowKind::Choice;
  // Four lines and three answers need seven rows where five exist, so the first two lines must
  // give way.
  d.scene.window.lines = {{J("하나"_j)}, {J("둘"_j)}, {J("셋"_j)}, {J("질문"_j), LineStyle::Title}};
  d.scene.window.choices = {J("예"_j), J("아니오"_j), J("몰라"_j)};
  d.scene.window.selected = 0;
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  // Rows 24-28: "셋", the title-coloured question, then three answers (the
  // unselected ones grey).
  EXPECT_EQ(rows_with_ink(11), (std::vector<int>{25}));
  EXPECT_EQ(rows_with_ink(7), (std::vector<int>{27, 28}));
  // Side by side, the answers share row 28. That leaves rows 24 to 27 for the four lines, and the
  // question moves down to 27.
  d.scene.window.across = true;
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  EXPECT_EQ(rows_with_ink(11), (std::vector<int>{27}));
  EXPECT_EQ(rows_with_ink(7), (std::vector<int>{28}));
}

// Has no checks of its own: it passes if the draws get through. The steps build on one scene, so
// each clears what the next picture must not inherit.
TEST(PlayView, DemoScreensToLookAt) {
  Demo d;
  d.scene.window.kind = WindowKind::Page;
  d.scene.window.speaker = J("-촌장-"_j);
  d.scene.window.lines = {{J("어서 오게, 젊은이."_j)}, {J("왕관을 찾아 주게나."_j)}, {J("[우물]"_j), LineStyle::Title}};
  d.scene.window.more = true;
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  Shot(*d.screen, "play.png");
  d.scene.window = {};
  d.scene.window.kind = WindowKind::Choice;
  d.scene.window.lines = {{J("어느 길로 갈까?"_j)}};
  d.scene.window.choices = {J("동쪽"_j), J("서쪽"_j)};
  d.scene.window.selected = 1;
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  Shot(*d.screen, "choice.png");
  d.scene.window.across = true;
  d.scene.notice = "STAGE1.TXT:12: ##교환 0: no such tile"_j.data();
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  Shot(*d.screen, "across.png");
  d.scene.notice.clear();
  d.scene.window = {};
  d.scene.window.kind = WindowKind::Input;
  d.scene.window.lines = {{J("암호는?"_j)}};
  d.scene.window.typed = J("왕"_j);
  d.scene.window.pending = J("과"_j);
  // The overlay is set while the input window is still open, so the picture shows one above the
  // other.
  d.scene.overlay = {true, {J("게임을 그만둘까요? (Y/N)"_j)}};
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  Shot(*d.screen, "input.png");
  d.scene.backdrop = Backdrop::TitlePage;
  d.scene.overlay = {};
  d.scene.title = J("사라진 왕관"_j);
  d.scene.subtitle = J("초원 마을의 작은 모험"_j);
  d.scene.author = J("vex-tools 데모 제작팀"_j);
  d.scene.prompt = J("Enter 키를 누르세요"_j);
  d.scene.window = {};
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  Shot(*d.screen, "title.png");
  // The backdrop is still the title page here, so this page of text is drawn over it instead of
  // over the map.
  d.scene.window.kind = WindowKind::Page;
  d.scene.window.lines = {{J("옛날 옛적, 평화로운 초원 마을이 있었습니다."_j)}};
  d.scene.window.more = true;
  DrawPlayScreen(*d.screen, *d.art, d.scene);
  Shot(*d.screen, "story.png");
}

}  // namespace
}  // namespace vex::player::view
