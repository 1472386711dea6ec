/*
 * Works out where the hero can get to in a loaded game, and reports cells, sections and stages he
 * cannot reach, warps into solid tiles and places with no way to an ending. An Explorer walks
 * breadth-first over stage-and-cell nodes, running the cells and sections it steps into along the
 * ways they can go. What it learns, the items got and the states a cell can turn into, holds for
 * the whole game and only grows, so rounds repeat until one adds nothing. The findings are then
 * read off the last round's places and ways.
 */
#include "player/core/reach.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "game/script_operands.h"
#include "platform/base/text.h"
#include "player/core/rules.h"

namespace vex::player {
namespace {

// A finding of a kind at a stage's cell (0, 0: the whole stage).
ReachFinding At(ReachKind kind, int stage, int column = 0, int row = 0) {
  ReachFinding f;
  f.kind = kind;
  f.stage = stage;
  f.column = column;
  f.row = row;
  return f;
}


// What a cell can come to hold: bit 2 * tile + gone, for tiles 0-21 with
// the cell's text (gone 0) or without it (gone 1).
using Variants = uint64_t;
// Tile 3 is bit 6 with its text and bit 7 without; tile 21 without text is bit 43, so 64 bits are
// enough.
constexpr Variants VariantBit(int tile, bool gone) { return Variants(1) << (2 * tile + (gone ? 1 : 0)); }

// Columns and rows count from 1, so the 0 that OperandNumber gives for a missing operand falls
// outside the map.
bool InMap(int column, int row) { return column >= 1 && column <= kMapColumns && row >= 1 && row <= kMapRows; }

constexpr int kDeltas[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

// A missing, empty or unreadable operand comes back as 0, which the callers' range checks on
// stages, tiles and cells turn down.
int OperandNumber(int k, std::string_view line) {
  Result<std::string> op = ScriptArgument(k, line);
  if (!op.ok() || op.value.empty()) return 0;
  Result<int> n = ReadScriptNumber(op.value);
  return n.ok() ? n.value : 0;
}

// Tells an operand left out from one that reads as 0: a kCreate without a column works on the
// section's own cell, while one with column 0 fails InMap and does nothing.
bool OperandEmpty(int k, std::string_view line) {
  Result<std::string> op = ScriptArgument(k, line);
  return !op.ok() || op.value.empty();
}

std::string OperandText(int k, std::string_view line) {
  Result<std::string> op = ScriptArgument(k, line);
  return op.ok() ? op.value : std::string();
}

// What is known of one stage; both vectors are indexed by CellBit. `variants` keeps growing during
// the rounds, the rest is fixed by Prepare.
struct StageFacts {
  std::vector<int> entry;          // per cell: index into Stage::cells, -1 for none
  std::vector<Variants> variants;  // per cell
  SolidTiles solid{};
};

// One node of the exploration: a stage and a cell the hero stands on.
int NodeOf(int stage, int column, int row) { return (stage - 1) * kCells + CellBit(column, row); }

// Holds one analysis. facts_ and items_ carry over from round to round and are not reset, so each
// analysis needs an Explorer of its own; it refers to the game without copying it.
class Explorer {
 public:
  Explorer(const Game& game, int start_stage)
      : game_(game), stage_count_(int(game.stages.size())), chosen_start_(start_stage) {
    facts_.resize(size_t(stage_count_));
    for (int s = 1; s <= stage_count_; ++s) Prepare(s);
  }

  ReachResult Run() {
    ReachResult result;
    result.stages.resize(size_t(stage_count_));
    // A chosen stage that is out of range or not loaded is passed over for the first loaded one.
    // With none loaded start_stage_ stays 0, and Run returns after the static findings.
    if (chosen_start_ >= 1 && chosen_start_ <= stage_count_ && StageAt(chosen_start_).loaded)
      start_stage_ = chosen_start_;
    for (int s = 1; s <= stage_count_ && !start_stage_; ++s)
      if (game_.stages[size_t(s - 1)].loaded) start_stage_ = s;
    result.start_stage = start_stage_;
    StaticFindings(result);
    if (!start_stage_) return result;
    // Rounds until a round changes nothing: what can be taken or changed
    // only grows, so the last round's places and ways are the fixpoint.
    do {
      // Cleared before each round and set by a new item or variant. If round 1 finds an item,
      // round 2 can pass the condition that asks for it; when round 2 adds nothing more, the loop
      // ends with passes at 2.
      grew_ = false;
      Explore();
      ++result.passes;
    } while (grew_ && result.passes < 1000);
    result.numbers_both_ways = numbers_met_;
    Collect(result);
    return result;
  }

 private:
  const Stage& StageAt(int s) const { return game_.stages[size_t(s - 1)]; }

  // A stage that is not loaded keeps no entries and no variants, so nothing in it can be entered.
  // A loaded one starts with a single variant per cell: its tile in the file, text still there.
  void Prepare(int s) {
    const Stage& stage = StageAt(s);
    StageFacts& f = facts_[size_t(s - 1)];
    f.entry.assign(kCells, -1);
    f.variants.assign(kCells, 0);
    if (!stage.loaded) return;
    for (size_t k = 0; k < stage.cells.size(); ++k) {
      const CellEntry& e = stage.cells[k];
      f.entry[size_t(CellBit(e.column, e.row))] = int(k);  // the last record of a cell wins, as in play
    }
    for (int c = 0; c < kCells; ++c) f.variants[size_t(c)] = VariantBit(stage.tiles[size_t(c)], false);
    // Tile sets are numbered from 1; a number outside the list leaves `solid` at its default.
    if (stage.tile_set >= 1 && stage.tile_set <= int(game_.tile_sets.size()))
      f.solid = game_.tile_sets[size_t(stage.tile_set - 1)].solid;
  }

  std::string_view Text(int s, int cell, bool gone) const {
    const int k = facts_[size_t(s - 1)].entry[size_t(cell)];
    return gone || k < 0 ? std::string_view() : std::string_view(StageAt(s).cells[size_t(k)].text);
  }

  // Adds states a cell can be in and never takes one away. grew_ is set for new bits only; setting
  // it on each call would keep the rounds going with nothing left to learn.
  void AddVariant(int s, int cell, Variants v) {
    Variants& have = facts_[size_t(s - 1)].variants[size_t(cell)];
    if ((have | v) == have) return;
    have |= v;
    grew_ = true;
  }

  // The tile becomes `tile`; each text state the cell can be in stays.
  void SetTileVariants(int s, int cell, int tile) {
    // The old variants stay, since the hero may come before or after the change. A cell that can
    // be tile 5 with text or tile 1 without it, set to tile 7, gains tile 7 with text and tile 7
    // without.
    const Variants have = facts_[size_t(s - 1)].variants[size_t(cell)];
    Variants add = 0;
    for (int t = 0; t <= kTileKinds; ++t) {
      if (have & VariantBit(t, false)) add |= VariantBit(tile, false);
      if (have & VariantBit(t, true)) add |= VariantBit(tile, true);
    }
    AddVariant(s, cell, add);
  }

  // True when at least one state the cell can be in lets the hero enter; WarpCheck asks this after
  // the rounds, when the variants are complete.
  bool AnyEnterable(int s, int cell) const {
    const Variants have = facts_[size_t(s - 1)].variants[size_t(cell)];
    const SolidTiles& solid = facts_[size_t(s - 1)].solid;
    for (int t = 0; t <= kTileKinds; ++t)
      for (bool gone : {false, true})
        if ((have & VariantBit(t, gone)) && CanEnter(t, Text(s, cell, gone), solid)) return true;
    return false;
  }

  // ---- one round -----------------------------------------------------------

  void Explore() {
    // Everything a round finds about places and ways starts afresh. runs_ must be emptied too,
    // because its results depend on items_ and the variants as they stood when the section was
    // run.
    visited_.assign(size_t(stage_count_) * kCells, 0);
    touched_.assign(size_t(stage_count_), CellSet());
    edges_.clear();
    ending_from_.clear();
    runs_.clear();
    queue_.clear();
    const Stage& first = StageAt(start_stage_);
    // The hero is put on the start marker without entering it, so that cell's own text acts only
    // if he walks back into it.
    Visit(NodeOf(start_stage_, first.start_column, first.start_row));
    // Indexed, as Expand appends to queue_ and would invalidate iterators.
    for (size_t k = 0; k < queue_.size(); ++k) Expand(queue_[k]);
  }

  // A node is expanded once a round. A change found after that is picked up in the next round,
  // which grew_ brings about.
  void Visit(int node) {
    if (visited_[size_t(node)]) return;
    visited_[size_t(node)] = 1;
    queue_.push_back(node);
  }

  // The way is kept even when `to` was visited before: CoReachable needs each way into a place,
  // not just the first one found.
  void Edge(int from, int to) {
    edges_.push_back({from, to});
    Visit(to);
  }

  // All results of one step merged: different variants of the cell entered may leave the hero in
  // different places.
  struct Outcome {
    std::vector<int> nodes;  // where the hero can stand afterwards
    bool ending = false;     // a ##엔딩 can run
    bool may_stay = false;   // the hero may not get in
  };

  void Expand(int node) {
    // Undoes NodeOf: node kCells + kMapColumns + 4 is stage 2, column 5, row 2.
    const int s = node / kCells + 1, cell = node % kCells;
    const int column = cell % kMapColumns + 1, row = cell / kMapColumns + 1;
    for (const auto& d : kDeltas) {
      const int c = column + d[0], r = row + d[1];
      if (!InMap(c, r)) continue;
      Outcome out;
      Enter(s, column, row, c, r, d, 0, out);
      for (int to : out.nodes) Edge(node, to);
      // The ending belongs to the place the step starts from, since the step itself may leave the
      // hero nowhere.
      if (out.ending) ending_from_.insert(node);
    }
  }

  // The hero at (fc, fr) walks into (c, r) going the way `d`.
  void Enter(int s, int fc, int fr, int c, int r, const int* d, int depth, Outcome& out) {
    const int cell = CellBit(c, r);
    // A copy, so variants that sections add to this very cell during the loop wait for the next
    // round.
    const Variants have = facts_[size_t(s - 1)].variants[size_t(cell)];
    const SolidTiles& solid = facts_[size_t(s - 1)].solid;
    bool carried = false;  // the ##이동 onward cell is explored once, whatever the variant
    for (int t = 0; t <= kTileKinds; ++t) {
      for (bool gone : {false, true}) {
        if (!(have & VariantBit(t, gone))) continue;
        const std::string_view text = Text(s, cell, gone);
        const CellWord word = CellWordOf(text);
        const bool enterable = CanEnter(t, text, solid);
        if (word == CellWord::kSection) {
          touched_[size_t(s - 1)].set(size_t(cell));
          // A section runs even when its tile keeps the hero out; he then stays on the cell he
          // came from, and the section starts with him there.
          const int hc = enterable ? c : fc, hr = enterable ? r : fr;
          RunCellSection(s, cell, hc, hr, out);
          continue;
        }
        if (word == CellWord::kDelete) {
          // Done ahead of the enterable test, so a kDelete cell lets the hero in whatever its
          // tile, and can afterwards be tile 1 without text.
          AddVariant(s, cell, VariantBit(1, true));
        } else if (!enterable) {
          out.may_stay = true;
          continue;
        }
        touched_[size_t(s - 1)].set(size_t(cell));
        switch (word) {
          case CellWord::kCoin:
            // The coin can be taken, after which the cell is tile 1 with no text; the variant with
            // the coin remains for ways that come here first.
            AddVariant(s, cell, VariantBit(1, true));
            out.nodes.push_back(NodeOf(s, c, r));
            break;
          case CellWord::kWarp: {
            const WarpTarget to = WarpTargetOf(text);
            // The target is a place to stand without being entered, so its own text does not act.
            // An invalid target leaves the hero on the warp cell.
            out.nodes.push_back(to.valid ? NodeOf(s, to.column, to.row) : NodeOf(s, c, r));
            break;
          }
          case CellWord::kMove: {
            if (carried) break;
            carried = true;
            const int nc = c + d[0], nr = r + d[1];
            Outcome onward;
            // The hero is carried on in the same direction, which may meet another kMove cell. The
            // map's edge or kMoveLimit ends the chain and he stays on the last one.
            if (depth < kMoveLimit && InMap(nc, nr))
              Enter(s, c, r, nc, nr, d, depth + 1, onward);
            else
              onward.may_stay = true;
            out.nodes.insert(out.nodes.end(), onward.nodes.begin(), onward.nodes.end());
            out.ending = out.ending || onward.ending;
            // Both results can hold at once: if the next cell may be open or solid, the hero can
            // stand there or here.
            if (onward.may_stay) out.nodes.push_back(NodeOf(s, c, r));
            break;
          }
          case CellWord::kAuto: {
            const Section* section = StageAt(s).FindSection(AutoSectionOf(text));
            if (section)
              RunSection(s, section->first, cell, c, r, out);
            else
              out.nodes.push_back(NodeOf(s, c, r));
            break;
          }
          default: out.nodes.push_back(NodeOf(s, c, r)); break;
        }
      }
    }
  }

  void RunCellSection(int s, int cell, int hc, int hr, Outcome& out) {
    const Stage& stage = StageAt(s);
    const int k = facts_[size_t(s - 1)].entry[size_t(cell)];
    const int record = k < 0 ? 0 : stage.cells[size_t(k)].section;
    // CellEntry::section counts lines from 1 and 0 means none, hence the `record - 1` below.
    // Without a usable section the cell merely leaves the hero standing.
    if (record < 1 || record > int(stage.lines.size())) {
      out.nodes.push_back(NodeOf(s, hc, hr));
      return;
    }
    RunSection(s, record - 1, cell, hc, hr, out);
  }

  // ---- a section, every way it can go ----------------------------------------

  struct RunResult {
    std::vector<int> nodes;
    bool ending = false;
  };

  // `label` indexes the label line; `cell` is the section's cell.
  void RunSection(int s, int label, int cell, int hc, int hr, Outcome& out) {
    // Results are reused within a round for the same label, section cell and hero cell. Items and
    // variants are then added by the first run only; a run made stale by later growth is redone in
    // the next round.
    const auto key = std::make_tuple(s, label, cell, CellBit(hc, hr));
    auto it = runs_.find(key);
    if (it == runs_.end()) it = runs_.emplace(key, Interpret(s, label, cell, hc, hr)).first;
    out.nodes.insert(out.nodes.end(), it->second.nodes.begin(), it->second.nodes.end());
    out.ending = out.ending || it->second.ending;
  }

  // Follows the section line by line and keeps untried branches in `ways`. A way finishes at a
  // label, the end of the script, a command that ends it, or a state already followed.
  RunResult Interpret(int s, int label, int cell, int hc, int hr) {
    const Stage& stage = StageAt(s);
    RunResult result;
    std::set<std::pair<int, int>> seen;               // (record, hero cell)
    std::vector<std::pair<int, int>> ways{{label + 1, CellBit(hc, hr)}};
    const int cell_column = cell % kMapColumns + 1, cell_row = cell / kMapColumns + 1;
    while (!ways.empty()) {
      auto [record, hero] = ways.back();
      ways.pop_back();
      if (!seen.insert({record, hero}).second) continue;
      for (;;) {
        if (record >= int(stage.lines.size())) {
          result.nodes.push_back((s - 1) * kCells + hero);
          break;
        }
        const std::string& line = stage.lines[size_t(record)];
        const LineKind kind = LineKindOf(line);
        if (kind == LineKind::kLabel) {
          result.nodes.push_back((s - 1) * kCells + hero);
          break;
        }
        // Moved on before the command is handled, so AfterMarker searches from the next line and a
        // skipped command simply falls through to it.
        ++record;
        if (kind != LineKind::kCommand) continue;
        const Command command = CommandOf(line);
        bool ends = false;
        switch (command) {
          case Command::kItem: {
            const std::string name = OperandText(1, line);
            // Items are shared by all stages and never dropped, so an item got on one way counts
            // as held on every other.
            if (!name.empty() && items_.insert(name).second) grew_ = true;
            break;
          }
          case Command::kDelete:
            if (OperandEmpty(1, line)) AddVariant(s, cell, VariantBit(1, true));
            break;
          case Command::kCreate: {
            const int tile = OperandNumber(1, line);
            // With either coordinate left out, both come from the section's cell: tile 7, column 5
            // and no row changes that cell, not column 5.
            const bool here = OperandEmpty(2, line) || OperandEmpty(3, line);
            const int c = here ? cell_column : OperandNumber(2, line), r = here ? cell_row : OperandNumber(3, line);
            if (tile >= 1 && tile <= kTileKinds && InMap(c, r)) SetTileVariants(s, CellBit(c, r), tile);
            break;
          }
          case Command::kExchange: {
            const int tile = OperandNumber(1, line);
            if (tile >= 1 && tile <= kTileKinds) SetTileVariants(s, cell, tile);
            break;
          }
          case Command::kCondition: {
            const ConditionTest test = ConditionOf(line);
            if (test.kind != ConditionTest::Kind::kItem) numbers_met_ = true;
            // An item test can hold once the item is in items_; a number test is taken as able to
            // go either way, as variables are not followed. The failing way is always kept, so an
            // item not found yet gives the marker way alone, and a later round adds the lines
            // after the condition.
            const bool may_hold = test.kind != ConditionTest::Kind::kItem || items_.count(test.item);
            const int marker = AfterMarker(stage, record);
            // With no marker before the next label, a failed condition ends the section and leaves
            // the hero where he is.
            if (marker < 0)
              result.nodes.push_back((s - 1) * kCells + hero);
            else
              ways.push_back({marker, hero});
            if (!may_hold) ends = true;
            break;
          }
          case Command::kWarp: {
            const int c = OperandNumber(1, line), r = OperandNumber(2, line);
            // Moves the hero for the rest of this run only; the cell counts as a place to stand
            // once the way ends. Coordinates outside the map change nothing.
            if (InMap(c, r)) hero = CellBit(c, r);
            break;
          }
          case Command::kGo: {
            const int n = OperandNumber(1, line);
            if (n < 1 || n > stage_count_ || !StageAt(n).loaded) break;  // reported and skipped
            const Stage& to = StageAt(n);
            int c = OperandNumber(2, line), r = OperandNumber(3, line);
            // One bad coordinate drops both: column 5 with the row left out reads as (5, 0) and
            // goes to the stage's start marker.
            if (!InMap(c, r)) c = to.start_column, r = to.start_row;
            result.nodes.push_back(NodeOf(n, c, r));
            ends = true;
            break;
          }
          case Command::kAuto: {
            const Section* next = stage.FindSection(OperandText(1, line));
            if (!next) {
              result.nodes.push_back((s - 1) * kCells + hero);
              ends = true;
            } else {
              // A jump with no return: the way goes on after the other section's label.
              record = next->first + 1;
            }
            break;
          }
          // Gives neither a place nor an ending, so this way leads nowhere further.
          case Command::kGame: ends = true; break;
          case Command::kEnding:
            result.ending = true;
            ends = true;
            break;
          case Command::kEnd:
            result.nodes.push_back((s - 1) * kCells + hero);
            ends = true;
            break;
          default: break;
        }
        if (ends) break;
        // Two sections that kAuto to each other would loop here for ever; a jump to a record
        // already followed with the hero on the same cell is dropped.
        if (command == Command::kAuto && !seen.insert({record, hero}).second) break;
      }
    }
    return result;
  }

  // The record after the next marker line of the section, -1 when the
  // section ends first.
  static int AfterMarker(const Stage& stage, int record) {
    for (; record < int(stage.lines.size()); ++record) {
      const LineKind kind = LineKindOf(stage.lines[size_t(record)]);
      if (kind == LineKind::kLabel) return -1;
      if (kind == LineKind::kMarker) return record + 1;
    }
    return -1;
  }

  // ---- findings ------------------------------------------------------------

  void StaticFindings(ReachResult& result) const {
    // Needs no exploration, so lines the hero never gets to are checked as well. A kGo with no
    // readable number is reported with number 0; a stage that is listed but not loaded is not
    // reported here.
    for (int s = 1; s <= stage_count_; ++s) {
      const Stage& stage = StageAt(s);
      if (!stage.loaded) continue;
      for (size_t k = 0; k < stage.lines.size(); ++k) {
        const std::string& line = stage.lines[k];
        if (CommandOf(line) != Command::kGo) continue;
        const int n = OperandNumber(1, line);
        if (n >= 1 && n <= stage_count_) continue;
        ReachFinding f = At(ReachKind::kMissingStage, s);
        f.record = int(k) + 1;
        f.number = n;
        f.text = line;
        result.findings.push_back(std::move(f));
      }
    }
  }

  void Collect(ReachResult& result) {
    // Uses the ways of the last round. A place is dead when the hero can stand on it but no chain
    // of ways leads from it to an ending.
    std::vector<uint8_t> alive = CoReachable();
    for (int s = 1; s <= stage_count_; ++s) {
      ReachStage& rs = result.stages[size_t(s - 1)];
      rs.touched = touched_[size_t(s - 1)];
      for (int c = 0; c < kCells; ++c) {
        const size_t node = size_t((s - 1) * kCells + c);
        if (!visited_[node]) continue;
        rs.standing.set(size_t(c));
        rs.entered = true;
        if (!alive[node]) rs.dead.set(size_t(c));
      }
    }
    // Must be set before StageFindings, which reports dead ends only if some ending can be
    // reached.
    result.ending_reachable = !ending_from_.empty();
    for (int s = 1; s <= stage_count_; ++s) StageFindings(s, result);
    if (!result.ending_reachable) {
      const Stage& first = StageAt(start_stage_);
      result.findings.push_back(At(ReachKind::kEndingUnreachable, start_stage_, first.start_column, first.start_row));
    }
  }

  // Walks the ways backwards from the places where an ending can start. With ways A to B, B to C
  // and B to D, and the ending at C, the places A, B and C are alive and D is not.
  std::vector<uint8_t> CoReachable() const {
    std::vector<std::vector<int>> back(size_t(stage_count_) * kCells);
    for (const auto& [from, to] : edges_) back[size_t(to)].push_back(from);
    std::vector<uint8_t> alive(back.size(), 0);
    std::vector<int> queue(ending_from_.begin(), ending_from_.end());
    for (int n : queue) alive[size_t(n)] = 1;
    for (size_t k = 0; k < queue.size(); ++k)
      for (int from : back[size_t(queue[k])])
        if (!alive[size_t(from)]) {
          alive[size_t(from)] = 1;
          queue.push_back(from);
        }
    return alive;
  }

  void StageFindings(int s, ReachResult& result) const {
    const Stage& stage = StageAt(s);
    const ReachStage& rs = result.stages[size_t(s - 1)];
    if (!stage.loaded) return;
    // A stage never entered gets one finding instead of one per cell; its warps are still checked.
    if (!rs.entered) {
      result.findings.push_back(At(ReachKind::kStageNeverEntered, s));
      WarpFindings(s, result);
      return;
    }
    const StageFacts& f = facts_[size_t(s - 1)];
    for (int cell = 0; cell < kCells; ++cell) {
      const int k = f.entry[size_t(cell)];
      if (k < 0) continue;
      const CellEntry& e = stage.cells[size_t(k)];
      // Either will do: a section on a solid tile is touched without being stood on, and a warp's
      // target is stood on without being touched.
      const bool reached = rs.touched[size_t(cell)] || rs.standing[size_t(cell)];
      const CellWord word = CellWordOf(e.text);
      ReachFinding finding = At(ReachKind::kUnreachableCell, s, e.column, e.row);
      finding.text = e.text;
      if (word == CellWord::kSection) {
        if (reached || e.section < 1) {
          WarpCheck(s, cell, result);
          continue;
        }
        finding.kind = ReachKind::kUnreachableSection;
        result.findings.push_back(finding);
      } else if (IsAlwaysEntered(word) && !reached) {  // the attribute cells that do something

        result.findings.push_back(finding);
      }
      WarpCheck(s, cell, result);
    }
    // Without any ending every place would be dead, and the one kEndingUnreachable finding says so
    // already.
    if (result.ending_reachable) DeadEnds(s, rs.dead, result);
  }

  void WarpFindings(int s, ReachResult& result) const {
    for (int cell = 0; cell < kCells; ++cell) WarpCheck(s, cell, result);
  }

  void WarpCheck(int s, int cell, ReachResult& result) const {
    const int k = facts_[size_t(s - 1)].entry[size_t(cell)];
    if (k < 0) return;
    const CellEntry& e = StageAt(s).cells[size_t(k)];
    const WarpTarget to = WarpTargetOf(e.text);
    // Silent if any state the target can take is enterable, so a wall that some section can open
    // is not reported.
    if (!to.valid || AnyEnterable(s, CellBit(to.column, to.row))) return;
    ReachFinding f = At(ReachKind::kWarpIntoSolid, s, e.column, e.row);
    f.number = to.column;
    f.target_row = to.row;
    f.text = e.text;
    result.findings.push_back(std::move(f));
  }

  // The first cell (row by row) of each region of dead places, a region
  // being the dead places joined side by side.
  static void DeadEnds(int s, const CellSet& dead, ReachResult& result) {
    CellSet seen;
    for (int cell = 0; cell < kCells; ++cell) {
      if (!dead[size_t(cell)] || seen[size_t(cell)]) continue;
      int count = 0;
      std::vector<int> stack{cell};
      // Marked when pushed, not when popped, so a cell next to two others of the region is counted
      // once.
      seen.set(size_t(cell));
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        ++count;
        const int column = at % kMapColumns + 1, row = at / kMapColumns + 1;
        for (const auto& d : kDeltas) {
          const int c = column + d[0], r = row + d[1];
          if (!InMap(c, r)) continue;
          const int next = CellBit(c, r);
          if (dead[size_t(next)] && !seen[size_t(next)]) {
            seen.set(size_t(next));
            stack.push_back(next);
          }
        }
      }
      ReachFinding f = At(ReachKind::kDeadEnd, s, cell % kMapColumns + 1, cell / kMapColumns + 1);
      f.cells = count;
      result.findings.push_back(std::move(f));
    }
  }

  const Game& game_;
  const int stage_count_;
  const int chosen_start_;
  int start_stage_ = 0;
  std::vector<StageFacts> facts_;
  std::set<std::string> items_;
  bool grew_ = false;
  bool numbers_met_ = false;

  std::vector<uint8_t> visited_;
  std::vector<CellSet> touched_;
  std::vector<int> queue_;
  std::vector<std::pair<int, int>> edges_;
  std::set<int> ending_from_;
  std::map<std::tuple<int, int, int, int>, RunResult> runs_;
};

}  // namespace

// `start_stage` is a wish: see Run for the stage used instead when it cannot be, which the result
// gives back as start_stage.
ReachResult AnalyseReach(const Game& game, int start_stage) { return Explorer(game, start_stage).Run(); }

}  // namespace vex::player
