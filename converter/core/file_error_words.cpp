/*
 * Turns a file error code into a Korean sentence, and into a message with the file's name in
 * front; the message takes its words from the same switch, so a code reads alike in both.
 */
#include "converter/core/file_error_words.h"

#include "hangul/text/johab.h"
#include "platform/base/files.h"

namespace vex {

std::string FileErrorWords(int code) {
  using namespace dos_error;
  // There is no case for success: kNone would come out as a numbered error, so ask only about a
  // failure.
  switch (code) {
    case kFileNotFound: return std::string("파일이 없어요."_j);
    case kDiskFull: return std::string("디스크가 가득 찼어요."_j);
    case kBadFileName: return std::string("파일명 지정이 잘못 되었습니다."_j);
    case kPermissionDenied: return std::string("읽거나 쓸 권한이 없어요."_j);
    case kPathFileAccess: return std::string("파일에 접근할 수 없어요."_j);
    case kPathNotFound: return std::string("그런 폴더가 없어요."_j);
    case kIsDirectory: return std::string("파일이 아니라 폴더예요."_j);
    case kSpecialFile: return std::string("보통 파일이 아니에요."_j);
    case kTooLarge: return std::string("파일이 너무 커요."_j);
    case kLinkRefused: return std::string("게임 폴더 밖을 가리키는 링크예요."_j);
    case kFolderBusy: return std::string("다른 프로그램이 게임 폴더에 쓰는 중이에요."_j);
    // The number is kept for codes without a sentence: 57 gives "파일 오류 57".
    default: return std::string("파일 오류 "_j) + std::to_string(code);
  }
}

std::string FileErrorMessage(int code, std::string_view file) {
  if (file.empty()) return FileErrorWords(code);
  return std::string(file) + ": " + FileErrorWords(code);
}

}  // namespace vex
