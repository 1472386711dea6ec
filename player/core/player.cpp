/*
 * Runs a loaded game as a state machine driven by keys and clock ticks. A key on the map moves the
 * hero or starts a script section; Continue then runs message and script lines until `wait` is
 * set, and the key that answers the wait calls Continue again. When nothing is left to run, Finish
 * goes where `after` points: the map, another stage, the ending or the lost screen. What a save
 * holds lives in `st`; the fields around it, such as the run and the page, are not saved. Rebuild
 * derives the view, and sounds queue until TakeSounds.
 */
#include "player/core/player.h"

#include <algorithm>
#include <utility>

#include "game/script_operands.h"
#include "game/text_records.h"
#include "hangul/text/han_field.h"
#include "hangul/text/hangul_tables.h"
#include "hangul/text/johab.h"
#include "platform/base/key_codes.h"
#include "platform/base/text.h"
#include "player/core/random.h"
#include "player/core/rules.h"
#include "player/core/summary.h"

namespace vex::player {
namespace {

constexpr int kNoticeMs = 4000;    // how long a problem stays on the bottom line
constexpr int kRunLimit = 100000;  // lines one key may run (a loop of ##자동)

constexpr std::string_view kTitlePrompt = "Enter 키를 누르면 시작합니다"_j;
constexpr std::string_view kEndPrompt = "- 끝 -"_j;
constexpr std::string_view kLostPrompt = "게임이 끝났습니다."_j;
constexpr std::string_view kAnswerWord = "정답"_j;

int CellOf(int column, int row) { return (row - 1) * kMapColumns + column - 1; }
bool InMap(int column, int row) { return column >= 1 && column <= kMapColumns && row >= 1 && row <= kMapRows; }

struct Delta {
  int dc, dr;
};
Delta DeltaOf(Facing f) {
  switch (f) {
    case Facing::kDown: return {0, 1};
    case Facing::kUp: return {0, -1};
    case Facing::kLeft: return {-1, 0};
    case Facing::kRight: return {1, 0};
  }
  return {0, 0};
}

bool IsActKey(const std::string& k) { return k == key::Byte(key::kEnter) || k == key::Byte(key::kSpace); }

std::string Operand(int k, std::string_view line) {
  Result<std::string> r = ScriptArgument(k, line);
  return r.ok() ? r.value : std::string();
}

std::string LabelName(std::string_view label_line) {
  std::string_view s = RightTrimmed(label_line);
  if (s.starts_with(':')) s.remove_prefix(1);
  if (s.ends_with('.')) s.remove_suffix(1);
  return std::string(s);
}

// One question of a quiz, ready to ask.
struct Question {
  std::vector<std::string> text;
  std::vector<std::string> answers;
  std::vector<int> numbers;  // each answer's number
  int right = -1;            // the right answer's number
};

Question ParseQuestion(const std::vector<std::string>& lines) {
  Question q;
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string line = RightTrim(lines[k]);
    if (line.starts_with(kAnswerWord)) {
      Result<int> n = ReadScriptNumber(std::string_view(line).substr(kAnswerWord.size()));
      if (n.ok()) q.right = n.value;
      continue;
    }
    // At most four digits are taken, which keeps std::stoi within range; 12345. has a fifth digit
    // where the dot would have to be and so counts as text.
    size_t digits = 0;
    while (digits < line.size() && digits < 4 && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits > 0 && digits < line.size() && line[digits] == '.') {
      q.answers.push_back(line);
      q.numbers.push_back(std::stoi(line.substr(0, digits)));
      continue;
    }
    q.text.push_back(line);
  }
  return q;
}

}  // namespace

struct Player::Impl {
  enum class Wait { kNone, kPage, kChoice, kInput, kQuiz };
  enum class After { kMap, kStage, kEnding, kEndScreen, kGameOver, kFirstStage };

  GameFiles& files;
  StartOptions options;
  Game game;
  Problems problems;
  PlayState st;
  PlayView view;
  std::vector<SoundRequest> sounds;
  std::string music;  // what plays now ("" silence)
  PlayScreen screen = PlayScreen::kTitle;
  bool walk_through = false;
  std::vector<std::array<int16_t, kCells>> cell_index;  // per stage: index into Stage::cells, -1 none

  // The section running.
  struct Run {
    bool active = false;
    size_t record = 0;  // index of the next line
    int column = 0, row = 0;  // the section's cell
  } run;
  // A message file being shown (a ##문서, the start and ending messages).
  std::vector<std::string> message;
  size_t message_at = 0;
  bool message_active = false;
  // What comes when nothing runs any more.
  After after = After::kMap;
  // Set by the kGo command and used by Finish when `after` is kStage; a column and row of 0 select
  // the stage's start cell.
  int go_stage = 0, go_column = 0, go_row = 0;

  Wait wait = Wait::kNone;
  std::string speaker;
  std::vector<PageLine> page;
  bool page_more = false;
  bool over_title = false;  // pages of the start or ending message

  // A choice or a quiz.
  std::string question;
  std::vector<std::string> choices;
  // Runs parallel to `choices`. The number, not the position, is what a script sees.
  std::vector<int> choice_numbers;
  int selected = 0;
  bool across = false;
  int right_answer = -1;
  std::vector<std::string> quiz_text;
  // A typed answer.
  HanInputState input;
  std::string typed;
  std::string expected;
  bool wants_symbol = false;

  std::string notice;
  int notice_ms = 0;

  // Both per-stage arrays get their size before any stage is entered, because tile and text
  // lookups index them by stage number. A start stage above 0 skips the title and the start
  // message; if it cannot be entered, the screen is kNoGame.
  Impl(GameFiles& f, std::string_view config_name, StartOptions o) : files(f), options(o) {
    game = LoadGame(files, config_name, problems);
    walk_through = options.walk_through;
    st.random = options.seed;
    cell_index.resize(game.stages.size());
    for (size_t n = 0; n < game.stages.size(); ++n) IndexCells(n);
    st.changes.resize(game.stages.size());
    if (!Playable()) {
      screen = PlayScreen::kNoGame;
    } else if (options.stage > 0) {
      NewState();
      if (!EnterStage(options.stage, options.column, options.row)) {
        problems.push_back({ProblemKind::kGameStopped, "", 0, "", "stage " + std::to_string(options.stage) + " cannot be played"});
        screen = PlayScreen::kNoGame;
      }
    }
    Rebuild();
  }

  bool Playable() const {
    return std::any_of(game.stages.begin(), game.stages.end(), [](const Stage& s) { return s.loaded; });
  }

  // ---- problems ------------------------------------------------------------

  void Skip(std::string words) {
    // Needs a line already taken from the script: `run.record` has moved past it, so it doubles as
    // the line's 1-based record number. For the line at index 6 it is 7.
    const Stage& stage = game.stages[size_t(st.stage - 1)];
    Problem p{ProblemKind::kLineSkipped, stage.name + ".VEX", int(run.record), stage.lines[run.record - 1], std::move(words)};
    Note(std::move(p));
  }

  void Note(Problem p) {
    notice = ProblemText(p);
    notice_ms = kNoticeMs;
    problems.push_back(std::move(p));
  }

  // ---- the stage -----------------------------------------------------------

  const Stage& CurrentStage() const { return game.stages[size_t(st.stage - 1)]; }

  int TileAt(int column, int row) const {
    const StageChanges& ch = st.changes[size_t(st.stage - 1)];
    const size_t cell = size_t(CellOf(column, row));
    return ch.touched ? ch.tiles[cell] : CurrentStage().tiles[cell];
  }

  // The map's tiles are copied on the first change only. Until then `ch.tiles` is all zeros and
  // TileAt reads the stage's own array.
  void SetTile(int column, int row, int tile) {
    StageChanges& ch = st.changes[size_t(st.stage - 1)];
    if (!ch.touched) {
      ch.tiles = CurrentStage().tiles;
      ch.touched = true;
    }
    ch.tiles[size_t(CellOf(column, row))] = int16_t(tile);
  }

  const CellEntry* EntryAt(int column, int row) const {
    const size_t cell = size_t(CellOf(column, row));
    if (st.changes[size_t(st.stage - 1)].text_gone[cell]) return nullptr;
    const int k = cell_index[size_t(st.stage - 1)][cell];
    return k < 0 ? nullptr : &CurrentStage().cells[size_t(k)];
  }

  std::string_view TextAt(int column, int row) const {
    const CellEntry* e = EntryAt(column, row);
    return e ? std::string_view(e->text) : std::string_view();
  }

  void TakeText(int column, int row) {
    StageChanges& ch = st.changes[size_t(st.stage - 1)];
    ch.text_gone[size_t(CellOf(column, row))] = true;
    // `touched` also makes TileAt read `ch.tiles`, so the tiles must be copied even though only a
    // text went; otherwise the whole stage would read as tile 0.
    if (!ch.touched) {
      ch.tiles = CurrentStage().tiles;
      ch.touched = true;
    }
  }

  // A set number can still be out of range when the game has no tile sets; then no tile is solid.
  // kNone is static so that the returned reference stays valid.
  const SolidTiles& Solid() const {
    static const SolidTiles kNone{};
    const Stage& stage = CurrentStage();
    if (stage.tile_set < 1 || stage.tile_set > int(game.tile_sets.size())) return kNone;
    return game.tile_sets[size_t(stage.tile_set - 1)].solid;
  }

  bool Enterable(int column, int row) const {
    if (walk_through) return true;
    return CanEnter(TileAt(column, row), TextAt(column, row), Solid());
  }

  // The generator's state is carried over, so a second game goes on with the random sequence
  // instead of starting again from 0.
  void NewState() {
    const uint64_t random = st.random;
    st = PlayState{};
    st.random = random;
    st.changes.resize(game.stages.size());
  }

  // Refuses a bad number before touching `st`, so false leaves the player where it was. Earlier
  // changes to the stage are kept, since st.changes is not reset here.
  bool EnterStage(int n, int column, int row) {
    if (n < 1 || n > int(game.stages.size()) || !game.stages[size_t(n - 1)].loaded) return false;
    st.stage = n;
    const Stage& stage = CurrentStage();
    if (InMap(column, row)) {
      st.column = column;
      st.row = row;
    } else {
      st.column = stage.start_column;
      st.row = stage.start_row;
    }
    st.facing = Facing::kDown;
    PlayMusic(stage.music);
    screen = PlayScreen::kMap;
    return true;
  }

  // A number outside the list, 0 included, means silence. If the same file is already playing
  // nothing is sent, so a tune runs on unbroken between stages that share it.
  void PlayMusic(int number) {
    const auto& list = game.config.lists[kMusicList];
    std::string want;
    if (number >= 1 && number <= int(list.size())) want = list[size_t(number - 1)] + ".AMF";
    if (want == music) return;
    music = want;
    sounds.push_back(want.empty() ? SoundRequest{SoundRequest::Kind::kStopMusic, ""}
                                  : SoundRequest{SoundRequest::Kind::kMusic, want});
  }

  void NewGame() {
    NewState();
    over_title = true;
    speaker.clear();
    page.clear();
    // Set before Continue because, without a start message, Continue finds nothing to run and goes
    // straight to Finish, which enters the first stage.
    after = After::kFirstStage;
    if (!game.start_message.empty()) StartMessage(game.start_message);
    Continue();
  }

  void StartMessage(const std::vector<std::string>& lines) {
    message = lines;
    message_at = 0;
    message_active = true;
  }

  // ---- walking -------------------------------------------------------------

  void Walk(Facing f) {
    // The hero turns even when the step is blocked, which is how Act can be aimed at a solid cell.
    st.facing = f;
    const Delta d = DeltaOf(f);
    const int column = st.column + d.dc, row = st.row + d.dr;
    if (!InMap(column, row)) return;
    Enter(column, row, f, 0);
  }

  void MoveHero(int column, int row) {
    st.column = column;
    st.row = row;
    ++st.steps;
  }

  // Decides by the cell's text in a fixed order. A section runs even if its cell is solid, so
  // walking against it starts the script while the hero stays put. A kDelete cell opens whatever
  // its tile is. The other words need an enterable cell, and take effect after the hero has
  // stepped on it.
  void Enter(int column, int row, Facing f, int depth) {
    const std::string text(TextAt(column, row));
    const CellWord word = CellWordOf(text);
    if (word == CellWord::kSection) {
      if (Enterable(column, row)) MoveHero(column, row);
      RunCell(column, row);
      return;
    }
    if (word == CellWord::kDelete) {
      SetTile(column, row, 1);
      TakeText(column, row);
      MoveHero(column, row);
      return;
    }
    if (!Enterable(column, row)) return;
    MoveHero(column, row);
    switch (word) {
      case CellWord::kCoin:
        st.vars.coins = std::min(st.vars.coins + 1, 32767);
        SetTile(column, row, 1);
        TakeText(column, row);
        break;
      case CellWord::kWarp: {
        const WarpTarget to = WarpTargetOf(text);
        if (to.valid) {
          // Goes straight to the target without Enter, so a text on the target cell does not act
          // and no extra step is counted.
          st.column = to.column;
          st.row = to.row;
        }
        break;
      }
      // Pushes the hero on in the same direction through Enter, so the next cell's own text acts
      // as well. `depth` ends a long chain at kMoveLimit pushes.
      case CellWord::kMove: {
        const Delta d = DeltaOf(f);
        const int c = column + d.dc, r = row + d.dr;
        if (depth < kMoveLimit && InMap(c, r)) Enter(c, r, f, depth + 1);
        break;
      }
      case CellWord::kAuto: {
        const Section* s = CurrentStage().FindSection(AutoSectionOf(text));
        if (s) StartRun(*s, column, row);
        break;
      }
      default: break;
    }
  }

  void Act() {
    const Delta d = DeltaOf(st.facing);
    const int column = st.column + d.dc, row = st.row + d.dr;
    if (!InMap(column, row)) return;
    if (CellWordOf(TextAt(column, row)) == CellWord::kSection) RunCell(column, row);
  }

  // Finds the section by its record number in the index, not by name, so of two labels with the
  // same name the one the cell points to runs. Record 1 is lines[0].
  void RunCell(int column, int row) {
    const CellEntry* e = EntryAt(column, row);
    if (!e || e->section < 1) return;
    const Stage& stage = CurrentStage();
    const size_t first = size_t(e->section - 1);
    if (first >= stage.lines.size()) return;
    StartRun({LabelName(stage.lines[first]), int(first)}, column, row);
  }

  void StartRun(const Section& s, int column, int row) {
    // The + 1 steps over the label line; RunLine would take it for the next section and end the
    // run at once. The cell is kept for commands that act on their own cell.
    run = {true, size_t(s.first) + 1, column, row};
    speaker.clear();
    page.clear();
    over_title = false;
    after = After::kMap;
    NoteSection(s.name);
    Continue();
  }

  void NoteSection(const std::string& name) {
    const std::string entry = CurrentStage().name + ":" + name;
    if (std::find(st.sections_run.begin(), st.sections_run.end(), entry) == st.sections_run.end())
      st.sections_run.push_back(entry);
  }

  // ---- the pages -----------------------------------------------------------

  void ShowPage(bool more) {
    wait = Wait::kPage;
    page_more = more;
    screen = PlayScreen::kPages;
  }

  // Adds a line to the page; true when the page must be shown now.
  bool AddLine(std::string text, LineStyle style) {
    page.push_back({std::move(text), style});
    if (int(page.size()) >= kPageLines) {
      ShowPage(true);
      return true;
    }
    return false;
  }

  bool PageBreak() {
    // With no lines there is nothing to turn, so several blank script lines in a row make no blank
    // pages.
    if (page.empty()) return false;
    ShowPage(true);
    return true;
  }

  // Runs lines until something waits for the player, or nothing is left.
  void Continue() {
    // The order of the checks matters: a message opened by a script line is shown in full before
    // the script goes on, and leftover lines get a last page before Finish moves anywhere.
    for (int guard = 0; guard < kRunLimit; ++guard) {
      if (wait != Wait::kNone) return;
      if (message_active) {
        if (message_at < message.size()) {
          const std::string line = RightTrim(message[message_at++]);
          if (line.empty() ? PageBreak() : AddLine(line, LineStyle::kText)) return;
          continue;
        }
        message_active = false;
        if (PageBreak()) return;  // its last page is turned before anything goes on
        continue;
      }
      if (run.active) {
        const Stage& stage = CurrentStage();
        if (run.record >= stage.lines.size()) {
          run.active = false;
          continue;
        }
        // The record advances before the line runs, so that a jump can overwrite it and Quiz can
        // step back to itself.
        RunLine(stage.lines[run.record++]);
        continue;
      }
      if (!page.empty()) {
        ShowPage(false);
        return;
      }
      Finish();
      return;
    }
    // A script that runs on forever (sections naming each other with
    // ##자동): stop it here.
    if (run.active) Skip("the script runs on without end; stopped");
    run.active = false;
    message_active = false;
    Finish();
  }

  void Finish() {
    speaker.clear();
    switch (after) {
      case After::kMap: screen = PlayScreen::kMap; break;
      case After::kFirstStage: {
        over_title = false;
        for (int n = 1; n <= int(game.stages.size()); ++n)
          if (EnterStage(n, 0, 0)) return;
        screen = PlayScreen::kNoGame;
        break;
      }
      case After::kStage:
        after = After::kMap;
        if (!EnterStage(go_stage, go_column, go_row)) screen = PlayScreen::kMap;
        break;
      case After::kEnding:
        over_title = true;
        // Moves on before the message starts, because the next Finish must reach the end screen;
        // left at kEnding it would show the ending message again and again.
        after = After::kEndScreen;
        if (!game.ending_message.empty()) {
          StartMessage(game.ending_message);
          Continue();
        } else {
          Finish();
        }
        break;
      case After::kEndScreen: screen = PlayScreen::kEnding; break;
      case After::kGameOver: screen = PlayScreen::kGameOver; break;
    }
  }

  // Only marks where to go. Continue still shows the lines already on the page, so the text before
  // the command is read first.
  void EndRun(After then) {
    run.active = false;
    after = then;
  }

  // ---- the lines -----------------------------------------------------------

  void RunLine(const std::string& stored) {
    // A marker does nothing when reached in passing, and the label of the next section ends this
    // one. Titles and speakers lose one byte at each end: the speaker line -A- gives A.
    const std::string line = RightTrim(stored);
    switch (LineKindOf(line)) {
      case LineKind::kEmpty: PageBreak(); return;
      case LineKind::kText: AddLine(line, LineStyle::kText); return;
      case LineKind::kTitle: AddLine(line.substr(1, line.size() - 2), LineStyle::kTitle); return;
      case LineKind::kSpeaker:
        PageBreak();
        speaker = line.substr(1, line.size() - 2);
        return;
      case LineKind::kMarker: return;
      case LineKind::kLabel: run.active = false; return;
      case LineKind::kCommand: RunCommand(line); return;
    }
  }

  // Accepts the name with or without ##. The number form needs exactly one digit after 수-, so 수-3
  // is numbers[3] and 수-12 matches nothing.
  int* VariableNamed(std::string_view word) {
    if (word.starts_with("##")) word.remove_prefix(2);
    Variables& v = st.vars;
    if (word == "임시"_j) return &v.temp;
    if (word == "사용"_j) return &v.use;
    if (word == "동전"_j) return &v.coins;
    if (word == "체력"_j) return &v.strength;
    if (word == "최대"_j) return &v.maximum;
    const std::string_view number = "수-"_j;
    if (word.size() == number.size() + 1 && word.starts_with(number) && word.back() >= '0' && word.back() <= '9')
      return &v.numbers[size_t(word.back() - '0')];
    return nullptr;
  }

  void Arithmetic(Command c, const std::string& line) {
    Variables& v = st.vars;
    int* target = nullptr;
    switch (c) {
      case Command::kTemp: target = &v.temp; break;
      case Command::kUse: target = &v.use; break;
      case Command::kCoin: target = &v.coins; break;
      case Command::kStrength: target = &v.strength; break;
      case Command::kMaximum: target = &v.maximum; break;
      default: {
        const int n = NumberVariableOf(line);
        target = &v.numbers[size_t(n)];
        v.shown[size_t(n)] = true;
        break;
      }
    }
    if (!ApplyArithmetic(Operand(1, line), *target)) {
      Skip("the operand does not begin with + - * / or =");
      return;
    }
    HoldVariables();
  }

  // The maximum is raised to 0 before it serves as the upper bound, since std::clamp needs a bound
  // no lower than 0. Lowering the maximum lowers strength with it: 8 held under a new maximum of 5
  // becomes 5.
  void HoldVariables() {
    Variables& v = st.vars;
    v.coins = std::max(v.coins, 0);
    v.maximum = std::max(v.maximum, 0);
    v.strength = std::clamp(v.strength, 0, v.maximum);
  }

  int Number(int k, const std::string& line, int missing) {
    const std::string op = Operand(k, line);
    if (op.empty()) return missing;
    Result<int> n = ReadScriptNumber(op);
    return n.ok() ? n.value : missing;
  }

  bool Condition(const std::string& line) {
    const ConditionTest test = ConditionOf(line);
    switch (test.kind) {
      case ConditionTest::Kind::kItem:
        return std::find(st.items.begin(), st.items.end(), test.item) != st.items.end();
      case ConditionTest::Kind::kTempEquals: return st.vars.temp == test.number;
      case ConditionTest::Kind::kAtLeast: {
        const int* v = VariableNamed(test.variable);
        return v && *v >= test.number;
      }
    }
    return false;
  }

  // Resumes after the first marker found, with no count of nested conditions. Meeting a label or
  // the end of the script first ends the run, so a failed test never spills into the next section.
  void SkipToMarker() {
    const Stage& stage = CurrentStage();
    for (; run.record < stage.lines.size(); ++run.record) {
      const LineKind kind = LineKindOf(stage.lines[run.record]);
      if (kind == LineKind::kLabel) break;
      if (kind == LineKind::kMarker) {
        ++run.record;
        return;
      }
    }
    run.active = false;
  }

  // Operands 1 to 5 are the options and 0 is the question. An empty operand is left out but keeps
  // its number: with 1 and 3 filled, taking the second option sets temp to 3. With none at all
  // temp becomes 0 and the script goes straight on. The page is not cleared, so its lines stay in
  // the view beside the choice.
  void OfferChoices(const std::string& line, bool side_by_side) {
    choices.clear();
    choice_numbers.clear();
    for (int k = 1; k <= 5; ++k) {
      std::string op = Operand(k, line);
      if (op.empty()) continue;
      choices.push_back(std::move(op));
      choice_numbers.push_back(k);
    }
    if (choices.empty()) {
      st.vars.temp = 0;
      return;
    }
    question = Operand(0, line);
    selected = 0;
    across = side_by_side;
    wait = Wait::kChoice;
    screen = PlayScreen::kChoice;
  }

  void Document(const std::string& line) {
    const std::string name = UpperAscii(Operand(1, line)) + ".MSG";
    Result<std::vector<uint8_t>> bytes = Dos::IsValid83(name) ? files.Read(name) : Result<std::vector<uint8_t>>{{}, dos_error::kBadFileName};
    if (!bytes.ok() || bytes.value.empty()) {
      Skip(name + " is missing");
      return;
    }
    StartMessage(DecodeMessages(bytes.value));
    // Lines gathered before the command get their own page first; the document starts after it is
    // turned.
    PageBreak();
  }

  void Voice(const std::string& line) {
    const std::string name = UpperAscii(Operand(1, line)) + ".VOC";
    // The bytes are read only to learn that the voice exists; the request passes on just the name.
    Result<std::vector<uint8_t>> bytes = Dos::IsValid83(name) ? files.Read(name) : Result<std::vector<uint8_t>>{{}, dos_error::kBadFileName};
    if (!bytes.ok() || bytes.value.empty()) {
      Skip(name + " is missing");
      return;
    }
    sounds.push_back({SoundRequest::Kind::kVoice, name});
  }

  void Quiz(const std::string& line) {
    if (!page.empty()) {  // ask after the page so far is turned
      // Steps back onto this same line, which runs again with an empty page once the key has been
      // pressed.
      --run.record;
      ShowPage(true);
      return;
    }
    const std::string name = UpperAscii(Operand(4, line)) + ".DAT";
    Result<std::vector<uint8_t>> bytes = Dos::IsValid83(name) ? files.Read(name) : Result<std::vector<uint8_t>>{{}, dos_error::kBadFileName};
    if (!bytes.ok() || bytes.value.empty()) {
      Skip(name + " is missing");
      return;
    }
    QuizRead read = DecodeQuiz(bytes.value);
    const auto& questions = read.quiz.questions;
    if (questions.empty()) {
      Skip(name + " holds no question" + (read.ok() ? "" : std::string(": ") + std::string(QuizFaultWords(read.fault))));
      return;
    }
    int n = Number(2, line, 0);
    // No number, or one below 1, draws a question: with 5 of them the result is 1 to 5. The draw
    // advances st.random, so it is part of what a save keeps.
    if (n <= 0) n = 1 + int(NextRandom(st.random) % questions.size());
    if (n > int(questions.size())) {
      Skip(name + " has no question " + std::to_string(n));
      return;
    }
    Question q = ParseQuestion(questions[size_t(n - 1)]);
    // Take indexes the answers without a check, so a question with none must not be asked.
    if (q.answers.empty() || q.right < 0) {
      Skip(name + " question " + std::to_string(n) + (q.answers.empty() ? std::string(" has no answers") : std::string(" has no 정답 line"_j)));
      return;
    }
    AskQuestion(std::move(q));
  }

  void AskQuestion(Question q) {
    quiz_text = std::move(q.text);
    choices = std::move(q.answers);
    choice_numbers = std::move(q.numbers);
    right_answer = q.right;
    question.clear();
    selected = 0;
    across = false;
    wait = Wait::kQuiz;
    screen = PlayScreen::kQuiz;
  }

  void Input(const std::string& line) {
    question = Operand(0, line);
    expected = Operand(1, line);
    typed.clear();
    input = HanInputState{};
    input.korean_mode = true;
    wants_symbol = false;
    wait = Wait::kInput;
    screen = PlayScreen::kInput;
  }

  // Carries out one command. A problem skips that line alone and the run goes on; a command stops
  // the run by clearing run.active or pauses it by setting `wait`.
  void RunCommand(const std::string& line) {
    const Command c = CommandOf(line);
    Variables& v = st.vars;
    switch (c) {
      case Command::kNotCommand: Skip("not a command"); return;
      case Command::kTemp:
      case Command::kUse:
      case Command::kCoin:
      case Command::kNumber:
      case Command::kStrength:
      case Command::kMaximum: Arithmetic(c, line); return;
      case Command::kItem: {
        const std::string name = Operand(1, line);
        if (name.empty() || std::find(st.items.begin(), st.items.end(), name) != st.items.end()) return;
        if (int(st.items.size()) >= kMaxItems) {
          Skip("the hero holds " + std::to_string(kMaxItems) + " items already");
          return;
        }
        st.items.push_back(name);
        return;
      }
      case Command::kDelete: {
        const std::string name = Operand(1, line);
        // With a name it drops that item. Without one it clears the section's own cell, tile and
        // text, so the section cannot be started from there again.
        if (!name.empty()) {
          std::erase(st.items, name);
        } else if (InMap(run.column, run.row)) {
          SetTile(run.column, run.row, 1);
          TakeText(run.column, run.row);
        }
        return;
      }
      case Command::kCreate: {
        const int tile = Number(1, line, 0);
        const int column = Number(2, line, 0), row = Number(3, line, 0);
        const bool here = Operand(2, line).empty() || Operand(3, line).empty();
        const int c2 = here ? run.column : column, r2 = here ? run.row : row;
        if (tile >= 1 && tile <= kTileKinds && InMap(c2, r2)) SetTile(c2, r2, tile);
        return;
      }
      case Command::kExchange: {
        const int tile = Number(1, line, 0);
        if (tile < 1 || tile > kTileKinds) {
          Skip("the tile is not one of 1-21");
          return;
        }
        if (InMap(run.column, run.row)) SetTile(run.column, run.row, tile);
        return;
      }
      case Command::kRandom: {
        const int n = Number(1, line, 0);
        v.temp = n < 1 ? 0 : 1 + int(NextRandom(st.random) % uint64_t(n));
        return;
      }
      case Command::kBet: {
        const int n = Number(1, line, 0);
        // With 5 coins, a bet of 3 leaves 2 coins, a stake of 3 and temp 1; a bet of 6 changes
        // only temp, to 0. Stakes add up until they are refunded.
        if (n >= 1 && v.coins >= n) {
          v.coins -= n;
          v.stake = std::min(v.stake + n, 32767);
          v.temp = 1;
        } else {
          v.temp = 0;
        }
        return;
      }
      case Command::kRefund: {
        // The operand multiplies the stake: 2 coins, a stake of 3 and a factor of 2 give 8. A
        // missing factor is 1 and a negative one counts as 0. The product is formed as long long
        // so it cannot overflow before the cap.
        const int m = std::max(Number(1, line, 1), 0);
        v.coins = int(std::min<long long>(v.coins + (long long)v.stake * m, 32767));
        v.stake = 0;
        return;
      }
      case Command::kCondition:
        if (!Condition(line)) SkipToMarker();
        return;
      case Command::kWarp: {
        const int column = Number(1, line, 0), row = Number(2, line, 0);
        if (!InMap(column, row)) {
          Skip("the cell lies outside the map");
          return;
        }
        // Only the hero moves; run.column and run.row stay, so later commands still act on the
        // cell that started the section.
        st.column = column;
        st.row = row;
        return;
      }
      case Command::kGo: {
        const int n = Number(1, line, 0);
        if (n < 1 || n > int(game.stages.size())) {
          Skip("no stage " + std::to_string(n) + " in the config");
          return;
        }
        if (!game.stages[size_t(n - 1)].loaded) {
          Skip("stage " + std::to_string(n) + " (" + game.stages[size_t(n - 1)].name + ".MAP) did not load");
          return;
        }
        go_stage = n;
        go_column = Number(2, line, 0);
        go_row = Number(3, line, 0);
        EndRun(After::kStage);
        return;
      }
      case Command::kMenu: OfferChoices(line, false); return;
      case Command::kChoice: OfferChoices(line, true); return;
      case Command::kInput: Input(line); return;
      case Command::kVoice: Voice(line); return;
      case Command::kDocument: Document(line); return;
      case Command::kQuiz: Quiz(line); return;
      case Command::kGame:
        st.game_over = true;
        EndRun(After::kGameOver);
        return;
      case Command::kContest: {
        const int n = Number(1, line, 0);
        // Strictly greater: 6 against 5 wins and leaves 1, while 5 against 5 loses and costs
        // nothing. A negative operand would add strength, which HoldVariables caps.
        if (v.strength > n) {
          v.strength -= n;
          v.temp = 1;
        } else {
          v.temp = 0;
        }
        HoldVariables();
        return;
      }
      case Command::kAuto: {
        const Section* s = CurrentStage().FindSection(Operand(1, line));
        if (!s) {
          run.active = false;
          return;
        }
        // A jump, not a call: the lines after this command are not returned to. The page is kept,
        // so text flows on across the jump.
        run.record = size_t(s->first) + 1;
        NoteSection(s->name);
        return;
      }
      case Command::kPad: PageBreak(); return;
      case Command::kEnding:
        st.ending_reached = true;
        EndRun(After::kEnding);
        return;
      case Command::kEnd: run.active = false; return;
    }
  }

  // ---- keys ----------------------------------------------------------------

  void Key(const KeyEvent& event) {
    const std::string& k = event.key;
    if (wait == Wait::kInput) {
      TypeKey(event);
      Rebuild();
      return;
    }
    switch (screen) {
      case PlayScreen::kTitle:
        if (IsActKey(k)) NewGame();
        break;
      case PlayScreen::kMap:
        if (key::IsExt(k)) {
          switch (key::ScanOf(k)) {
            case key::kUp: Walk(Facing::kUp); break;
            case key::kDown: Walk(Facing::kDown); break;
            case key::kLeft: Walk(Facing::kLeft); break;
            case key::kRight: Walk(Facing::kRight); break;
            default: break;
          }
        } else if (IsActKey(k)) {
          Act();
        }
        break;
      case PlayScreen::kPages:
        if (IsActKey(k)) {
          page.clear();
          wait = Wait::kNone;
          Continue();
        }
        break;
      case PlayScreen::kChoice:
      case PlayScreen::kQuiz: ChoiceKey(k); break;
      case PlayScreen::kGameOver:
        if (IsActKey(k)) screen = PlayScreen::kTitle;
        break;
      default: break;
    }
    Rebuild();
  }

  void ChoiceKey(const std::string& k) {
    const int count = int(choices.size());
    if (key::IsExt(k)) {
      const uint8_t scan = key::ScanOf(k);
      const bool back = across ? scan == key::kLeft : scan == key::kUp;
      const bool on = across ? scan == key::kRight : scan == key::kDown;
      if (back) selected = std::max(selected - 1, 0);
      if (on) selected = std::min(selected + 1, count - 1);
      return;
    }
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '9') {
      // The digit names the option's number, not its place: with options 1 and 3 shown, 3 takes
      // the second. Numbers above 9 can be reached with the arrows only.
      const auto it = std::find(choice_numbers.begin(), choice_numbers.end(), k[0] - '0');
      if (it == choice_numbers.end()) return;
      selected = int(it - choice_numbers.begin());
      Take();
      return;
    }
    if (IsActKey(k)) Take();
  }

  void Take() {
    const int number = choice_numbers[size_t(selected)];
    // `wait` tells a quiz from a menu and so must be read before it is reset. A quiz gives 1 or 0,
    // a menu the option's number.
    st.vars.temp = wait == Wait::kQuiz ? (number == right_answer ? 1 : 0) : number;
    choices.clear();
    choice_numbers.clear();
    quiz_text.clear();
    question.clear();
    page.clear();
    wait = Wait::kNone;
    Continue();
  }

  void TypeKey(const KeyEvent& event) {
    PollOutcome out;
    if (wants_symbol) {
      wants_symbol = false;
      out = FinishSymbol(input, event.key);
    } else {
      out = PressKey(input, event);
    }
    if (!TypeResult(out)) return;
    // One key can leave more than one result. The loop stops once an answer is finished, because
    // the script has then moved on and may already be asking for another.
    while (HasPending(input))
      if (!TypeResult(TakePending(input))) return;
  }

  // false when the answer is finished.
  bool TypeResult(const PollOutcome& out) {
    if (out.wants_symbol_key) wants_symbol = true;
    if (out.result.empty()) return true;
    FieldChange change = ApplyResult(input, typed, out.result, kInputBytes);
    if (change.kind != FieldChange::Kind::Exit || change.exit_key != ExitKey::Enter) {
      if (change.kind == FieldChange::Kind::Exit && change.exit_key == ExitKey::Esc) typed.clear();
      return true;
    }
    const std::string answer = RightTrim(typed);
    std::string_view trimmed(answer);
    while (trimmed.starts_with(' ')) trimmed.remove_prefix(1);
    // Blanks around the answer do not count. Without an expected answer any text gives 1 and a
    // blank one 0.
    st.vars.temp = expected.empty() ? (trimmed.empty() ? 0 : 1) : (trimmed == expected ? 1 : 0);
    typed.clear();
    question.clear();
    page.clear();
    wait = Wait::kNone;
    Continue();
    return false;
  }

  void Tick(int ms) {
    if (ms <= 0) return;
    if (screen == PlayScreen::kMap || wait != Wait::kNone) st.ticks_ms += ms;
    if (notice_ms > 0) {
      notice_ms -= ms;
      if (notice_ms <= 0) notice.clear();
      Rebuild();
    }
  }

  // ---- the view ------------------------------------------------------------

  void Rebuild() {
    PlayView& v = view;
    // Starting from an empty view keeps anything from the last screen from staying behind. The
    // sheets, tiles and stage title are pointers and views into `game` and `st`, so a change there
    // calls for another Rebuild.
    v = PlayView{};
    v.screen = screen;
    v.title = game.config.title;
    v.subtitle = game.config.subtitle;
    v.author = game.config.author;
    v.hero_sheet = game.hero_sheet ? &*game.hero_sheet : nullptr;
    v.board_sheet = game.board_sheet ? &*game.board_sheet : nullptr;
    v.notice = notice;
    switch (screen) {
      case PlayScreen::kTitle: v.prompt = kTitlePrompt; break;
      case PlayScreen::kEnding: v.prompt = kEndPrompt; break;
      case PlayScreen::kGameOver: v.prompt = kLostPrompt; break;
      case PlayScreen::kNoGame:
        v.problem = problems.empty() ? std::string("nothing to play") : ProblemText(problems.front());
        break;
      default: break;
    }
    const bool on_map = st.stage > 0 && !over_title &&
                        (screen == PlayScreen::kMap || screen == PlayScreen::kPages ||
                         screen == PlayScreen::kChoice || screen == PlayScreen::kInput || screen == PlayScreen::kQuiz);
    if (on_map) MapView(v);
    v.coins = st.vars.coins;
    v.strength = st.vars.strength;
    v.maximum = st.vars.maximum;
    v.items = st.items;
    for (int k = 0; k < kNumberVariables; ++k)
      if (st.vars.shown[size_t(k)]) v.numbers.push_back({k, st.vars.numbers[size_t(k)]});
    v.speaker = speaker;
    v.page = page;
    v.more = page_more && screen == PlayScreen::kPages;
    if (screen == PlayScreen::kQuiz)
      for (const std::string& line : quiz_text) v.page.push_back({line, LineStyle::kText});
    v.question = question;
    v.choices = choices;
    v.selected = selected;
    v.across = across;
    if (screen == PlayScreen::kInput) {
      v.input = typed;
      v.pending = input.composing.Empty() ? std::string() : SyllableText(input.composing);
      v.korean = input.korean_mode;
    }
  }

  void MapView(PlayView& v) const {
    const Stage& stage = CurrentStage();
    v.map_shown = true;
    v.stage = st.stage;
    v.stage_title = stage.title;
    const StageChanges& ch = st.changes[size_t(st.stage - 1)];
    v.tiles = ch.touched ? &ch.tiles : &stage.tiles;
    if (stage.tile_set >= 1 && stage.tile_set <= int(game.tile_sets.size())) {
      const TileSet& set = game.tile_sets[size_t(stage.tile_set - 1)];
      v.tile_sheet = set.sheet ? &*set.sheet : nullptr;
    }
    v.background = stage.background;
    // Centres the window on the hero and holds it inside the map: column 20 puts column 8 at the
    // left edge, column 5 would give -7 and becomes 1.
    v.top_column = std::clamp(st.column - kViewColumns / 2, 1, kMapColumns - kViewColumns + 1);
    v.top_row = std::clamp(st.row - kViewRows / 2, 1, kMapRows - kViewRows + 1);
    v.hero_column = st.column;
    v.hero_row = st.row;
    v.facing = st.facing;
  }

  // If two entries name the same cell the first in file order is used. Must run again whenever the
  // stage's cells change, or the numbers point at the wrong entries.
  void IndexCells(size_t n) {
    std::array<int16_t, kCells>& index = cell_index[n];
    index.fill(-1);
    const Stage& stage = game.stages[n];
    for (size_t k = 0; k < stage.cells.size(); ++k) {
      int16_t& at = index[size_t(CellOf(stage.cells[k].column, stage.cells[k].row))];
      if (at < 0) at = int16_t(k);
    }
  }

  bool ReloadStage(int n) {
    if (n < 1 || n > int(game.stages.size())) return false;
    Stage stage = LoadStage(files, game.stages[size_t(n - 1)].name, problems);
    const int sets = int(game.tile_sets.size());
    stage.tile_set = std::clamp(stage.tile_set, 1, std::max(sets, 1));
    game.stages[size_t(n - 1)] = std::move(stage);
    st.changes[size_t(n - 1)] = StageChanges{};
    IndexCells(size_t(n - 1));
    if (st.stage == n) {
      // The running section holds a line number of the old script, so it cannot go on.
      run = {};
      message_active = false;
      wait = Wait::kNone;
      page.clear();
      speaker.clear();
      if (!CurrentStage().loaded) {
        screen = PlayScreen::kNoGame;
      } else {
        // Enterable reads the changes and the cell index, so both had to be renewed above. A hero
        // who now stands on a blocked cell goes to the start cell.
        if (!Enterable(st.column, st.row)) {
          st.column = CurrentStage().start_column;
          st.row = CurrentStage().start_row;
        }
        if (screen != PlayScreen::kEnding && screen != PlayScreen::kGameOver) screen = PlayScreen::kMap;
        PlayMusic(CurrentStage().music);
      }
    }
    Rebuild();
    return true;
  }

  // A running section, a message or an open page is not part of PlayState, so saving waits until
  // the map is all there is.
  bool CanSave() const { return screen == PlayScreen::kMap && wait == Wait::kNone && st.stage > 0; }

  bool Restore(const std::vector<uint8_t>& bytes) {
    // Decodes into a separate state and replaces `st` only when it fits, so a refused save leaves
    // the current game running.
    std::optional<PlayState> loaded = DecodeSave(bytes, game.stages.size());
    if (!loaded || !game.stages[size_t(loaded->stage - 1)].loaded) return false;
    st = std::move(*loaded);
    run = {};
    message_active = false;
    wait = Wait::kNone;
    page.clear();
    speaker.clear();
    over_title = false;
    after = After::kMap;
    PlayMusic(CurrentStage().music);
    screen = st.ending_reached ? PlayScreen::kEnding : st.game_over ? PlayScreen::kGameOver : PlayScreen::kMap;
    Rebuild();
    return true;
  }
};

Player::Player(GameFiles& files, std::string_view config_name, StartOptions options)
    : impl_(std::make_unique<Impl>(files, config_name, options)) {}
Player::~Player() = default;

void Player::Key(const KeyEvent& key) { impl_->Key(key); }
void Player::Tick(int ms) { impl_->Tick(ms); }
const PlayView& Player::View() const { return impl_->view; }
const PlayState& Player::State() const { return impl_->st; }
const Game& Player::Loaded() const { return impl_->game; }
// Hands over the queue and leaves it empty, so each request is delivered once.
std::vector<SoundRequest> Player::TakeSounds() { return std::exchange(impl_->sounds, {}); }
const Problems& Player::AllProblems() const { return impl_->problems; }
bool Player::CanSave() const { return impl_->CanSave(); }
std::vector<uint8_t> Player::Save() const { return EncodeSave(impl_->st); }
bool Player::Restore(const std::vector<uint8_t>& bytes) { return impl_->Restore(bytes); }
bool Player::ReloadStage(int n) { return impl_->ReloadStage(n); }
void Player::SetWalkThrough(bool on) { impl_->walk_through = on; }
bool Player::WalkThrough() const { return impl_->walk_through; }
std::string Player::SummaryJson() const {
  return StateSummaryJson(impl_->game, impl_->st, impl_->screen, impl_->problems);
}

}  // namespace vex::player
