/*
 * Checks the DOS file layer against a real folder of the host. Put and Get touch the host files
 * directly while dos_ works on the same folder, so what one side writes is judged by the other.
 * The table tests for names and record helpers need no folder; the fixture tests get a fresh one
 * from SetUp. Injected failures sit in dos_->faults and count write operations from the moment
 * they are set, so the order of calls inside a test is part of what it checks.
 */
#include "platform/base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vex {
namespace {
namespace fs = std::filesystem;

// Two iterators cannot be byte elements, so the braces pick the vector's range constructor. A bare
// literal arrives cut at its first zero byte; data holding zeros has to come another way.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// A fresh game directory per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  // The process number and the test name keep parallel runs apart, and removing the folder first
  // clears what a killed run with the same number left behind. The folder is made before the Dos
  // that works in it.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("vex_base_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    dos_ = std::make_unique<Dos>(dir_);
  }
  // Runs even after a failed ASSERT, which returns from the test body alone, so the folder does
  // not outlive a failing test.
  void TearDown() override { fs::remove_all(dir_); }

  // Goes around Dos: the name is stored exactly as spelled and no write is counted by the fault
  // switch. Binary mode keeps CR LF as given, and the temporary stream closes at the end of the
  // statement, so the content is on the host before the next call.
  void Put(const std::string& host_name, std::string_view content) {
    std::ofstream(dir_ / host_name, std::ios::binary) << content;
  }
  // A missing file reads as the empty string, just like an empty one; where presence matters, a
  // test has to ask fs::exists or HostNames.
  std::string Get(const std::string& host_name) {
    std::ifstream in(dir_ / host_name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Lists folders and dot files too, so comparing the whole set also catches a temporary left
  // behind or a second spelling of a name.
  std::set<std::string> HostNames(const fs::path& d) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out.insert(e.path().filename().string());
    return out;
  }
  // Keeps the order of the entries, so comparisons made through it check the sorting of Find as
  // well.
  std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
  }

  fs::path dir_;
  // GoogleTest builds a new fixture object for each test, so fault settings and write counts do
  // not carry over from one test to the next.
  std::unique_ptr<Dos> dos_;
};

TEST(Names83, Validity) {
  struct Case { const char* name; bool valid; };
  // The limits are tried on both sides: eight letters before the dot pass and nine fail, and a
  // four-letter extension fails. A dot needs something before and after it.
  const Case cases[] = {
      {"A", true},          {"GAME1.CFG", true},   {"swap11.$$$", true},   {"vex-icon.icn", true},
      {"ABCDEFGH.TXT", true}, {"ABCDEFGHI.TXT", false}, {"A.TEXT", false},  {"", false},
      {".", false},         {"..", false},         {".CFG", false},        {"A.", false},
      {"A B.TXT", false},   {"A.B.C", false},      {"A*.TXT", false},      {"A?", false},
      {"DIR\\A", false},    {"a/b", false},        {"C:A", false},         {"A+B", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Dos::IsValid83(c.name), c.valid) << c.name;
}

TEST(Names83, WildcardMatch) {
  struct Case { const char* pattern; const char* name; bool match; };
  // A question mark may stand for nothing at the end of a part, so A?.TXT takes A.TXT, but not in
  // the middle: in G?ME1 against GME1 it uses up the M, and the pattern's M then meets E. A star
  // stops at the dot, which is why * alone misses GAME1.MAP.
  const Case cases[] = {
      {"*", "GAME1", true},         {"*", "GAME1.MAP", false},    {"*.*", "GAME1", true},
      {"*.*", "GAME1.MAP", true},   {"*.map", "GAME1.MAP", true}, {"*.MAP", "game1.map", true},
      {"*.map", "GAME1.MAPX", false}, {"*.map", "GAME1.MA", false}, {"G?ME1.*", "GAME1.CFG", true},
      {"G?ME1.*", "GME1.CFG", false}, {"A?.TXT", "A.TXT", true},    {"A?.TXT", "ABC.TXT", false},
      {"*.$$$", "SWAP11.$$$", true}, {"*.$$$", "swap1.$$$", true}, {"SWAP*.$$$", "WORK.$$$", false},
      {"GAME1.CFG", "game1.cfg", true}, {"GAME1.CFG", "GAME2.CFG", false}, {"*.?", "A.B", true},
      {"*.?", "A.BC", false},       {"*.?", "A", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Dos::Match83(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(RecordHelpers, LittleEndianAndFields) {
  uint8_t b[8] = {};
  // In 16 bits -2 is 0xFFFE, stored low byte first; reading it back must extend the sign.
  PutI16(b, -2);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(GetI16(b), -2);
  PutI16(b, 0x1234);
  EXPECT_EQ(b[0], 0x34);
  EXPECT_EQ(b[1], 0x12);
  PutI32(b, -123456789);
  EXPECT_EQ(GetI32(b), -123456789);
  // Four different bytes, so any wrong order shows up in the comparison.
  PutI32(b, 0x01020304);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 4), (std::vector<uint8_t>{4, 3, 2, 1}));

  // Left uninitialised, so the four spaces after AB can only come from PutField. GetField returns
  // the padding too instead of trimming it.
  uint8_t f[6];
  PutField(f, 6, "AB");
  EXPECT_EQ(GetField(f, 6), "AB    ");
  PutField(f, 6, "ABCDEFGH");
  EXPECT_EQ(GetField(f, 6), "ABCDEF");
}

TEST(RecordHelpers, LineNumber) {
  EXPECT_EQ(LineNumber(5), " 5 ");
  EXPECT_EQ(LineNumber(0), " 0 ");
  // The minus sign takes the place of the leading space; the trailing one stays.
  EXPECT_EQ(LineNumber(-5), "-5 ");
  EXPECT_EQ(LineNumber(32767), " 32767 ");
}

TEST_F(FilesTest, ResolveFindsAnyCaseAndCreatesUpperCase) {
  Put("game1.cfg", "x");
  EXPECT_EQ(dos_->Resolve("GAME1.CFG"), dir_ / "game1.cfg");
  EXPECT_EQ(dos_->Resolve("Game1.Cfg"), dir_ / "game1.cfg");
  // Resolving a free name only works out its path. Nothing is created, as the listing at the end
  // shows by having no NEW.MAP.
  EXPECT_EQ(dos_->Resolve("new.map"), dir_ / "NEW.MAP");

  // A rewrite keeps the existing spelling instead of adding a second file.
  ASSERT_EQ(dos_->WriteAll("GAME1.CFG", Bytes("new")), 0);
  EXPECT_EQ(Get("game1.cfg"), "new");
  ASSERT_EQ(dos_->WriteAll("stage.map", Bytes("m")), 0);
  EXPECT_EQ(HostNames(dir_), (std::set<std::string>{"game1.cfg", "STAGE.MAP"}));
}

TEST_F(FilesTest, ResolveConfinesNamesToTheGameDirectory) {
  fs::create_directory(dir_ / "game1");
  Put("game1/a.txt", "x");
  EXPECT_EQ(dos_->Resolve("GAME1\\A.TXT"), dir_ / "game1" / "a.txt");
  EXPECT_EQ(dos_->Resolve("GAME1/A.TXT"), dir_ / "game1" / "a.txt");
  const char* refused[] = {"..", "..\\A.TXT", "../A.TXT", "/etc/passwd", "\\A.TXT", "A\\B\\C.TXT",
                           "GAME1\\..", "GAME1\\", "", "C:A.TXT", "LONGFILENAME.TXT"};
  for (const char* name : refused) {
    EXPECT_FALSE(dos_->Resolve(name)) << name;
    EXPECT_EQ(dos_->WriteAll(name, Bytes("x")), dos_error::kBadFileName) << name;
    EXPECT_EQ(dos_->ReadAll(name).error, dos_error::kBadFileName) << name;
  }
  // None of the refused writes left a file or made a folder on its way.
  EXPECT_EQ(HostNames(dir_), (std::set<std::string>{"game1"}));
}

TEST_F(FilesTest, ExistsCountsZeroLengthFilesAsMissingButKeepsThem) {
  Put("EMPTY.TXT", "");
  Put("ONE.TXT", "1");
  fs::create_directory(dir_ / "SUB");
  EXPECT_FALSE(dos_->Exists("empty.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "EMPTY.TXT"));
  // The same empty file is missing to Exists and present to IsFile, so callers have to choose the
  // question they mean.
  EXPECT_TRUE(dos_->IsFile("empty.txt"));
  EXPECT_FALSE(dos_->IsFile("SUB"));
  EXPECT_TRUE(dos_->Exists("one.txt"));
  EXPECT_FALSE(dos_->Exists("MISSING.TXT"));
  // Asking about a name must not create it.
  EXPECT_FALSE(fs::exists(dir_ / "MISSING.TXT"));
  EXPECT_FALSE(dos_->Exists("SUB"));
  EXPECT_FALSE(dos_->Exists("../x"));
}

TEST_F(FilesTest, LengthAndReadErrors) {
  Put("A.BIN", std::string(300, 'a'));
  EXPECT_EQ(dos_->Length("a.bin").value, 300);
  EXPECT_EQ(dos_->Length("B.BIN").error, dos_error::kFileNotFound);
  EXPECT_EQ(dos_->ReadAll("B.BIN").error, dos_error::kFileNotFound);
  // A missing folder is told apart from a missing file inside an existing one.
  EXPECT_EQ(dos_->ReadAll("NODIR\\B.BIN").error, dos_error::kPathNotFound);
  EXPECT_EQ(dos_->ReadAll("a.bin").value.size(), 300u);
}

TEST_F(FilesTest, WriteAllErrorsLeaveTheOldFile) {
  Put("GAME1.CFG", "old contents");
  // Counted from here: OTHER.TXT is write 1 and passes, the first GAME1.CFG is write 2 and fails,
  // the next one is write 3 and passes. The failed write counts too, so writes_seen ends at 3.
  dos_->faults.fail_write_at = 2;
  dos_->faults.write_error = dos_error::kDiskFull;
  EXPECT_EQ(dos_->WriteAll("OTHER.TXT", Bytes("first")), 0);
  EXPECT_EQ(dos_->WriteAll("GAME1.CFG", Bytes("new")), dos_error::kDiskFull);
  EXPECT_EQ(Get("GAME1.CFG"), "old contents");
  // Only the chosen write fails.
  EXPECT_EQ(dos_->WriteAll("GAME1.CFG", Bytes("new")), 0);
  EXPECT_EQ(Get("GAME1.CFG"), "new");
  EXPECT_EQ(dos_->faults.writes_seen, 3);
  // No temporary file is left behind.
  EXPECT_EQ(HostNames(dir_), (std::set<std::string>{"GAME1.CFG", "OTHER.TXT"}));
}

TEST_F(FilesTest, EveryWritePathGoesThroughTheFaultSwitch) {
  Put("KEEP.TXT", "keep\r\n");
  const std::string before = Get("KEEP.TXT");
  fs::create_directory(dir_ / "OUT");
  using Op = std::function<int(Dos&)>;
  const std::pair<const char*, Op> ops[] = {
      {"WriteAll", [](Dos& d) { return d.WriteAll("KEEP.TXT", Bytes("x")); }},
      {"WriteAll path", [&](Dos& d) { return d.WriteAll(dir_ / "KEEP.TXT", Bytes("x")); }},
      {"WriteLines", [](Dos& d) { return d.WriteLines("KEEP.TXT", {"x"}); }},
      {"AppendLines", [](Dos& d) { return d.AppendLines("KEEP.TXT", {"x"}); }},
      {"SaveImage", [](Dos& d) { uint8_t b[2] = {1, 2}; return d.SaveImage("KEEP.TXT", b, 2); }},
      {"Copy", [&](Dos& d) { return d.Copy("KEEP.TXT", dir_ / "OUT" / "KEEP.TXT"); }},
      {"RecordFile", [](Dos& d) {
         // KEEP.TXT exists, so Open has no empty file to create and the armed failure is left for
         // Close.
         RecordFile f;
         if (int e = f.Open(d, "KEEP.TXT", 2)) return e;
         f.Write(1, Bytes("zz"));
         return f.Close();
       }},
      {"ByteFile", [](Dos& d) {
         ByteFile f;
         if (int e = f.Open(d, "KEEP.TXT")) return e;
         f.Write("zz");
         return f.Close();
       }},
  };
  for (const auto& [what, op] : ops) {
    // One setting fails a single write, so the switch is armed again for each operation. The code
    // differs from the default kDiskFull, which shows that the chosen error is the one passed on.
    dos_->faults.fail_write_at = 1;
    dos_->faults.write_error = dos_error::kPermissionDenied;
    EXPECT_EQ(op(*dos_), dos_error::kPermissionDenied) << what;
    EXPECT_EQ(Get("KEEP.TXT"), before) << what;
    EXPECT_FALSE(fs::exists(dir_ / "OUT" / "KEEP.TXT")) << what;
  }
}

TEST_F(FilesTest, HostErrorsBecomeDosCodes) {
  fs::create_directory(dir_ / "SUB");
  EXPECT_EQ(dos_->WriteAll("SUB", Bytes("x")), dos_error::kIsDirectory);
  // A missing folder on a host path is reported, not created.
  EXPECT_EQ(dos_->WriteAll(dir_ / "NODIR" / "A.TXT", Bytes("x")), dos_error::kPathNotFound);
  EXPECT_EQ(dos_->ReadAll("SUB").error, dos_error::kIsDirectory);
  EXPECT_EQ(dos_->Length("SUB").error, dos_error::kIsDirectory);
  RecordFile record;
  EXPECT_EQ(record.Open(*dos_, "SUB", 4), dos_error::kIsDirectory);
  if (::geteuid() != 0) {  // root ignores permission bits
    Put("RO.TXT", "old");
    // The folder itself stays writable, and on POSIX a rename over a read-only file needs no more
    // than that. The refusal therefore has to come from a check of the target before the new file
    // is moved into place.
    fs::permissions(dir_ / "RO.TXT", fs::perms::owner_read);
    EXPECT_EQ(dos_->WriteAll("RO.TXT", Bytes("new")), dos_error::kPermissionDenied);
    EXPECT_EQ(Get("RO.TXT"), "old");
  }
}

TEST_F(FilesTest, UnreadableFault) {
  Put("GAME1.CFG", "data");
  dos_->faults.unreadable = {"game1.cfg"};
  EXPECT_EQ(dos_->ReadAll("GAME1.CFG").error, dos_error::kPermissionDenied);
  EXPECT_EQ(dos_->ReadLines("Game1.cfg").error, dos_error::kPermissionDenied);
  EXPECT_EQ(dos_->LoadImage("GAME1.CFG", 100).error, dos_error::kPermissionDenied);
  RecordFile r;
  EXPECT_EQ(r.Open(*dos_, "GAME1.CFG", 8), dos_error::kPermissionDenied);
  // The fault covers opening the file for its contents; its existence is still reported.
  EXPECT_TRUE(dos_->Exists("GAME1.CFG"));
  EXPECT_EQ(Get("GAME1.CFG"), "data");
}

TEST_F(FilesTest, ReadLinesLineEnds) {
  struct Case { const char* bytes; std::vector<std::string> lines; };
  // CR LF counts as one line end, and an end after the last line adds no empty line, while two
  // ends before X give two empty ones. Blanks inside a line are kept.
  const Case cases[] = {
      {"", {}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"\r\n\r\nX", {"", "", "X"}},
      {"A\r\n\x1a", {"A"}},
      {" 5 \r\n", {" 5 "}},
  };
  for (const auto& c : cases) {
    Put("T.TXT", c.bytes);
    auto r = dos_->ReadLines("T.TXT");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value, c.lines) << c.bytes;
  }
}

// The view reader must cut every file exactly as the string reader does;
// the long lines cross the eight-byte steps of its scan at every offset.
TEST_F(FilesTest, LineViewsCutLinesAsReadLinesDoes) {
  std::string long_lines;
  for (int n = 0; n < 40; ++n) long_lines += std::string(size_t(n), char('a' + n % 26)) + (n % 3 ? "\r\n" : n % 2 ? "\r" : "\n");
  // No expected lines are given here: ReadLines sets the standard, and its own results are pinned
  // by the table in ReadLinesLineEnds. The rows add Ctrl-Z in the middle, LF before CR, and bytes
  // above 0x7F, which must not be taken for line ends.
  const std::string cases[] = {
      "", "\x1a", "A", "A\r\nB\r\n", "A\r\nB", "A\nB\n", "A\rB\r", "\r\n\r\nX", "A\r\n\x1a",
      "A\x1a", "A\x1a\x1a", "\x1a\r\nB", "A\n\rB", "A\r\r\nB", "\r", "\n\n", " 5 \r\n",
      std::string(70, 'x') + "\r\n" + std::string(9, 'y'), std::string(16, 'z') + "\r", long_lines,
      std::string("\x84\x41\xD4\x80\r\n\xEF\xBB\xBF\xED\x95\x9C\n"),
  };
  for (const std::string& bytes : cases) {
    Put("T.TXT", bytes);
    auto strings = dos_->ReadLines("T.TXT");
    auto views = dos_->ReadLineViews("T.TXT");
    ASSERT_TRUE(strings.ok() && views.ok());
    // Copied into strings because a vector of views does not compare with a vector of strings.
    std::vector<std::string> copied(views.value.lines.begin(), views.value.lines.end());
    EXPECT_EQ(copied, strings.value) << testing::PrintToString(bytes);
    EXPECT_EQ(views.value.text, WithoutEofMark(bytes));
  }
}

TEST_F(FilesTest, LineViewsStayValidWhenTheFileIsMoved) {
  Put("T.TXT", "first line\r\nsecond line\r\n");
  auto read = dos_->ReadLineViews("T.TXT");
  ASSERT_TRUE(read.ok());
  // A moved vector hands over its heap block, so the views still point at live bytes. A
  // std::string may keep a short text inside the object itself and would not give that guarantee.
  LineFile moved = std::move(read.value);
  std::vector<LineFile> kept;
  kept.push_back(std::move(moved));
  kept.emplace_back();  // the vector grows and moves its files again
  ASSERT_EQ(kept[0].lines.size(), 2u);
  EXPECT_EQ(kept[0].lines[1], "second line");
}

TEST_F(FilesTest, LineViewsReportReadErrors) {
  EXPECT_EQ(dos_->ReadLineViews("NONE.TXT").error, dos_error::kFileNotFound);
  dos_->faults.unreadable = {"T.TXT"};
  Put("T.TXT", "x");
  EXPECT_EQ(dos_->ReadLineViews("t.txt").error, dos_error::kPermissionDenied);
}

TEST_F(FilesTest, WriteAndAppendLinesUseCrLf) {
  ASSERT_EQ(dos_->WriteLines("t.txt", {"one", "", LineNumber(-3)}), 0);
  EXPECT_EQ(Get("T.TXT"), "one\r\n\r\n-3 \r\n");
  ASSERT_EQ(dos_->AppendLines("T.TXT", {"two"}), 0);
  EXPECT_EQ(Get("T.TXT"), "one\r\n\r\n-3 \r\ntwo\r\n");
  // Appending to a name that does not exist creates the file.
  ASSERT_EQ(dos_->AppendLines("NEW.TXT", {"a"}), 0);
  EXPECT_EQ(Get("NEW.TXT"), "a\r\n");
  // An empty list writes no line end at all.
  ASSERT_EQ(dos_->WriteLines("T.TXT", {}), 0);
  EXPECT_EQ(Get("T.TXT"), "");
}

TEST_F(FilesTest, MemoryImageHeaderAndLoad) {
  // The file is 7 header bytes longer, 2951 in all. 2944 is 0x0B80, so the length field at offsets
  // 5 and 6 holds 0x80, then 0x0B.
  std::vector<uint8_t> data(2944);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
  ASSERT_EQ(dos_->SaveImage("sheet.icn", data.data(), data.size()), 0);
  std::string raw = Get("SHEET.ICN");
  ASSERT_EQ(raw.size(), 2951u);
  EXPECT_EQ(uint8_t(raw[0]), 0xFD);
  EXPECT_EQ(uint8_t(raw[5]), 0x80);
  EXPECT_EQ(uint8_t(raw[6]), 0x0B);
  EXPECT_EQ(raw.substr(7), std::string(data.begin(), data.end()));

  auto all = dos_->LoadImage("SHEET.ICN", 4002);
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(all.value, data);
  // A limit below the stored length cuts the result short and is no error; a limit above it, as in
  // the load before, adds nothing.
  auto part = dos_->LoadImage("SHEET.ICN", 4);
  ASSERT_TRUE(part.ok());
  EXPECT_EQ(part.value, std::vector<uint8_t>(data.begin(), data.begin() + 4));

  // Segment and offset are ignored; a longer file is fine.
  Put("X.ICN", std::string("\xFD\x00\xA0\x34\x12\x02\x00" "ABC", 10));
  // The length field says 2, so the C after AB is left out. The literal is split because \x00ABC
  // would read as one hex escape, and its size is passed because it contains zero bytes.
  EXPECT_EQ(dos_->LoadImage("X.ICN", 100).value, Bytes("AB"));
}

TEST_F(FilesTest, MemoryImageBadFiles) {
  Put("SHORT.ICN", std::string("\xFD\0\0\0\0\x10\0abc", 10));  // claims 16 bytes, holds 3
  // Without a size the literal ends at its zero byte, so the file is the single byte 0xFD: a right
  // first byte with the rest of the header missing.
  Put("HEAD.ICN", "\xFD\0");
  Put("TEXT.ICN", "hello world");
  EXPECT_EQ(dos_->LoadImage("SHORT.ICN", 100).error, dos_error::kInputPastEnd);
  EXPECT_EQ(dos_->LoadImage("HEAD.ICN", 100).error, dos_error::kInputPastEnd);
  // Read as a header, this text would also claim more data than it has, so the code shows that the
  // first byte is judged before the length.
  EXPECT_EQ(dos_->LoadImage("TEXT.ICN", 100).error, dos_error::kBadFileMode);
  EXPECT_EQ(dos_->LoadImage("NONE.ICN", 100).error, dos_error::kFileNotFound);
  // More than the 16-bit length field can hold; it must be refused before a file appears.
  std::vector<uint8_t> big(70000);
  EXPECT_NE(dos_->SaveImage("BIG.ICN", big.data(), big.size()), 0);
  EXPECT_FALSE(fs::exists(dir_ / "BIG.ICN"));
}

TEST_F(FilesTest, RecordFileKeepsBytesBeyondWrittenRecords) {
  Put("DATA.REC", "AAAABBBBCCCCDD");
  RecordFile f;
  ASSERT_EQ(f.Open(*dos_, "data.rec", 4), 0);
  // 14 bytes in records of 4 make three full ones and a part of a fourth, which counts. Reading it
  // fills the missing two bytes with zeros.
  EXPECT_EQ(f.Records(), 4);
  EXPECT_EQ(f.Read(2), Bytes("BBBB"));
  EXPECT_EQ(f.Read(4), (std::vector<uint8_t>{'D', 'D', 0, 0}));
  EXPECT_EQ(f.Read(9), std::vector<uint8_t>(4, 0));
  f.Write(1, Bytes("xx"));  // short records are zero-filled
  ASSERT_EQ(f.Close(), 0);
  // Still 14 bytes: writing record 1 does not pad the incomplete last record.
  EXPECT_EQ(Get("DATA.REC"), std::string("xx\0\0BBBBCCCCDD", 14));

  ASSERT_EQ(f.Open(*dos_, "DATA.REC", 4), 0);
  // Record 6 starts at offset (6 - 1) * 4 = 20, so the six bytes from 14 to 19 are filled with
  // zeros and the file grows to 24.
  f.Write(6, Bytes("FFFF"));
  ASSERT_EQ(f.Close(), 0);
  EXPECT_EQ(Get("DATA.REC"), std::string("xx\0\0BBBBCCCCDD\0\0\0\0\0\0FFFF", 24));
}

TEST_F(FilesTest, RecordFileCreatesAndFailedCloseKeepsOldFile) {
  RecordFile f;
  ASSERT_EQ(f.Open(*dos_, "new.rec", 8), 0);
  EXPECT_TRUE(fs::exists(dir_ / "NEW.REC"));
  EXPECT_EQ(f.Records(), 0);
  f.Write(1, Bytes("12345678"));
  ASSERT_EQ(f.Close(), 0);

  ASSERT_EQ(f.Open(*dos_, "NEW.REC", 8), 0);
  f.Write(1, Bytes("abcdefgh"));
  // Set after Open, so that the write of Close is the next one counted.
  dos_->faults.fail_write_at = 1;
  EXPECT_EQ(f.Close(), dos_error::kDiskFull);
  EXPECT_EQ(Get("NEW.REC"), "12345678");
}

TEST_F(FilesTest, ByteFilePositionsFromOne) {
  Put("B.DAT", "abcdef");
  ByteFile f;
  ASSERT_EQ(f.Open(*dos_, "B.DAT"), 0);
  // Position 3 is the third byte, c. Reading two bytes moves on to 5, where XYZ replaces e and f
  // and adds one byte, leaving the position at 8, past the end.
  f.Seek(3);
  EXPECT_EQ(f.Read(2), "cd");
  EXPECT_EQ(f.Position(), 5);
  f.Write("XYZ");
  EXPECT_EQ(f.Read(5), "");
  // The file holds 7 bytes at this point, so writing at position 10 fills positions 8 and 9 with
  // zeros.
  f.Seek(10);
  f.Write("!");
  ASSERT_EQ(f.Close(), 0);
  EXPECT_EQ(Get("B.DAT"), std::string("abcdXYZ\0\0!", 10));
}

TEST_F(FilesTest, FindFilesAndDirectories) {
  Put("b.map", "12");
  Put("A.MAP", "1");
  Put("README", "r");
  Put("long_name.map", "x");  // not an 8.3 name: invisible
  Put("A.MAPX", "x");         // nor is this
  fs::create_directory(dir_ / "GAME1");
  fs::create_directory(dir_ / "SUB.D");

  auto maps = dos_->Find("*.map", 0);
  EXPECT_EQ(Names(maps), (std::vector<std::string>{"A.MAP", "b.map"}));
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[1].size, 2);
  EXPECT_EQ(maps[1].attributes, 32);

  // "*" without a dot: only names without an extension; directories only
  // with attribute 16, "." and ".." first.
  EXPECT_EQ(Names(dos_->Find("*", 0)), (std::vector<std::string>{"README"}));
  auto dirs = dos_->Find("*", 16);
  EXPECT_EQ(Names(dirs), (std::vector<std::string>{".", "..", "GAME1", "README"}));
  EXPECT_EQ(dirs[0].attributes, 16);
  EXPECT_EQ(dirs[2].attributes, 16);
  EXPECT_EQ(dirs[3].attributes, 32);
  // The order ignores case: by plain byte values b.map would come after SUB.D.
  EXPECT_EQ(Names(dos_->Find("*.*", 16)),
            (std::vector<std::string>{".", "..", "A.MAP", "b.map", "GAME1", "README", "SUB.D"}));
  EXPECT_TRUE(dos_->Find("*.cfg", 0).empty());
  // Find has no error code to return, so a bad pattern gives an empty list.
  EXPECT_TRUE(dos_->Find("../*.*", 0).empty());
}

TEST_F(FilesTest, FindInsideOneSubdirectory) {
  fs::create_directory(dir_ / "game1");
  Put("game1/X.MSG", "m");
  // The name comes back without its folder part.
  EXPECT_EQ(Names(dos_->Find("GAME1\\*.MSG", 0)), (std::vector<std::string>{"X.MSG"}));
}

TEST_F(FilesTest, DeleteByPattern) {
  Put("SWAP11.$$$", "1");
  Put("swap21.$$$", "2");
  Put("STAGE.$$$", "3");
  Put("KEEP.TXT", "4");
  fs::create_directory(dir_ / "D.$$$");
  EXPECT_EQ(dos_->Delete("*.$$$"), 0);
  EXPECT_EQ(HostNames(dir_), (std::set<std::string>{"KEEP.TXT", "D.$$$"}));
  // The folder D.$$$ still matches the pattern, but only files are deleted, so nothing is found
  // the second time.
  EXPECT_EQ(dos_->Delete("*.$$$"), dos_error::kFileNotFound);
  EXPECT_EQ(dos_->Delete("keep.txt"), 0);
  EXPECT_EQ(dos_->Delete("../*.*"), dos_error::kBadFileName);
}

TEST_F(FilesTest, RenameAndMakeDir) {
  Put("OLD.TXT", "x");
  Put("TAKEN.TXT", "y");
  EXPECT_EQ(dos_->Rename("old.txt", "new.txt"), 0);
  EXPECT_EQ(Get("NEW.TXT"), "x");
  // A plain POSIX rename would silently replace TAKEN.TXT, so the taken name has to be noticed
  // beforehand.
  EXPECT_EQ(dos_->Rename("NEW.TXT", "TAKEN.TXT"), dos_error::kFileExists);
  EXPECT_EQ(dos_->Rename("GONE.TXT", "X.TXT"), dos_error::kFileNotFound);
  EXPECT_EQ(dos_->Rename("NEW.TXT", "../X.TXT"), dos_error::kBadFileName);
  EXPECT_EQ(Get("NEW.TXT"), "x");

  EXPECT_EQ(dos_->MakeDir("game1"), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "GAME1"));
  EXPECT_EQ(dos_->MakeDir("GAME1"), dos_error::kPathFileAccess);
  EXPECT_EQ(dos_->MakeDir("A\\B"), dos_error::kPathNotFound);
  EXPECT_EQ(dos_->MakeDir(".."), dos_error::kBadFileName);
}

TEST_F(FilesTest, CopyStaysInsideTheGameDirectory) {
  Put("HAN.FNT", std::string("\xFD\0\0fonts", 8));
  ASSERT_EQ(dos_->MakeDir("game1"), 0);
  // A folder as target keeps the source's stored name, HAN.FNT, however the caller spelled it.
  EXPECT_EQ(dos_->Copy("han.fnt", dir_ / "GAME1"), 0);
  EXPECT_EQ(Get("GAME1/HAN.FNT"), std::string("\xFD\0\0fonts", 8));
  // A relative target counts from the game directory, not from the folder the process runs in.
  EXPECT_EQ(dos_->Copy("han.fnt", fs::path("GAME1") / "H.FNT"), 0);
  EXPECT_EQ(Get("GAME1/H.FNT"), std::string("\xFD\0\0fonts", 8));
  EXPECT_EQ(dos_->Copy("han.fnt", dir_ / "GAME1" / "h.fnt"), 0);  // overwrites H.FNT
  EXPECT_EQ(HostNames(dir_ / "GAME1"), (std::set<std::string>{"HAN.FNT", "H.FNT"}));
  // A name made of shell syntax is only ever a bad name, never a command.
  EXPECT_EQ(dos_->Copy("a;rm -rf", dir_ / "GAME1"), dos_error::kBadFileName);
  EXPECT_EQ(dos_->Copy("NONE.FNT", dir_ / "GAME1"), dos_error::kFileNotFound);
  // The path begins with the game directory as text but leads out of it, so comparing the
  // beginning alone would not be enough.
  EXPECT_EQ(dos_->Copy("HAN.FNT", dir_ / ".." / "escaped.fnt"), dos_error::kBadFileName);
  EXPECT_EQ(dos_->Copy("HAN.FNT", "/tmp/escaped.fnt"), dos_error::kBadFileName);
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "escaped.fnt"));
}

TEST_F(FilesTest, DataFilesAreFoundInTheGameDirectoryFirst) {
  fs::path data = dir_ / "data";
  fs::create_directory(data);
  std::ofstream(data / "han.fnt") << "shared";
  std::ofstream(data / "vex-map.hlp") << "help";
  Put("HAN.FNT", "own");
  dos_->AddDataDir(data);
  // The game's own copy wins over the shared one, although the two are spelled in different case.
  EXPECT_EQ(dos_->FindDataFile("han.fnt"), dir_ / "HAN.FNT");
  EXPECT_EQ(dos_->FindDataFile("VEX-MAP.HLP"), data / "vex-map.hlp");
  EXPECT_FALSE(dos_->FindDataFile("eng.fnt"));
  EXPECT_FALSE(dos_->FindDataFile("../han.fnt"));
}

}  // namespace
TEST(IsPlainFileName, OnlyPlainAsciiEightThreeNames) {
  EXPECT_TRUE(IsPlainFileName("INTRO.MSG"));
  EXPECT_TRUE(IsPlainFileName("vex-play.exe"));
  // The last name is short enough for 8.3, so the ASCII rule is what refuses it. The name with a
  // folder part is refused here even though Resolve accepts one folder level.
  for (const char* bad : {"", ".MSG", "..\\A.MSG", "A/B.MSG", "sub\\x.icn", "C:A.MSG", "TOOLONGNAME.MSG",
                          "A B.MSG", "한.MSG"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

}  // namespace vex
