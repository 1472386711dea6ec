/*
 * Checks the icon file format byte by byte, the refusal of malformed files, the cutting of icons,
 * and reading and writing through the Dos layer. The byte tests work on vectors in memory. The
 * IconFileIo tests use a real temporary directory, made and removed around each test, and set the
 * Dos object's fault switches to force errors.
 */
#include "icon_editor/core/icon_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace vex {
namespace {
namespace fs = std::filesystem;

// A sheet with a different colour in (nearly) every pixel, margins included.
IconSheet Patterned() {
  IconSheet s;
  // The terms for x and y differ so that swapped or shifted pixels change the picture. The last
  // pixel (112, 48) gets (784 + 144 + 12) % 16 = 12.
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) s.Set(x, y, (x * 7 + y * 3 + x / 9) % 16);
  return s;
}

TEST(IconFileBytes, AllZeroSheetIsHeaderThenZeros) {
  const auto bytes = EncodeIconFile(IconSheet{});
  ASSERT_EQ(bytes.size(), 2951u);
  // The length bytes 0x80, 0x0B are 2944 with the low byte first; 113 and 49 follow as words in
  // the same order.
  const std::vector<uint8_t> header = {0xFD, 0, 0, 0, 0, 0x80, 0x0B, 113, 0, 49, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 11), header);
  for (size_t i = 11; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << "offset " << i;
}

TEST(IconFileBytes, MarginPixelSitsInBitSevenOfEachPlaneRowsLastByte) {
  IconSheet s;
  s.Set(112, 0, 15);
  const auto bytes = EncodeIconFile(s);
  for (size_t i = 11; i < bytes.size(); ++i) {
    // Pixel rows start at byte 11 and column 112 is in byte 14 of a plane row, so plane 0 has it
    // at 25 and the other planes follow 15 bytes apart.
    const bool expected = i == 25 || i == 40 || i == 55 || i == 70;
    ASSERT_EQ(bytes[i], expected ? 0x80 : 0) << "offset " << i;
  }
}

TEST(IconFileBytes, EachPlaneCarriesItsOwnBitOfTheColour) {
  // Colour 5 = planes 0 and 2 at pixel (9, 2): byte 11 + 120 + 1, bit 6.
  IconSheet s;
  s.Set(9, 2, 5);
  const auto bytes = EncodeIconFile(s);
  const size_t row = 11 + 60 * 2;
  EXPECT_EQ(bytes[row + 0 * 15 + 1], 0x40);
  EXPECT_EQ(bytes[row + 1 * 15 + 1], 0x00);
  EXPECT_EQ(bytes[row + 2 * 15 + 1], 0x40);
  EXPECT_EQ(bytes[row + 3 * 15 + 1], 0x00);
}

TEST(IconFileBytes, RoundTripKeepsEveryPixelWithMargins) {
  const IconSheet s = Patterned();
  const IconRead r = DecodeIconFile(EncodeIconFile(s));
  ASSERT_TRUE(r.ok()) << IconFaultName(r.fault);
  EXPECT_EQ(r.sheet, s);
  EXPECT_NE(s.At(112, 48), 0);  // the pattern does reach the margins
}

TEST(IconFileBytes, ImageBlockIsTheFileAfterItsMemoryImageHeader) {
  const IconSheet s = Patterned();
  const auto file = EncodeIconFile(s);
  EXPECT_EQ(SheetImageBlock(s), std::vector<uint8_t>(file.begin() + 7, file.end()));
}

TEST(IconFileBytes, LoadSegmentAndOffsetAreIgnoredAndTrailingBytesToo) {
  auto bytes = EncodeIconFile(Patterned());
  // Four nonzero values in the segment and offset fields show that the decoder does not depend on
  // them.
  bytes[1] = 0x34, bytes[2] = 0x12, bytes[3] = 0x99, bytes[4] = 0x88;
  bytes.push_back(0x1A);  // an old editor's end-of-file mark
  const IconRead r = DecodeIconFile(bytes);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.sheet, Patterned());
}

struct BadFile {
  const char* what;
  size_t offset;  // byte changed, or new length when truncating
  int value;      // -1: truncate to `offset` bytes
  IconFault fault;
};

TEST(IconFileBytes, MalformedFilesAreRefusedWithTheirReason) {
  const BadFile cases[] = {
      {"empty", 0, -1, IconFault::kMissing},
      {"bad signature", 0, 0xFE, IconFault::kSignature},
      {"header cut", 5, -1, IconFault::kShort},
      {"length too small", 5, 0x7F, IconFault::kDataLength},
      {"length beyond load buffer", 6, 0x10, IconFault::kDataLength},
      {"width", 7, 112, IconFault::kWidth},
      {"height", 9, 48, IconFault::kHeight},
      {"one byte short", 2950, -1, IconFault::kShort},
      {"image cut", 100, -1, IconFault::kShort},
  };
  // Each case damages a fresh valid file in one place, so the expected fault is the first check to
  // fail. Cutting to 5 bytes keeps the signature and ends in kShort. Setting byte 6 to 0x10 makes
  // the length 0x1080 = 4224, more than the 4002-byte load buffer, and is refused as kDataLength.
  for (const auto& c : cases) {
    auto bytes = EncodeIconFile(Patterned());
    if (c.value < 0)
      bytes.resize(c.offset);
    else
      bytes[c.offset] = uint8_t(c.value);
    const IconRead r = DecodeIconFile(bytes);
    EXPECT_EQ(r.fault, c.fault) << c.what;
    // A refused file must leave no half-decoded pixels behind.
    EXPECT_EQ(r.sheet, IconSheet{}) << c.what;
  }
}

TEST(IconCutting, IconsAreCutRowMajorFromTheirGridPlaces) {
  IconSheet s;
  // Mark each icon's top-left and bottom-right pixel with distinct values.
  for (int k = 1; k <= kIconCount; ++k) {
    s.Set(IconLeft(k), IconTop(k), k % 16);
    s.Set(IconLeft(k) + 15, IconTop(k) + 15, (k + 5) % 16);
  }
  // Icon 8 starts the second row of seven, and icon 21 ends at (111, 47), just inside the margins.
  EXPECT_EQ(IconLeft(8), 0);
  EXPECT_EQ(IconTop(8), 16);
  EXPECT_EQ(IconLeft(21) + 15, 111);
  EXPECT_EQ(IconTop(21) + 15, 47);
  const auto icons = CutIcons(s);
  for (int k = 1; k <= kIconCount; ++k) {
    EXPECT_EQ(icons[size_t(k - 1)].At(0, 0), k % 16) << "icon " << k;
    EXPECT_EQ(icons[size_t(k - 1)].At(15, 15), (k + 5) % 16) << "icon " << k;
  }
}

TEST(IconCutting, MarginsBelongToNoIcon) {
  IconSheet s;
  // The margin column and row are filled and the rest stays 0, so a cut one pixel too wide or too
  // tall would pick up a 9.
  for (int y = 0; y < kSheetHeight; ++y) s.Set(112, y, 9);
  for (int x = 0; x < kSheetWidth; ++x) s.Set(x, 48, 9);
  for (const Icon& icon : CutIcons(s))
    for (uint8_t p : icon.pixels) ASSERT_EQ(p, 0);
}

class IconFileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test runs that go on at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("vex_icn_" + std::to_string(::getpid()) + "_" + info->name());
    // A directory left by an earlier run with the same name would otherwise bring old files into
    // the test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    dos_ = std::make_unique<Dos>(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::unique_ptr<Dos> dos_;
};

TEST_F(IconFileIo, WrittenFileReadsBack) {
  ASSERT_EQ(WriteIconFile(*dos_, "TILES.ICN", Patterned()), 0);
  EXPECT_EQ(fs::file_size(dir_ / "TILES.ICN"), 2951u);
  // The lower-case name must find the file that was written in upper case.
  const IconRead r = ReadIconFile(*dos_, "tiles.icn");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.sheet, Patterned());
}

TEST_F(IconFileIo, MissingAndUnreadableFilesAreTold) {
  EXPECT_EQ(ReadIconFile(*dos_, "NONE.ICN").fault, IconFault::kMissing);
  ASSERT_EQ(WriteIconFile(*dos_, "LOCKED.ICN", Patterned()), 0);
  // The file exists and is valid, so the fault switch alone makes the read fail, which separates
  // kUnreadable from kMissing.
  dos_->faults.unreadable = {"LOCKED.ICN"};
  const IconRead r = ReadIconFile(*dos_, "LOCKED.ICN");
  EXPECT_EQ(r.fault, IconFault::kUnreadable);
  EXPECT_EQ(r.dos_error, dos_error::kPermissionDenied);
}

TEST_F(IconFileIo, FailedWriteLeavesTheOldFile) {
  ASSERT_EQ(WriteIconFile(*dos_, "KEEP.ICN", Patterned()), 0);
  dos_->faults.fail_write_at = 1;
  EXPECT_EQ(WriteIconFile(*dos_, "KEEP.ICN", IconSheet{}), dos_error::kDiskFull);
  // The failed write carried an all-0 sheet, so getting the pattern back shows that none of the
  // new content replaced the old.
  EXPECT_EQ(ReadIconFile(*dos_, "KEEP.ICN").sheet, Patterned());
}

}  // namespace
}  // namespace vex
