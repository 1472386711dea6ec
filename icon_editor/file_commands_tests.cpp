// Saving and loading when the file layer fails: nothing is lost, the sheet
// name and the modified flag stay as they were.

#include <gtest/gtest.h>

#include <memory>

#include "hangul/fake_clock_host.h"
#include "icon_editor/icon_editor.h"
#include "icon_editor/kit_settings.h"

namespace vex::icon_editor {
namespace {

class FileCommandsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    han_ = std::make_unique<HanLib>(*platform_, IconEditorKit());
    platform_->dos.AddDataDir(VEX_SOURCE_DIR "/data");
    ASSERT_EQ(LoadHanFont(platform_->dos, "han.fnt", han_->fonts), 0);
    ASSERT_EQ(LoadEngFont(platform_->dos, "eng.fnt", han_->fonts), 0);
    platform_->SetGraphicsMode();
    ed_ = std::make_unique<IconEditor>(*han_);
  }
  // Keys typed ahead, read by the dialogs in turn.
  void Type(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) ASSERT_TRUE(platform_->input.keys.Push(k));
  }
  std::unique_ptr<IconEditor> ed_;
};

const std::string kEnter = key::Byte(key::kEnter);

TEST_F(FileCommandsTest, FailedSaveAsKeepsNameAndModifiedFlag) {
  ed_->sheet.Set(0, 0, 5);
  ed_->modified = true;
  // The name dialog first saves the screen in four swap files.
  platform_->dos.faults.fail_write_at = 4 + 1;
  Type({"x", kEnter, kEnter});  // the name, then the key that closes the message
  SaveKey(*ed_, false);
  EXPECT_EQ(ed_->name, "NONAME");
  EXPECT_TRUE(ed_->modified);
  EXPECT_FALSE(platform_->dos.Exists("X.ICN"));
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheOldFile) {
  IconSheet old;
  old.Set(3, 3, 9);
  ASSERT_EQ(WriteIconFile(platform_->dos, "KEEP.ICN", old), 0);
  ed_->name = "KEEP";
  ed_->modified = true;
  platform_->dos.faults.fail_write_at = 1;
  Type({kEnter});
  SaveKey(*ed_, false);
  EXPECT_TRUE(ed_->modified);
  EXPECT_EQ(ReadIconFile(platform_->dos, "KEEP.ICN").sheet, old);
}

TEST_F(FileCommandsTest, NameTheFileSystemRefusesIsToldAndNothingWritten) {
  ed_->modified = true;
  Type({"a", "*", "b", kEnter, kEnter});
  SaveKey(*ed_, true);
  EXPECT_EQ(ed_->name, "NONAME");
  EXPECT_TRUE(ed_->modified);
  EXPECT_TRUE(platform_->dos.Find("*.ICN", 0).empty());
}

TEST_F(FileCommandsTest, UnreadableSheetIsNotLoaded) {
  ASSERT_EQ(WriteIconFile(platform_->dos, "LOCKED.ICN", IconSheet{}), 0);
  platform_->dos.faults.unreadable = {"LOCKED.ICN"};
  ed_->sheet.Set(1, 1, 4);
  const IconSheet before = ed_->sheet;
  Type({kEnter});
  EXPECT_FALSE(LoadSheet(*ed_, "LOCKED"));
  EXPECT_EQ(ed_->sheet, before);
}

TEST_F(FileCommandsTest, ListedFilesAreSortedAndOnlyFiles) {
  for (const char* n : {"ZED.ICN", "ABC.ICN", "MID.ICN"}) ASSERT_EQ(WriteIconFile(platform_->dos, n, IconSheet{}), 0);
  ASSERT_EQ(platform_->dos.MakeDir("SUB"), 0);
  const auto files = ListFiles(*ed_, "*.icn");
  ASSERT_EQ(files.size(), 4u);
  EXPECT_NE(files[1].find("ABC.ICN"), std::string::npos);
  EXPECT_NE(files[2].find("MID.ICN"), std::string::npos);
  EXPECT_NE(files[3].find("ZED.ICN"), std::string::npos);
}

}  // namespace
}  // namespace vex::icon_editor
