/*
 * Runs whole builds of a game directory in a game folder on the host's disk and checks the outcome
 * in the returned DiskBuild, in the sequence of copy events and in the files that then lie in
 * GAME1. The tests fill the folder through the Game fixture, whose callback gathers the events,
 * then call BuildGameDisk and compare. Sources and config have to be in place before that call,
 * since the build reads them as it goes. The last test builds in forked children and kills each at
 * a later step, so it needs a POSIX host.
 */
#include "converter/core/disk_builder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "converter/core/config_file.h"
#include "converter/core/game_launcher.h"
#include "converter/core/stage_compiler.h"
#include "converter/core/test_game_dir.h"
#include "hangul/text/johab.h"

namespace vex {
namespace {

using namespace testing_dir;
namespace fs = std::filesystem;

std::string S(std::string_view v) { return std::string(v); }

// The callback holds this fixture's own address, so a copied Game would log into the events of the
// one it was copied from. The events pile up over several builds: a test that counts those of a
// second build clears them first.
struct Game : GameDir {
  std::vector<CopyEvent> events;
  std::function<void(const CopyEvent&)> log = [this](const CopyEvent& e) { events.push_back(e); };

  // The base name is fixed here as GAME1, which is why the builds below ask for that name. Fields
  // the test leaves alone are written with GameConfig's defaults.
  void WriteConfig(const GameConfig& c) {
    std::vector<uint8_t> b = NewConfigBytes({});
    WriteConfigFields(b, c);
    Put(path / "GAME1.CFG", b);
  }
  // The contents carry the file's own name, so a copy that got another file's bytes shows up in a
  // comparison.
  void Files(std::initializer_list<const char*> names) {
    for (const char* n : names) Put(path / n, std::string("data of ") + n);
  }
  // Only the script has to be real, because the builder decodes its records to find more file
  // names. The INX and MAP files are copied without being read for names, so any text will do.
  void Stage(const char* name, const std::vector<std::string>& script) {
    Put(path / (std::string(name) + ".VEX"), EncodeVex(script));
    Put(path / (std::string(name) + ".INX"), "inx");
    Put(path / (std::string(name) + ".MAP"), "map");
  }
  // Takes the lower-cased name, as events store it, and gives the first match. The pointer goes
  // into the vector and is good only until events is added to or cleared.
  const CopyEvent* Event(std::string_view file) const {
    for (const auto& e : events)
      if (e.file == file) return &e;
    return nullptr;
  }
  // Each comparison adds 0 or 1; a count above 1 means that the file went through Copy more than
  // once.
  int Count(std::string_view file) const {
    int n = 0;
    for (const auto& e : events) n += e.file == file;
    return n;
  }
};

TEST(BuildGameDisk, FixedFilesAndTheConfigsFourNames) {
  Game g;
  GameConfig c;
  c.board_icon = "BOARD";
  c.hero_icon = "HERO";
  c.start_message = "START";
  // An empty fixed name is skipped before Copy, so no ".msg" event follows start.msg in the order
  // below. An empty name in a list behaves differently and is logged as not found.
  c.ending_message = "";
  g.WriteConfig(c);
  // Left out on purpose are VEX-PLAY.INI, VORUV.DAT, HAN5.FNT and START.MSG, the four names
  // expected in missing.
  g.Files({"VEX-PLAY.EXE", "VEX-PLAY.VML", "ENG.FNT", "HAN.FNT", "HAN1.FNT", "HAN2.FNT",
           "HAN3.FNT", "HAN4.FNT", "HAN6.FNT", "HAN7.FNT", "BOARD.ICN", "HERO.ICN"});
  DiskBuild b = BuildGameDisk(g.dos, "GAME1", g.log);
  ASSERT_EQ(b.file_error, 0);
  EXPECT_EQ(b.directory, "game1");
  std::vector<std::string> order;
  for (const auto& e : g.events) order.push_back(e.file);
  // Thirteen fixed files, then the config, then the three names that are set: 17 events, with
  // absent files logged in their place like the others.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "vex-play.exe", "vex-play.ini", "vex-play.vml", "voruv.dat", "eng.fnt",
                       "han.fnt", "han1.fnt", "han2.fnt", "han3.fnt", "han4.fnt", "han5.fnt",
                       "han6.fnt", "han7.fnt", "game1.cfg", "board.icn", "hero.icn", "start.msg"}));
  // A font absent from the game folder is looked for in the toolset's data folders next, so this
  // also counts on there being no han5.fnt there.
  EXPECT_EQ(g.Event("han5.fnt")->outcome, CopyOutcome::NotFound);
  EXPECT_EQ(g.Event("han5.fnt")->directory, "game1");
  EXPECT_EQ(g.Event("hero.icn")->outcome, CopyOutcome::Copied);
  // An absent player file is entered in both lists. Neither list sets file_error, so the build
  // still commits.
  EXPECT_EQ(b.missing_player_files, (std::vector<std::string>{"VEX-PLAY.INI", "VORUV.DAT"}));
  EXPECT_EQ(b.missing, (std::vector<std::string>{"VEX-PLAY.INI", "VORUV.DAT", "HAN5.FNT", "START.MSG"}));
  EXPECT_EQ(Get(g.path / "GAME1" / "HERO.ICN"), "data of HERO.ICN");
  EXPECT_EQ(Get(g.path / "GAME1" / "GAME1.CFG"), Get(g.path / "GAME1.CFG"));
  EXPECT_EQ(Get(g.path / "GAME1" / "GAME1.BAT"), "@vex-play GAME1\r\n");
  EXPECT_FALSE(fs::exists(g.path / "GAME1" / "HAN5.FNT"));
}

TEST(BuildGameDisk, WritesExecutableLaunchersBesideTheBatFile) {
  Game g;
  GameConfig c;
  c.title = "사라진 왕관"_j;
  g.WriteConfig(c);
  DiskBuild b = BuildGameDisk(g.dos, "GAME1", g.log);
  ASSERT_EQ(b.file_error, 0);
  // The launcher is named with a backslash on this host too, as it is a name to show and not a
  // host path.
  EXPECT_EQ(b.launcher, "GAME1\\GAME1.sh");
  const fs::path dir = g.path / "GAME1";
  EXPECT_EQ(GetBytes(dir / "GAME1.sh"), LauncherScript("GAME1"));
  // The entry holds an absolute path, so the expected bytes are made from the same normalized form
  // that the builder uses.
  EXPECT_EQ(GetBytes(dir / "GAME1.desktop"), *DesktopEntry("GAME1", c.title, fs::absolute(dir).lexically_normal()));
  for (const char* f : {"GAME1.sh", "GAME1.desktop"}) {
    const fs::perms p = fs::status(dir / f).permissions();
    EXPECT_NE(p & fs::perms::owner_exec, fs::perms::none) << f;
  }
  // Neither is a copy: the log is the copies' alone.
  EXPECT_EQ(g.Event("game1.sh"), nullptr);
  EXPECT_EQ(g.Event("game1.desktop"), nullptr);
}

TEST(BuildGameDisk, ALinkInTheLaunchersPlaceIsReplacedNotWrittenThrough) {
  Game g;
  g.WriteConfig({});
  // The directory has to be there first to hold the link. The build then finds it already made,
  // which it does not count as an error.
  fs::create_directories(g.path / "GAME1");
  Put(g.path / "outside.txt", "keep");
  fs::create_symlink(g.path / "outside.txt", g.path / "GAME1" / "GAME1.sh");
  DiskBuild b = BuildGameDisk(g.dos, "GAME1", g.log);
  EXPECT_EQ(b.file_error, 0);
  // The link itself is replaced; what it pointed to is left alone.
  EXPECT_EQ(Get(g.path / "outside.txt"), "keep");
  EXPECT_FALSE(fs::is_symlink(g.path / "GAME1" / "GAME1.sh"));
  EXPECT_EQ(GetBytes(g.path / "GAME1" / "GAME1.sh"), LauncherScript("GAME1"));
}

TEST(BuildGameDisk, EachTileSetsWalkTableGoesWithItsSheet) {
  Game g;
  GameConfig c;
  c.lists[kIconSheetList] = {"FIELD", "CASTLE"};
  g.WriteConfig(c);
  // FIELD has a walk table, CASTLE has none, and OTHER.WLK belongs to no listed sheet. The builder
  // asks for a table by sheet name and does not scan the folder, so OTHER.WLK must stay behind.
  g.Files({"FIELD.ICN", "CASTLE.ICN", "FIELD.WLK", "OTHER.WLK"});
  DiskBuild b = BuildGameDisk(g.dos, "GAME1", g.log);
  ASSERT_EQ(b.file_error, 0);
  std::vector<std::string> order;
  for (const auto& e : g.events)
    if (e.file.find(".icn") != std::string::npos || e.file.find(".wlk") != std::string::npos) order.push_back(e.file);
  // The table comes straight after its own sheet, before the next sheet in the list.
  EXPECT_EQ(order, (std::vector<std::string>{"field.icn", "field.wlk", "castle.icn"}));
  EXPECT_EQ(Get(g.path / "GAME1" / "FIELD.WLK"), "data of FIELD.WLK");
  // CASTLE has no walk table: nothing is missing for it.
  EXPECT_EQ(g.Count("castle.wlk"), 0);
  for (const std::string& m : b.missing) EXPECT_EQ(m.find(".WLK"), std::string::npos) << m;
  EXPECT_FALSE(fs::exists(g.path / "GAME1" / "OTHER.WLK"));
}

TEST(BuildGameDisk, ListsAndScriptNamedFilesOnceEach) {
  Game g;
  GameConfig c;
  c.lists[kStageMapList] = {"STAGE1", "STAGE2"};
  // The empty second name becomes ".ICN", which the builder logs as not found rather than refused.
  c.lists[kIconSheetList] = {"TILES", ""};
  c.lists[kMusicList] = {"SONG"};
  g.WriteConfig(c);
  // The names quiz1 and hi are lower case here while the files are upper case, so the lookup must
  // not depend on case. The copy has to carry the folder's spelling, QUIZ1.DAT.
  g.Stage("STAGE1", {S(":시작."_j), S("##문서 INTRO"_j), S("##문제 1, a, b, quiz1"_j), S("##음성 hi"_j)});
  g.Stage("STAGE2", {S("##문서 INTRO"_j)});
  g.Files({"TILES.ICN", "SONG.AMF", "INTRO.MSG", "QUIZ1.DAT", "HI.VOC"});
  DiskBuild b = BuildGameDisk(g.dos, "GAME1", g.log);
  ASSERT_EQ(b.file_error, 0);
  for (const char* f : {"tiles.icn", "song.amf", "stage1.inx", "stage1.vex", "stage1.map",
                        "stage2.map", "quiz1.dat", "hi.voc"})
    EXPECT_EQ(g.Count(f), 1) << f;
  // Both stages name INTRO. At the second one the file is already in the set being gathered, so it
  // is passed over without an event.
  EXPECT_EQ(g.Count("intro.msg"), 1);
  EXPECT_EQ(g.Event(".icn")->outcome, CopyOutcome::NotFound);  // an empty name in the list
  EXPECT_TRUE(b.refused.empty());
  EXPECT_EQ(g.Event("quiz1.dat")->outcome, CopyOutcome::Copied);
  EXPECT_EQ(Get(g.path / "GAME1" / "QUIZ1.DAT"), "data of QUIZ1.DAT");
  EXPECT_EQ(Get(g.path / "GAME1" / "INTRO.MSG"), "data of INTRO.MSG");

  // The same build again: no error, the same directory, and the script's
  // files are now found in the game directory and skipped.
  g.events.clear();
  // The set starts empty again, but INTRO.MSG now lies in GAME1 from the first build, and that
  // alone makes the script pass skip it. Files named by the config's lists have no such check and
  // are copied anew, hence the count of 1 for stage1.vex.
  DiskBuild again = BuildGameDisk(g.dos, "GAME1", g.log);
  EXPECT_EQ(again.file_error, 0);
  EXPECT_EQ(g.Count("intro.msg"), 0);
  EXPECT_EQ(g.Count("stage1.vex"), 1);
  EXPECT_EQ(Get(g.path / "GAME1" / "GAME1.BAT"), "@vex-play GAME1\r\n");
}

TEST(BuildGameDisk, NamesWithPathPartsAreRefused) {
  Game g;
  fs::create_directories(g.path / "SUB");
  // The file exists, so leaving it out can only come from its name and not from its absence.
  Put(g.path / "SUB" / "X.MSG", "x");
  GameConfig c;
  // With the extension this is "...ICN". It starts with a dot like an empty name, but the further
  // dots keep it out of that case and it is refused.
  c.board_icon = "..";
  c.lists[kStageMapList] = {"STAGE1"};
  g.WriteConfig(c);
  g.Stage("STAGE1", {S("##문서 ..\\..\\EVIL"_j), S("##문서 SUB\\X"_j), S("##음성 /etc/passwd"_j),
                     S("##문제 1, a, b, ../q"_j)});
  DiskBuild b = BuildGameDisk(g.dos, "GAME1", g.log);
  ASSERT_EQ(b.file_error, 0);
  // One from the board icon and four from the script. A refusal does not end the build, so all
  // five are reached.
  EXPECT_EQ(b.refused.size(), 5u);
  for (const auto& e : g.events) {
    if (e.file.find_first_of("/\\") != std::string::npos || e.file.starts_with("..")) {
      EXPECT_EQ(e.outcome, CopyOutcome::Refused) << e.file;
    }
  }
  EXPECT_FALSE(fs::exists(g.path / "GAME1" / "X.MSG"));
  EXPECT_FALSE(fs::exists(g.path.parent_path() / "EVIL.MSG"));
}

TEST(BuildGameDisk, MissingConfigIsAFileError) {
  Game g;
  // The config is read before the directory is made, so the build ends there with the read's own
  // error.
  EXPECT_EQ(BuildGameDisk(g.dos, "NONE", g.log).file_error, dos_error::kFileNotFound);
}


// The game directory is one set: a build killed at any step leaves the
// game directory of the build before, or of this one, whole; the next
// start of any program finishes it and removes what the build left.
TEST(BuildGameDisk, KilledAtEveryStepLeavesOneBuildWhole) {
  Game g;
  GameConfig c;
  c.hero_icon = "HERO";
  c.lists[kStageMapList] = {"STAGE1", "STAGE2"};
  g.WriteConfig(c);
  g.Files({"VEX-PLAY.EXE", "HERO.ICN"});
  // Each build's name is written into its stage files, so a directory that mixes files of two
  // builds equals neither snapshot.
  auto sources = [&](const std::string& build) {
    for (const char* stage : {"STAGE1", "STAGE2"})
      for (const char* ext : {".INX", ".MAP"}) Put(g.path / (std::string(stage) + ext), build + " " + stage + ext);
  };
  // Takes in whatever is in the directory, so a leftover temporary file shows up as an extra name
  // and breaks the comparison.
  auto game_dir = [&] {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(g.path / "GAME1")) out[e.path().filename().string()] = Get(e.path());
    return out;
  };
  sources("first");
  ASSERT_EQ(BuildGameDisk(g.dos, "GAME1", nullptr).file_error, 0);
  const auto first = game_dir();
  sources("second");
  int steps = 0;
  // A run without a kill counts the steps, which gives the loop below its range.
  g.dos.faults.at_set_step = [&] { ++steps; };
  ASSERT_EQ(BuildGameDisk(g.dos, "GAME1", nullptr).file_error, 0);
  g.dos.faults.at_set_step = nullptr;
  const auto second = game_dir();
  // Were the two builds alike, or the hook not called, the loop would pass without proving
  // anything.
  ASSERT_NE(first, second);
  ASSERT_GT(steps, 10);
  for (int kill = 1; kill <= steps; ++kill) {
    // Puts the first build back by hand, so that each kill meets the same starting state whatever
    // the last round left.
    fs::remove_all(g.path / "GAME1");
    fs::create_directory(g.path / "GAME1");
    for (const auto& [name, bytes] : first) Put(g.path / "GAME1" / name, bytes);
    // The child makes its own Dos and sets its own hook. SIGKILL runs no destructor, so nothing is
    // tidied up on the way out.
    pid_t child = ::fork();
    if (child == 0) {
      Dos dos(g.path);
      int seen = 0;
      dos.faults.at_set_step = [&] {
        if (++seen == kill) ::raise(SIGKILL);
      };
      (void)BuildGameDisk(dos, "GAME1", nullptr);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ended by itself was not killed at this step, and the round would test nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << kill;
    // A new Dos stands for the next program to start, which has to finish or undo the dead child's
    // work.
    Recovery r = Dos(g.path).RecoverInterrupted();
    EXPECT_TRUE(r.refused.empty()) << kill;
    const auto now = game_dir();  // no temporary, no journal: one build or the other
    // Either build is right, since the kill may come before or after the point where the new set
    // takes over.
    EXPECT_TRUE(now == first || now == second) << "killed at step " << kill;
  }
}

}  // namespace
}  // namespace vex
