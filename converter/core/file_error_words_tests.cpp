/*
 * Checks that the listed codes have distinct sentences, that another code shows its number, and
 * that a message starts with the file's name if there is one.
 */
#include "converter/core/file_error_words.h"

#include <gtest/gtest.h>

#include <set>

#include "hangul/text/johab.h"
#include "platform/base/files.h"

namespace vex {
namespace {

TEST(FileErrorWords, EachKnownCodeHasWordsOfItsOwn) {
  using namespace dos_error;
  std::set<std::string> seen;
  // The list is kept by hand: a new code is covered only once it is added here.
  for (int code : {kFileNotFound, kDiskFull, kBadFileName, kPermissionDenied, kPathFileAccess, kPathNotFound,
                   kIsDirectory, kSpecialFile, kTooLarge, kLinkRefused, kFolderBusy}) {
    std::string words = FileErrorWords(code);
    // The fallback text contains the number, so this catches a code that has lost its case.
    EXPECT_EQ(words.find(std::to_string(code)), std::string::npos) << code;
    EXPECT_TRUE(seen.insert(words).second) << code << " says what another code says";
  }
  EXPECT_EQ(FileErrorWords(57), std::string("파일 오류 57"_j));
}

TEST(FileErrorWords, TheMessageNamesTheFile) {
  EXPECT_EQ(FileErrorMessage(dos_error::kDiskFull, "STAGE1.VEX"),
            std::string("STAGE1.VEX: 디스크가 가득 찼어요."_j));
  EXPECT_EQ(FileErrorMessage(dos_error::kDiskFull, ""), std::string("디스크가 가득 찼어요."_j));
}

}  // namespace
}  // namespace vex
