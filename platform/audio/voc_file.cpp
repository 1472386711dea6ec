/*
 * Turns a voice file's bytes into runs of 8-bit samples, and those runs into 16-bit samples at one
 * rate. ReadVoc has a Reader check the header and then walk the blocks in file order, since the
 * handlers share the current rate, a waiting rate block and the sample total. Sound and silence
 * both end in Add, which enforces the length limit. A step that returns false has set the error
 * and ends the walk, and ReadVoc then returns the message without the samples gathered so far.
 * VoiceSamples works on the finished voice.
 */
#include "platform/audio/voc_file.h"

#include <array>
#include <cstring>
#include <optional>

namespace vex {
namespace {

constexpr char kSignature[] = "Creative Voice File\x1A";
// One less than the array's size, so the compare leaves out the literal's closing null.
constexpr size_t kSignatureSize = 20;
constexpr size_t kHeaderSize = 26;

// The underlying type is fixed, so a cast from any file byte is defined; values not listed here
// fall through the switch in Block and are refused there.
enum class BlockType : uint8_t {
  End = 0,
  Sound = 1,
  More = 2,
  Silence = 3,
  Marker = 4,
  Text = 5,
  RepeatStart = 6,
  RepeatEnd = 7,
  Extra = 8,
  NewSound = 9,
};

// Joins bytes lowest first: 0x22 0x56 gives 0x5622, which is 22050. There is no bounds check here,
// so callers test the length before they read.
uint32_t Le(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | b[at + size_t(k)];
  return v;
}

std::string At(size_t offset) { return " at byte " + std::to_string(offset); }

// The reader's running state between blocks.
struct Reader {
  std::span<const uint8_t> bytes;
  Voice voice;
  size_t total = 0;
  bool have_sound = false;               // a block 1 or 9 came before (block 2 continues it)
  uint32_t rate = 0;                     // the rate of the sound being continued
  std::optional<uint32_t> extra_rate;    // from a block 8, for the next block 1
  std::string error;

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  // Appends `samples`, or `fill_count` copies of `fill` when `samples` is empty. The sound blocks
  // pass a fill count of 0, so one without data adds no samples.
  bool Add(uint32_t at_rate, std::span<const uint8_t> samples, uint8_t fill, size_t fill_count, size_t offset) {
    const size_t count = samples.empty() ? fill_count : samples.size();
    // Tested before the append, so a refused block never grows the buffers. Three body bytes of a
    // silence block can ask for 65536 samples.
    if (total + count > kMaxVoiceSamples)
      return Fail("the voice is too long (more than " + std::to_string(kMaxVoiceSamples) + " samples)" + At(offset));
    total += count;
    // Neighbouring blocks of one rate share a segment; a rate that comes back after a different
    // one starts a new segment.
    if (voice.segments.empty() || voice.segments.back().rate != at_rate) voice.segments.push_back({at_rate, {}});
    auto& out = voice.segments.back().samples;
    if (samples.empty())
      out.insert(out.end(), fill_count, fill);
    else
      out.insert(out.end(), samples.begin(), samples.end());
    return true;
  }

  bool CheckRate(uint32_t r, size_t offset) {
    if (r >= kMinVoiceRate && r <= kMaxVoiceRate) return true;
    return Fail("the sound block" + At(offset) + " has a rate of " + std::to_string(r) +
                " Hz (voices play at " + std::to_string(kMinVoiceRate) + " to " + std::to_string(kMaxVoiceRate) +
                " Hz)");
  }

  // Block 1: time constant, codec, samples.
  bool Sound(std::span<const uint8_t> body, size_t offset) {
    if (body.size() < 2) return Fail("the sound block" + At(offset) + " is shorter than its header");
    // A rate block before this one sets its rate and codec.
    const bool extra = extra_rate.has_value();
    // The divisor runs from 1 to 256, so it cannot be zero. A byte of 156 gives 1000000 / 100 =
    // 10000 Hz.
    uint32_t r = extra ? *extra_rate : 1000000u / (256u - body[0]);
    // A rate block serves one block 1 only; the next one goes back to its own time constant.
    extra_rate.reset();
    if (!extra && body[1] != 0) return Codec(body[1], offset);
    if (!CheckRate(r, offset)) return false;
    have_sound = true;
    rate = r;
    return Add(r, body.subspan(2), 0, 0, offset);
  }

  // Always fails, with the codec's name or, past the table, its number. Callers never pass 0, so
  // the empty first name is not shown.
  bool Codec(unsigned codec, size_t offset) {
    static constexpr std::array<const char*, 5> kNames = {"", "4-bit ADPCM", "2.6-bit ADPCM", "2-bit ADPCM",
                                                          "16-bit PCM"};
    std::string name = codec < kNames.size() ? kNames[codec] : "codec " + std::to_string(codec);
    return Fail("the sound block" + At(offset) + " holds " + name +
                " sound; voices must be 8-bit unsigned PCM");
  }

  // Block 8: time constant for 256 million / (channels x (65536 - tc)), codec, channels - 1.
  bool Extra(std::span<const uint8_t> body, size_t offset) {
    if (body.size() < 4) return Fail("the rate block" + At(offset) + " is shorter than 4 bytes");
    if (body[3] != 0) return Fail("the rate block" + At(offset) + " makes the sound stereo; voices must be mono");
    if (body[2] != 0) return Codec(body[2], offset);
    // Two bytes reach 65535 at most, so the divisor is at least 1. The range is not tested here
    // but in Sound, when a block 1 takes the rate.
    extra_rate = 256000000u / (65536u - Le(body, 0, 2));
    return true;
  }

  // Block 9: rate (4 bytes), bits, channels, codec (2 bytes), 4 reserved, samples.
  bool NewSound(std::span<const uint8_t> body, size_t offset) {
    if (body.size() < 12) return Fail("the sound block" + At(offset) + " is shorter than its header");
    const uint32_t r = Le(body, 0, 4);
    const unsigned bits = body[4], channels = body[5], codec = Le(body, 6, 2);
    if (channels != 1) return Fail("the sound block" + At(offset) + " has " + std::to_string(channels) +
                                   " channels; voices must be mono");
    if (codec != 0 || bits != 8) return Codec(codec == 0 ? 4 : codec, offset);
    if (!CheckRate(r, offset)) return false;
    have_sound = true;
    rate = r;
    return Add(r, body.subspan(12), 0, 0, offset);
  }

  bool Block(BlockType type, std::span<const uint8_t> body, size_t offset) {
    switch (type) {
      case BlockType::Sound:
        return Sound(body, offset);
      case BlockType::More:
        if (!have_sound) return Fail("the continued sound" + At(offset) + " follows no sound block");
        // Silence leaves `rate` alone, so a continuation after a silence block still plays at the
        // rate of the last sound.
        return Add(rate, body, 0, 0, offset);
      case BlockType::Silence: {
        if (body.size() < 3) return Fail("the silence block" + At(offset) + " is shorter than 3 bytes");
        const uint32_t r = 1000000u / (256u - body[2]);
        if (!CheckRate(r, offset)) return false;
        // The file stores the length less one: a stored 2 makes 3 samples of 128, the middle level
        // of unsigned 8-bit sound.
        return Add(r, {}, 128, Le(body, 0, 2) + 1, offset);
      }
      case BlockType::Marker:
      case BlockType::Text:
      case BlockType::RepeatStart:
      case BlockType::RepeatEnd:
        return true;
      case BlockType::Extra:
        return Extra(body, offset);
      case BlockType::NewSound:
        return NewSound(body, offset);
      case BlockType::End:
        break;
    }
    // Blocks stops at an end mark before it calls Block, so in practice unlisted types arrive
    // here.
    return Fail("block type " + std::to_string(unsigned(type)) + At(offset) + " is not one a voice file has");
  }

  bool Header() {
    if (bytes.size() < kSignatureSize || std::memcmp(bytes.data(), kSignature, kSignatureSize) != 0)
      return Fail("not a Creative Voice file (it does not start with \"Creative Voice File\")");
    if (bytes.size() < kHeaderSize) return Fail("the header is cut short (" + std::to_string(bytes.size()) + " bytes)");
    const uint32_t version = Le(bytes, 22, 2), check = Le(bytes, 24, 2);
    // The complement is taken in 32 bits, so the mask brings it back to 16: version 0x010A gives
    // 0xFEF5 + 0x1234 = 0x11129, kept as 0x1129.
    if (((~version + 0x1234u) & 0xFFFFu) != check) return Fail("the header's check number does not match its version");
    const uint32_t first = Le(bytes, 20, 2);
    if (first < kHeaderSize || first > bytes.size())
      return Fail("the header says the blocks start at byte " + std::to_string(first) + ", outside the file");
    return true;
  }

  bool Blocks() {
    size_t at = Le(bytes, 20, 2);
    while (at < bytes.size()) {
      const auto type = BlockType(bytes[at]);
      // The end mark is a single byte with no length, so it must be recognised before the test for
      // a four-byte block header.
      if (type == BlockType::End) return true;
      if (bytes.size() - at < 4) return Fail("the block" + At(at) + " is cut short in its header");
      const size_t length = Le(bytes, at + 1, 3);
      // The header test above keeps this subtraction from going below zero, and this one keeps the
      // body view inside the file.
      if (length > bytes.size() - at - 4)
        return Fail("the block" + At(at) + " says " + std::to_string(length) + " bytes, but only " +
                    std::to_string(bytes.size() - at - 4) + " follow");
      if (!Block(type, bytes.subspan(at + 4, length), at)) return false;
      at += 4 + length;
    }
    return true;  // the last block ends at the file's end, without the end mark
  }
};

}  // namespace

size_t Voice::SampleCount() const {
  size_t n = 0;
  for (const auto& s : segments) n += s.samples.size();
  return n;
}

VocRead ReadVoc(std::span<const uint8_t> bytes) {
  Reader r;
  r.bytes = bytes;
  VocRead out;
  if (!r.Header() || !r.Blocks()) {
    out.error = r.error;
    return out;
  }
  // A file with only texts or markers, or with nothing after its header, passes both steps and is
  // turned down here.
  if (r.total == 0) {
    out.error = "the file holds no sound";
    return out;
  }
  out.voice = std::move(r.voice);
  return out;
}

VocRead ReadVocFile(Dos& dos, std::string_view name) {
  VocRead out;
  auto bytes = dos.ReadAll(name);
  if (!bytes.ok()) {
    out.error = std::string(name) + ": " +
                (bytes.error == dos_error::kFileNotFound ? std::string("no such file")
                 : bytes.error == dos_error::kTooLarge  ? std::string("too large for a voice file")
                                                        : "cannot be read (file error " + std::to_string(bytes.error) + ")");
    return out;
  }
  out = ReadVoc(bytes.value);
  if (!out.ok()) out.error = std::string(name) + ": " + out.error;
  return out;
}

std::vector<int16_t> VoiceSamples(const Voice& voice, int rate) {
  std::vector<int16_t> out;
  if (rate <= 0) return out;
  for (const auto& seg : voice.segments) {
    if (seg.rate == 0) continue;
    // Output sample k of the segment shows input sample k * in / out.
    const uint64_t n = uint64_t(seg.samples.size()) * uint64_t(rate) / seg.rate;
    for (uint64_t k = 0; k < n; ++k) {
      // Whole-number division holds each input sample: from 10000 to 40000 Hz, k = 0 to 3 all read
      // sample 0. Since k stays below n, the index stays inside the segment.
      const uint8_t s = seg.samples[size_t(k * seg.rate / uint64_t(rate))];
      // Moves the middle from 128 to 0 and widens the range: 0 becomes -32768 and 255 becomes
      // 32512.
      out.push_back(int16_t((int(s) - 128) * 256));
    }
  }
  return out;
}

}  // namespace vex
