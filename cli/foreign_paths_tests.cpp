// Every path of vex that writes or reads another program's file, against a
// game folder someone else prepared: links and FIFOs planted at every
// temporary name a write will try, a link at the target itself, a full
// disk, hostile Tiled maps and files that fail on reading. Nothing outside
// the folder is touched, nothing inside is lost, and each refusal is said
// in words. vex runs in this process here, so that its process number and
// its temporaries' numbers are the ones planted.

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <new>
#include <stdexcept>

#include "cli/cli_state.h"
#include "cli/cli_test_support.h"
#include "cli/commands.h"
#include "cli/run_cli.h"
#include "platform/base/files_internal.h"

namespace vex::cli::testing {
namespace {

FileFaults FullDiskAt(int write) {
  FileFaults faults;
  faults.fail_write_at = write;
  return faults;
}

struct InProcess {
  int exit = -1;
  std::string out;
};

class ForeignPaths : public DemoFolder {
 protected:
  void SetUp() override {
    DemoFolder::SetUp();
    outside_ = dir_.string() + ".outside";
    fs::create_directories(outside_);
    Write(outside_ / "notes.txt", kNotes);
    // A palette of the folder, for the palette paths.
    std::string pal(96, '\0');
    for (int k = 0; k < 48; ++k) pal[size_t(2 * k)] = char(k * 4 / 3 % 64);
    Write(dir_ / "MINE.PAL", pal);
  }
  void TearDown() override { fs::remove_all(outside_); }

  InProcess Run(const std::vector<std::string>& args, FileFaults faults = {}) {
    std::vector<std::string> all = {"-C", dir_.string()};
    all.insert(all.end(), args.begin(), args.end());
    ::testing::internal::CaptureStdout();
    InProcess r;
    r.exit = RunCli(all, faults);
    r.out = ::testing::internal::GetCapturedStdout();
    return r;
  }

  // Links to the outside file, or FIFOs, at the names the next writes of
  // this process take for `targets` first.
  std::vector<fs::path> PlantAtTemporaries(const std::vector<std::string>& targets, bool fifo) {
    std::vector<fs::path> planted;
    const unsigned next = files_detail::NextSerial() + 1;
    for (const std::string& target : targets)
      for (unsigned n = next; n < next + kAhead; ++n) {
        fs::path at = dir_ / files_detail::TempName(target, int(::getpid()), n);
        if (fifo)
          EXPECT_EQ(::mkfifo(at.c_str(), 0644), 0) << at;
        else
          fs::create_symlink(outside_ / "notes.txt", at);
        planted.push_back(at);
      }
    return planted;
  }

  void ExpectOutsideUntouched(const std::string& context) {
    EXPECT_EQ(Read(outside_ / "notes.txt"), kNotes) << context;
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(outside_)) entries += e.path().filename() != "notes.txt" ? 1 : 0;
    EXPECT_EQ(entries, 0u) << context;
  }

  static constexpr unsigned kAhead = 12;
  static constexpr const char* kNotes = "my own notes\n";
  fs::path outside_;
};

struct WritingPath {
  std::vector<std::string> args;
  std::vector<std::string> writes;  // the files it writes, as named in the folder
};

// Every command of vex that writes another program's file, and what each
// writes; and the converter's jobs.
const std::vector<WritingPath>& EveryWritingPath() {
  static const std::vector<WritingPath> paths = {
      {{"export", "FIELD.ICN"}, {"FIELD.PNG"}},
      {{"export", "STAGE1.MAP", "-o", "map.png"}, {"map.png"}},
      {{"export", "STAGE1.MAP", "-o", "s1.tmx"}, {"FIELD.PNG", "HERO.PNG", "s1.tmx"}},
      {{"export", "STAGE2.MAP", "-o", "s2.tmj"}, {"CASTLE.PNG", "HERO.PNG", "s2.tmj"}},
      {{"export", "MINE.PAL", "-o", "mine.gpl"}, {"mine.gpl"}},
      {{"export", "MINE.PAL", "-o", "jasc.pal"}, {"jasc.pal"}},
      {{"text", "--to-utf8", "STAGE1.TXT", "-o", "u8.txt"}, {"u8.txt"}},
      {{"text", "--to-johab", "u8.txt", "-o", "BACK.TXT"}, {"BACK.TXT"}},
      {{"import", "FIELD.PNG", "COPY.ICN"}, {"COPY.ICN"}},
      {{"import", "s1.tmx", "COPY.MAP"}, {"COPY.MAP", "COPY.POS"}},
      {{"import", "mine.gpl", "COPY.PAL"}, {"COPY.PAL"}},
      // The converter's jobs write the folder's own files the same way.
      {{"compile", "STAGE1"}, {"STAGE1.INX", "STAGE1.VEX"}},
      {{"message", "START"}, {"START.MSG"}},
      {{"quiz", "QUIZ"}, {"QUIZ.DAT"}},
  };
  return paths;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += a + " ";
  return out;
}

bool IsFifo(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::fifo;
}

TEST_F(ForeignPaths, EveryWriteSkipsWhatIsPlantedAtItsTemporariesAndReplacesALinkedTarget) {
  for (bool fifo : {false, true}) {
    for (const WritingPath& path : EveryWritingPath()) {
      const std::string context = Joined(path.args) + (fifo ? "(FIFOs planted)" : "(links planted)");
      // The target of the first write a link to the outside file, too.
      if (!fifo && !path.writes.empty()) {
        fs::remove(dir_ / path.writes[0]);
        fs::create_symlink(outside_ / "notes.txt", dir_ / path.writes[0]);
      }
      std::vector<fs::path> planted = PlantAtTemporaries(path.writes, fifo);
      InProcess r = Run(path.args);
      EXPECT_EQ(r.exit, 0) << context << "\n" << r.out;
      ExpectOutsideUntouched(context);
      for (const std::string& w : path.writes)
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / w))) << context << ": " << w;
      for (const fs::path& p : planted) {
        EXPECT_TRUE(fifo ? IsFifo(p) : fs::is_symlink(fs::symlink_status(p))) << context << ": " << p;
        fs::remove(p);
      }
    }
  }
  // What the paths wrote under the plants is what they write without them.
  EXPECT_EQ(Read(dir_ / "COPY.MAP"), Read(dir_ / "STAGE1.MAP"));
  EXPECT_EQ(Read(dir_ / "COPY.POS"), Read(dir_ / "STAGE1.POS"));
  EXPECT_EQ(Read(dir_ / "COPY.ICN"), Read(dir_ / "FIELD.ICN"));
  EXPECT_EQ(Read(dir_ / "BACK.TXT"), Read(dir_ / "STAGE1.TXT"));
}

// A FIFO or a folder where the file goes is named for what it is, and the
// export never waits on the FIFO.
TEST_F(ForeignPaths, WhatStandsWhereAFileGoesOrComesFromIsNamed) {
  ASSERT_EQ(::mkfifo((dir_ / "x.png").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir_ / "in.tmj").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir_ / "FIFO.MAP").c_str(), 0644), 0);
  fs::create_directory(dir_ / "dir.png");
  fs::create_directory(dir_ / "DIR.MAP");
  fs::create_symlink(outside_ / "notes.txt", dir_ / "linked.gpl");
  fs::create_directory_symlink(outside_, dir_ / "out");
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string said;
  };
  const Case cases[] = {
      {{"export", "FIELD.ICN", "-o", "x.png"}, 3, "x.png:1:1: error: could not be written: a named pipe (FIFO), not a file"},
      {{"export", "FIELD.ICN", "-o", "dir.png"}, 3, "dir.png:1:1: error: could not be written: a folder, not a file"},
      {{"export", "FIELD.ICN", "-o", "out/f.png"}, 3, "out/f.png:1:1: error: could not be written: a symbolic link"},
      {{"import", "in.tmj", "COPY.MAP"}, 3, "in.tmj:1:1: error: a named pipe (FIFO), not a file"},
      {{"import", "out/x.gpl", "COPY.PAL"}, 3, "out/x.gpl:1:1: error: a symbolic link that may lead outside"},
      {{"import", "linked.gpl", "COPY.PAL"}, 3, "linked.gpl:1:1: error: a symbolic link that may lead outside"},
      {{"show", "FIFO.MAP"}, 3, "FIFO.MAP:1:1: error: a named pipe (FIFO), not a file"},
      {{"show", "DIR.MAP"}, 3, "DIR.MAP:1:1: error: a folder, not a file"},
      {{"text", "--to-utf8", "/proc/self/mem"}, 3, "/proc/self/mem:1:1: error: could not be read: the device reported an input/output error"},
  };
  for (const Case& c : cases) {
    InProcess r = Run(c.args);
    EXPECT_EQ(r.exit, c.exit) << Joined(c.args) << "\n" << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << Joined(c.args) << "\n" << r.out;
  }
  EXPECT_TRUE(IsFifo(dir_ / "x.png"));
  EXPECT_FALSE(fs::exists(dir_ / "COPY.MAP") || fs::exists(dir_ / "COPY.PAL"));
  ExpectOutsideUntouched("named kinds");
}

// A full disk is said as such, and a Tiled export is all of its files or
// none: the pictures never stand without their map.
TEST_F(ForeignPaths, AFullDiskIsSaidAndLeavesNoPartOfAnExport) {
  ASSERT_EQ(Run({"export", "FIELD.ICN"}).exit, 0);
  const std::string picture = Read(dir_ / "FIELD.PNG");
  InProcess full = Run({"export", "CASTLE.ICN", "-o", "FIELD.PNG"}, FullDiskAt(1));
  EXPECT_EQ(full.exit, 3);
  EXPECT_NE(full.out.find("FIELD.PNG:1:1: error: could not be written: the disk is full"), std::string::npos) << full.out;
  EXPECT_EQ(Read(dir_ / "FIELD.PNG"), picture);
  fs::remove(dir_ / "FIELD.PNG");
  for (int at = 1; at <= 3; ++at) {
    InProcess r = Run({"export", "STAGE1.MAP", "-o", "s1.tmx"}, FullDiskAt(at));
    EXPECT_EQ(r.exit, 3) << at;
    EXPECT_NE(r.out.find("could not be written: the disk is full; none of the 3 files was written"),
              std::string::npos)
        << r.out;
    for (const char* f : {"FIELD.PNG", "HERO.PNG", "s1.tmx"}) EXPECT_FALSE(fs::exists(dir_ / f)) << at << f;
  }
  InProcess text = Run({"text", "--to-utf8", "STAGE1.TXT", "-o", "u8.txt"}, FullDiskAt(1));
  EXPECT_NE(text.out.find("u8.txt:1:1: error: could not be written: the disk is full"), std::string::npos) << text.out;
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
}

// Tiled maps with fields of the wrong JSON kind, numbers that would wrap or
// overflow, and line breaks in texts: each is a finding (exit 1), never an
// abort, and no map file is written.
TEST_F(ForeignPaths, HostileTiledMapsAreFindingsAndWriteNothing) {
  using nlohmann::json;
  ASSERT_EQ(Run({"export", "STAGE1.MAP", "-o", "s1.tmj"}).exit, 0);
  ASSERT_EQ(Run({"export", "STAGE1.MAP", "-o", "s1.tmx"}).exit, 0);
  const json good = json::parse(Read(dir_ / "s1.tmj"));
  const std::string tmx = Read(dir_ / "s1.tmx");
  struct Case {
    std::string pointer;  // into the exported map
    json value;
    std::string said;
  };
  const Case tmj_cases[] = {
      {"/width", "50", "the map's width is a text, not a whole number"},
      {"/height", nullptr, "the map's height is null"},
      {"/tilewidth", 16.5, "the map's tilewidth is 16.5, not a whole number"},
      {"/layers", json::object(), "the map's layers is an object, not an array"},
      {"/layers/0/type", 5, "a layer's type is a number, not a text"},
      {"/layers/0/data/0", 4294967297ull, "the layer holds 4294967297, which is no tile number"},
      {"/layers/0/data/0", -1, "the layer holds -1, which is no tile number"},
      {"/layers/0/data/0", 1.5, "the layer holds 1.5, which is no tile number"},
      {"/layers/0/encoding", 1, "the tile layer's encoding"},
      {"/tilesets/0/firstgid", "1", "a tileset's firstgid is a text"},
      {"/tilesets/0", 3, "the map's tilesets hold something other than tilesets"},
      {"/properties/1/value", 4294967301ull, "map property music is 4294967301, out of range"},
      {"/properties/1/value", "5", "map property music is not a whole number"},
      {"/properties/3/value", 7, "map property title is not a text"},
      {"/properties/3/value", "A\nB", "the title holds a line break (U+000A) at column 2"},
      {"/properties", "none", "the map's properties is a text, not an array"},
      {"/layers/1/objects/0/x", "0", "an object's x is a text, not a position on the map"},
      {"/layers/1/objects/0/x", 1e300, "an object's x is 1e+300, not a position on the map"},
      {"/layers/1/objects/1/y", -1e300, "an object's y is -1e+300"},
      {"/layers/1/objects/1/name", 3, "an object's name is a number, not a text"},
      {"/layers/1/objects/1/properties/0/value", "A\nB", "its text holds a line break (U+000A) at column 2"},
      {"/layers/1/objects/1/properties/0/value", "A\tB", "its text holds a tab (U+0009)"},
      {"/layers/1/objects/1/properties/0/value", 12, "is not a text"},
      {"/layers/1/objects", "x", "an object layer's objects is a text"},
      {"/layers/1/objects/0", 1, "an object layer holds something other than objects"},
  };
  const std::string map = Read(dir_ / "STAGE1.MAP");
  auto expect_refused = [&](const std::string& file, const std::string& said) {
    InProcess r = Run({"import", file, "COPY.MAP"});
    EXPECT_EQ(r.exit, 1) << said << "\n" << r.out;
    EXPECT_NE(r.out.find(file + ":1:1: error: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out;
    EXPECT_FALSE(fs::exists(dir_ / "COPY.MAP") || fs::exists(dir_ / "COPY.POS")) << said;
  };
  for (const Case& c : tmj_cases) {
    json bad = good;
    bad[json::json_pointer(c.pointer)] = c.value;
    Write(dir_ / "bad.tmj", bad.dump());
    expect_refused("bad.tmj", c.said);
  }
  // The same in the XML form: numbers read whole or not at all, texts one line.
  const std::pair<std::string, std::string> tmx_cases[][2] = {
      {{"tilewidth=\"16\"", "tilewidth=\"16.5\""}, {"", "the map's tilewidth is not a whole number (16.5); a stage is 36 x 50 cells of 16 x 16"}},
      {{"firstgid=\"1\"", "firstgid=\"4294967297\""}, {"", "a tileset's firstgid is not a tile number"}},
      {{"name=\"start\" type=\"start\" gid=\"22\" x=\"", "name=\"start\" type=\"start\" gid=\"22\" x=\"1e300"},
       {"", "object start lies at no position on the map"}},
      {{"<property name=\"text\" value=\"", "<property name=\"text\" value=\"A&#10;"},
       {"", "its text holds a line break (U+000A) at column 2"}},
      {{"<property name=\"title\" value=\"", "<property name=\"title\" value=\"&#9;"},
       {"", "the title holds a tab (U+0009) at column 1"}},
  };
  for (const auto& c : tmx_cases) {
    size_t at = tmx.find(c[0].first);
    ASSERT_NE(at, std::string::npos) << c[0].first;
    Write(dir_ / "bad.tmx", tmx.substr(0, at) + c[0].second + tmx.substr(at + c[0].first.size()));
    expect_refused("bad.tmx", c[1].second);
  }
  EXPECT_EQ(Read(dir_ / "STAGE1.MAP"), map);
}

// What a command throws (a library's exception no reader caught, memory
// run out) is a finding that says so and exit 1, never an abort.
TEST_F(ForeignPaths, WhatACommandThrowsIsSaidNotAnAbort) {
  Options options;
  options.command = "import";
  CliState s{options, Dos(dir_), Report(), Progress(false)};
  EXPECT_EQ(RunCatching(s, [](CliState&) -> int { throw std::runtime_error("type must be number"); }),
            kExitFindings);
  EXPECT_EQ(RunCatching(s, [](CliState&) -> int { throw std::bad_alloc(); }), kExitFindings);
  ASSERT_EQ(s.report.Findings().size(), 2u);
  EXPECT_EQ(s.report.Findings()[0].message,
            "vex import stopped on an unexpected error: type must be number; no file was left half written");
  EXPECT_NE(s.report.Findings()[1].message.find("out of memory"), std::string::npos);
  EXPECT_EQ(s.report.ExitCode(), kExitFindings);
}

}  // namespace
}  // namespace vex::cli::testing
