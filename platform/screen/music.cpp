#include "platform/screen/music.h"

namespace vex {

int SilentMusicKit::LoadAndPlay(Dos& dos, std::string_view file) {
  // Nothing sounds, but the answer still says whether the file was there.
  return dos.Resolve(file) && std::filesystem::exists(*dos.Resolve(file)) ? dos_error::kNone
                                                                          : dos_error::kFileNotFound;
}

}  // namespace vex
