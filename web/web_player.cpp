// The player in a web page: the same PlaySession as vex-play, stepped from
// the page's script (a key, a clock tick, a frame) instead of a blocking
// loop, so nothing needs Asyncify. The page writes the game's files and the
// toolset's fonts into the in-memory file system before it starts, reads the
// frame as RGBA pixels, pulls the music's samples from its audio callback
// and mirrors the saved game into local storage.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hangul/text/johab.h"
#include "platform/base/files.h"
#include "platform/screen/screen.h"
#include "player/session/play_session.h"
#include "web/web_music.h"

namespace {

struct WebPlayer {
  std::unique_ptr<vex::Dos> dos;
  vex::web::WebMusicKit sound;
  std::vector<int16_t> music;  // the samples the page pulled last
  std::unique_ptr<vex::player::PlaySession> session;
  vex::Screen screen;
  std::vector<uint32_t> rgba = std::vector<uint32_t>(vex::kScreenWidth * vex::kScreenHeight);
  std::string title;
};

// The page's one player (the module is the state's owner; the page passes
// nothing back and forth but calls).
WebPlayer* ThePlayer() {
  static WebPlayer* player = new WebPlayer;
  return player;
}

// Each 0-63 component scaled the way the headless screenshots scale it.
uint32_t Rgba(vex::Rgb6 c) {
  auto v = [](uint8_t x) { return uint32_t((x * 255 + 31) / 63); };
  return 0xFF000000u | v(c.b) << 16 | v(c.g) << 8 | v(c.r);  // little-endian R, G, B, A
}

void PlanesToRgba(const vex::Screen& s, uint32_t* out) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = Rgba(s.palette[i]);
  for (int at = 0; at < vex::kPlaneBytes; ++at) {
    const uint8_t p0 = s.planes[0][at], p1 = s.planes[1][at], p2 = s.planes[2][at], p3 = s.planes[3][at];
    for (int bit = 0; bit < 8; ++bit) {
      const int m = 7 - bit;
      const int index = (p0 >> m & 1) | (p1 >> m & 1) << 1 | (p2 >> m & 1) << 2 | (p3 >> m & 1) << 3;
      *out++ = colours[index];
    }
  }
}

}  // namespace

extern "C" {

// Starts the game of /game whose config is `config` ("DEMO.CFG"); saved
// games go to `save_file` in the in-memory file system ("" for none).
EMSCRIPTEN_KEEPALIVE int vex_web_start(const char* config, const char* save_file, double seed) {
  WebPlayer& w = *ThePlayer();
  w.session.reset();
  w.dos = std::make_unique<vex::Dos>("/game");
  w.dos->AddDataDir("/data");
  vex::player::SessionOptions options;
  options.config = config;
  options.seed = uint64_t(seed);
  options.save_file = save_file;
  w.session = std::make_unique<vex::player::PlaySession>(*w.dos, w.sound, options);
  const std::string& title = w.session->Core().Loaded().config.title;
  w.title = title.empty() ? std::string(config) : vex::JohabToUtf8(title);
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* vex_web_title() { return ThePlayer()->title.c_str(); }

// One key: `length` bytes as the programs read keys (one byte, or 0 and a
// scan code), with Shift held or not.
EMSCRIPTEN_KEEPALIVE void vex_web_key(const char* bytes, int length, int shift) {
  WebPlayer& w = *ThePlayer();
  if (w.session) w.session->Key({std::string(bytes, size_t(length)), shift != 0});
}

EMSCRIPTEN_KEEPALIVE void vex_web_tick(int ms) {
  WebPlayer& w = *ThePlayer();
  if (w.session) w.session->Tick(ms);
}

EMSCRIPTEN_KEEPALIVE int vex_web_changed() { return ThePlayer()->session && ThePlayer()->session->Changed(); }
EMSCRIPTEN_KEEPALIVE int vex_web_timed() { return ThePlayer()->session && ThePlayer()->session->Timed(); }
EMSCRIPTEN_KEEPALIVE int vex_web_left() { return ThePlayer()->session && ThePlayer()->session->Left(); }

// Draws the screen and returns its 640 x 480 RGBA pixels.
EMSCRIPTEN_KEEPALIVE const uint32_t* vex_web_draw() {
  WebPlayer& w = *ThePlayer();
  if (w.session) w.session->Draw(w.screen);
  PlanesToRgba(w.screen, w.rgba.data());
  return w.rgba.data();
}

// The voice asked for since the last call (mono 16-bit at 44100 Hz), taken.
EMSCRIPTEN_KEEPALIVE int vex_web_voice_length() { return int(ThePlayer()->sound.voice.size()); }
EMSCRIPTEN_KEEPALIVE const int16_t* vex_web_voice() { return ThePlayer()->sound.voice.data(); }
EMSCRIPTEN_KEEPALIVE void vex_web_voice_taken() { ThePlayer()->sound.voice.clear(); }

// Whether this player renders music at all (built with AdPlug).
EMSCRIPTEN_KEEPALIVE int vex_web_have_music() { return vex::HaveSongRender() ? 1 : 0; }

// The page's audio rate, for the songs started from now on.
EMSCRIPTEN_KEEPALIVE void vex_web_music_rate(int rate) { ThePlayer()->sound.SetRate(rate); }

// The music's next `count` samples (mono 16-bit at the page's rate; silence
// when no song plays), in a buffer kept until the next call.
EMSCRIPTEN_KEEPALIVE const int16_t* vex_web_music_samples(int count) {
  WebPlayer& w = *ThePlayer();
  w.music.resize(size_t(count > 0 ? count : 0));
  w.sound.Render(w.music.data(), w.music.size());
  return w.music.data();
}
EMSCRIPTEN_KEEPALIVE int vex_web_music_playing() { return ThePlayer()->sound.Playing() ? 1 : 0; }

// Stops the song: the page calls it when rendering trapped (a fault in the
// song's decoding that the C++ side could not catch); the game goes on.
EMSCRIPTEN_KEEPALIVE void vex_web_music_stop() { ThePlayer()->sound.Stop(); }

}  // extern "C"
