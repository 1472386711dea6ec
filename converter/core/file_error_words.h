#pragma once
// What a file error code means, in words the author can act on. Every
// failure the converter shows goes through here with the file's name, so
// no message is ever a bare number.

#include <string>
#include <string_view>

namespace vex {

// The Korean words for a file error code ("파일 오류 N" for a code without
// words of its own).
std::string FileErrorWords(int code);
// "NAME.EXT: words", or only the words when no file is known.
std::string FileErrorMessage(int code, std::string_view file);

}  // namespace vex
