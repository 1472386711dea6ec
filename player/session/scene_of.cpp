/*
 * Turns the core's view model into a scene the view can draw, and hands newly named sheets over to
 * the art. Make is the one way in: it looks after the sheets first, then fills the title texts,
 * the map and board if the map is shown, the window and the notice. The scene is filled in place,
 * so what a call doesn't write keeps its earlier value, such as the map while the title page is
 * up. Sheets are told apart by address alone, so a sheet is converted when its pointer is new, not
 * when its icons change.
 */
#include "player/session/scene_of.h"

#include "hangul/text/johab.h"

namespace vex::player {
namespace {

view::Facing FacingOf(Facing f) {
  switch (f) {
    case Facing::kUp: return view::Facing::Up;
    case Facing::kLeft: return view::Facing::Left;
    case Facing::kRight: return view::Facing::Right;
    case Facing::kDown: break;
  }
  return view::Facing::Down;
}

// The page's lines, then the question of a choice or an input.
void AddPage(const PlayView& v, view::WindowScene& w) {
  for (const auto& line : v.page)
    w.lines.push_back({line.text, line.style == LineStyle::kTitle ? view::LineStyle::Title : view::LineStyle::Text});
  if (!v.question.empty()) w.lines.push_back({v.question});
}

void MakeWindow(const PlayView& v, view::WindowScene& w) {
  // Starts from an empty window, because the cases below append lines and set only the fields of
  // their own kind. A screen without a case then ends as WindowKind::None.
  w = {};
  switch (v.screen) {
    case PlayScreen::kPages:
      w.kind = view::WindowKind::Page;
      w.speaker = v.speaker;
      AddPage(v, w);
      w.more = v.more;
      break;
    case PlayScreen::kChoice:
    case PlayScreen::kQuiz:
      w.kind = view::WindowKind::Choice;
      w.speaker = v.speaker;
      AddPage(v, w);
      w.choices = v.choices;
      w.selected = v.selected;
      w.across = v.across;
      break;
    case PlayScreen::kInput:
      w.kind = view::WindowKind::Input;
      w.speaker = v.speaker;
      AddPage(v, w);
      w.typed = v.input;
      w.pending = v.pending;
      w.korean = v.korean;
      break;
    case PlayScreen::kNoGame:
      w.kind = view::WindowKind::Page;
      w.lines.push_back({v.problem});
      break;
    default:
      break;
  }
}

}  // namespace

const view::SheetBits* SceneMaker::TileSet(const IconSheet* sheet) {
  if (!sheet) return nullptr;
  auto it = tile_sets_.find(sheet);
  // A std::map doesn't move its entries when others are added, so the pointer given out stays
  // good. The view compares that pointer to see whether the tile set changed.
  if (it == tile_sets_.end()) it = tile_sets_.emplace(sheet, view::SheetBitsOf(*sheet)).first;
  return &it->second;
}

void SceneMaker::Make(const PlayView& v, view::PlayArt& art, view::PlayScene& scene) {
  // Setting the board sheet also throws away the drawn backdrops, so it is done only for another
  // sheet, not at each call.
  if (v.board_sheet && v.board_sheet != board_) {
    board_ = v.board_sheet;
    view::SetBoardSheet(art, *v.board_sheet);
  }
  if (v.hero_sheet && v.hero_sheet != hero_) {
    hero_ = v.hero_sheet;
    view::SetHeroSheet(art, *v.hero_sheet);
  }
  scene.backdrop = v.map_shown ? view::Backdrop::Map : view::Backdrop::TitlePage;
  scene.title = v.title;
  scene.subtitle = v.subtitle;
  scene.author = v.author;
  scene.prompt = v.prompt;
  if (v.map_shown) {
    view::MapScene& m = scene.map;
    m.tiles = TileSet(v.tile_sheet);
    // A negative tile number becomes 0, which the view paints as background. Cells past the
    // shorter of the two arrays are left alone.
    if (v.tiles)
      for (size_t k = 0; k < m.cells.size() && k < v.tiles->size(); ++k)
        m.cells[k] = uint16_t((*v.tiles)[k] >= 0 ? (*v.tiles)[k] : 0);
    m.background = v.background;
    m.top_column = v.top_column;
    m.top_row = v.top_row;
    m.hero_column = v.hero_column;
    m.hero_row = v.hero_row;
    m.facing = FacingOf(v.facing);
    view::BoardScene& b = scene.board;
    b.stage_title = v.stage_title;
    b.coins = v.coins;
    b.strength = v.strength;
    b.maximum = v.maximum;
    b.items = v.items;
    // The scene still holds the last call's numbers. An index of 3 gives the label "수-3".
    b.numbers.clear();
    for (const auto& n : v.numbers) b.numbers.push_back({std::string("수-"_j) + std::to_string(n.index), n.value});
  }
  MakeWindow(v, scene.window);
  scene.notice = v.notice;
}

}  // namespace vex::player
