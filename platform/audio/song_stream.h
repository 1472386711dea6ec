#pragma once
// A song decoded in a child process. The music library has crashed on
// hostile files of formats it recognises; in a child, such a crash (or a
// song that never ends its tick) costs only the sound, never the program
// and its unsaved work. The child writes one status byte (1: the song
// loaded, anything else: it did not), then 16-bit samples for as long as
// the parent reads them; the pipe paces it.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace vex {

class SongStream {
 public:
  SongStream() = default;
  SongStream(const SongStream&) = delete;
  SongStream& operator=(const SongStream&) = delete;
  ~SongStream() { Stop(); }

  // Starts `child` (its return value is the child's exit code) with the
  // pipe's write end, and waits up to ready_ms for the status byte.
  // 0, or kBadFileNumber when the child says no, ends or takes too long.
  int Start(const std::function<int(int fd)>& child, int ready_ms);
  // Up to `count` samples that have arrived, without waiting.
  size_t Read(int16_t* out, size_t count);
  // Up to `count` samples, waiting at most timeout_ms for them.
  std::vector<int16_t> ReadFor(size_t count, int timeout_ms);
  // The child has ended (finished, crashed or was stopped).
  bool Ended() const { return fd_ < 0; }
  // Ends the child and releases the pipe; harmless when none runs.
  void Stop();

 private:
  void CloseStream();
  pid_t pid_ = -1;
  int fd_ = -1;
  std::vector<uint8_t> pending_;  // half a sample left from the last read
};

// Writes all bytes, false when the reader has gone.
bool WriteToParent(int fd, const void* data, size_t length);

}  // namespace vex
