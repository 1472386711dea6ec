#include "hangul/fonts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

namespace vex {
namespace {

constexpr size_t kImageHeader = 7;  // FD, segment, offset, length

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The font is looked for beside the game first, then among the toolset's
// own files, so a game may bring its own fonts.
int LoadFont(Dos& dos, std::string_view name, uint8_t* buffer, size_t buffer_size) {
  for (const auto& refused : dos.faults.unreadable)
    if (SameName(refused, name)) return dos_error::kPermissionDenied;
  auto path = dos.FindDataFile(name);
  if (!path) return Dos::IsValid83(name) ? dos_error::kFileNotFound : dos_error::kBadFileName;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return dos_error::kPermissionDenied;
  // A header and the longest data a header can announce: enough to tell a
  // whole file from a cut one, and never more.
  std::vector<char> bytes(kImageHeader + 0xFFFF);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  if (in.bad()) return dos_error::kDeviceIo;
  size_t got = size_t(in.gcount());
  if (got == 0) return dos_error::kFileNotFound;  // an empty file is one not made yet
  return CopyMemoryImage(reinterpret_cast<const uint8_t*>(bytes.data()), got, buffer, buffer_size);
}

}  // namespace

int CopyMemoryImage(const uint8_t* file, size_t file_size, uint8_t* buffer, size_t buffer_size) {
  if (file_size < kImageHeader || file[0] != 0xFD) return dos_error::kBadFileMode;
  size_t length = size_t(file[5]) | size_t(file[6]) << 8;
  // A cut file would leave the buffer half old, half new: refused whole.
  if (file_size - kImageHeader < length) return dos_error::kInputPastEnd;
  size_t count = std::min(length, buffer_size);
  std::copy(file + kImageHeader, file + kImageHeader + count, buffer);
  return dos_error::kNone;
}

int LoadHanFont(Dos& dos, std::string_view name, HanFonts& fonts) {
  const int error = LoadFont(dos, name, fonts.han.data(), fonts.han.size());
  if (error == dos_error::kNone) ++fonts.generation;
  return error;
}

int LoadEngFont(Dos& dos, std::string_view name, HanFonts& fonts) {
  const int error = LoadFont(dos, name, fonts.eng.data(), fonts.eng.size());
  if (error == dos_error::kNone) ++fonts.generation;
  return error;
}

}  // namespace vex
