/*
 * Runs the program in an SDL window: screens go out as scaled frames, and keyboard and mouse
 * events come in as PC-style input. Present stores a pending screen and marks it dirty, and Draw
 * turns it into ARGB pixels and shows it, at a limited rate unless forced. Graphics screens pass
 * from four bit planes through one palette index per pixel to colours; text screens are rendered
 * to indexes first. Pump feeds SDL events into the caller's InputState and also drives Draw, as
 * does SleepMs, so a frame held back by the rate limit gets later chances to appear. Create must
 * succeed before anything else is used, since it sets up SDL, the window, the renderer and the
 * texture.
 */
#include "platform/host_sdl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/png_write.h"

namespace vex {

namespace {

constexpr int kFrameMs = 15;  // at most one frame in this time, unless a key is waiting

// For each plane and byte value: bit p set in each of the 8 result bytes
// whose pixel is set, leftmost pixel in the lowest byte.
struct PlaneTable {
  uint64_t t[4][256];
  PlaneTable() {
    for (int p = 0; p < 4; ++p)
      for (int b = 0; b < 256; ++b) {
        uint64_t v = 0;
        // For example, plane 2 with byte 0x80 gives 4 in the lowest result byte, because only the
        // leftmost pixel is set and plane 2 carries the value 4.
        for (int u = 0; u < 8; ++u)
          if (b & (0x80 >> u)) v |= uint64_t(1u << p) << (8 * u);
        t[p][b] = v;
      }
  }
};
const PlaneTable kPlaneTable;

// The physical key as the PC keyboard would report it.
std::string TranslateKey(const SDL_Keysym& k) {
  const bool shift = (k.mod & KMOD_SHIFT) != 0;
  const bool ctrl = (k.mod & KMOD_CTRL) != 0;
  const bool alt = (k.mod & KMOD_ALT) != 0;
  const SDL_Scancode s = k.scancode;
  // Letters come from the key position, so Caps Lock has no effect. Alt wins over Ctrl, and Ctrl
  // wins over Shift; Ctrl with C gives 'c' - 'a' + 1 = 3.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    char letter = char('a' + (s - SDL_SCANCODE_A));
    if (alt) return key::Ext(key::AltScan(letter));
    if (ctrl) return key::Byte(uint8_t(letter - 'a' + 1));
    return key::Byte(uint8_t(shift ? letter - 32 : letter));
  }
  // SDL numbers these scancodes 1 to 9 and then 0, so the digit 0 has index 9, which is why it
  // stands last in both strings.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0) {
    static const char plain[] = "1234567890", shifted[] = "!@#$%^&*()";
    int i = s - SDL_SCANCODE_1;
    return key::Byte(uint8_t(shift ? shifted[i] : plain[i]));
  }
  struct Sym { SDL_Scancode s; char plain, shifted; };
  static const Sym kSymbols[] = {
      {SDL_SCANCODE_MINUS, '-', '_'},      {SDL_SCANCODE_EQUALS, '=', '+'},
      {SDL_SCANCODE_LEFTBRACKET, '[', '{'}, {SDL_SCANCODE_RIGHTBRACKET, ']', '}'},
      {SDL_SCANCODE_BACKSLASH, '\\', '|'}, {SDL_SCANCODE_SEMICOLON, ';', ':'},
      {SDL_SCANCODE_APOSTROPHE, '\'', '"'}, {SDL_SCANCODE_GRAVE, '`', '~'},
      {SDL_SCANCODE_COMMA, ',', '<'},      {SDL_SCANCODE_PERIOD, '.', '>'},
      {SDL_SCANCODE_SLASH, '/', '?'},      {SDL_SCANCODE_SPACE, ' ', ' '},
      {SDL_SCANCODE_KP_PLUS, '+', '+'},    {SDL_SCANCODE_KP_MINUS, '-', '-'},
      {SDL_SCANCODE_KP_MULTIPLY, '*', '*'}, {SDL_SCANCODE_KP_DIVIDE, '/', '/'},
      {SDL_SCANCODE_KP_PERIOD, '.', '.'}};
  for (const Sym& sym : kSymbols)
    if (sym.s == s) return key::Byte(uint8_t(shift ? sym.shifted : sym.plain));
  // The keypad scancodes also run 1 to 9 and then 0. Num Lock is not consulted, so these keys give
  // digits in either state.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) return key::Byte(uint8_t("1234567890"[s - SDL_SCANCODE_KP_1]));
  switch (s) {
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return key::Byte(key::kEnter);
    case SDL_SCANCODE_ESCAPE: return key::Byte(key::kEsc);
    case SDL_SCANCODE_TAB: return key::Byte(key::kTab);
    case SDL_SCANCODE_BACKSPACE: return key::Byte(key::kBackspace);
    case SDL_SCANCODE_UP: return key::Ext(key::kUp);
    case SDL_SCANCODE_DOWN: return key::Ext(key::kDown);
    case SDL_SCANCODE_LEFT: return key::Ext(ctrl ? key::kCtrlLeft : key::kLeft);
    case SDL_SCANCODE_RIGHT: return key::Ext(ctrl ? key::kCtrlRight : key::kRight);
    case SDL_SCANCODE_HOME: return key::Ext(key::kHome);
    case SDL_SCANCODE_END: return key::Ext(key::kEnd);
    case SDL_SCANCODE_PAGEUP: return key::Ext(key::kPgUp);
    case SDL_SCANCODE_PAGEDOWN: return key::Ext(key::kPgDn);
    case SDL_SCANCODE_INSERT: return key::Ext(key::kIns);
    case SDL_SCANCODE_DELETE: return key::Ext(key::kDel);
    case SDL_SCANCODE_F11: return key::Ext(key::kF11);
    case SDL_SCANCODE_F12: return key::Ext(key::kF12);
    default: break;
  }
  // Relies on both the scancodes and the key codes being consecutive: F3 becomes kF1 + 2. F11 and
  // F12 have their own constants and are handled in the switch.
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return key::Ext(uint8_t(key::kF1 + (s - SDL_SCANCODE_F1)));
  // An empty string means the key has no PC equivalent here; HandleEvent then pushes nothing.
  return {};
}

// A small arrow pointer drawn over the frame (never into the screen planes).
void DrawPointer(uint32_t* pixels, int x, int y) {
  // X is black and a dot is white. Rows differ in length, and the inner loop stops at each
  // string's terminating zero.
  static const char* kArrow[] = {"X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X..XXXX", "X.X", "XX", "X"};
  for (int v = 0; v < 11; ++v)
    for (int u = 0; kArrow[v][u]; ++u) {
      int px = x + u, py = y + v;
      // Clips pixel by pixel, since a pointer near the right or bottom edge reaches past the frame
      // and would otherwise write outside the buffer or into the next row.
      if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight || kArrow[v][u] == ' ') continue;
      pixels[size_t(py) * kScreenWidth + size_t(px)] = kArrow[v][u] == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
    }
}

}  // namespace

uint64_t PlanesToIndexes(uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
  // Each plane contributes a different bit, so OR joins them without carries. With bytes 0x80, 0,
  // 0x80 and 0x01 the leftmost pixel is 1 | 4 = 5 and the rightmost is 8.
  return kPlaneTable.t[0][p0] | kPlaneTable.t[1][p1] | kPlaneTable.t[2][p2] | kPlaneTable.t[3][p3];
}

// Each plane byte expands to eight indexes, so out must have room for kPlaneBytes * 8 bytes.
void PlanesToIndexBuffer(const Screen& screen, uint8_t* out) {
  const auto& pl = screen.planes;
  for (size_t i = 0; i < size_t(kPlaneBytes); ++i) {
    uint64_t v = PlanesToIndexes(pl[0][i], pl[1][i], pl[2][i], pl[3][i]);
    std::memcpy(out + i * 8, &v, 8);  // little-endian: byte u is pixel u
  }
}

void IndexesToPixels(const uint8_t* indexes, const Palette16& palette, uint32_t* out) {
  uint32_t argb[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb6& c = palette[size_t(i)];
    // Scales 0..63 to 0..255, with the added 31 rounding to nearest: 63 gives 16096 / 63 = 255,
    // and 32 gives 8191 / 63 = 130.
    argb[i] = 0xFF000000u | uint32_t((c.r * 255 + 31) / 63) << 16 | uint32_t((c.g * 255 + 31) / 63) << 8 |
              uint32_t((c.b * 255 + 31) / 63);
  }
  for (size_t i = 0; i < size_t(kScreenWidth) * kScreenHeight; ++i) out[i] = argb[indexes[i] & 15];
}

std::unique_ptr<SdlHost> SdlHost::Create(const std::string& title, int scale, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // A scale of zero or less asks for an automatic choice of 1 or 2. A desktop 1080 high allows
  // (1080 - 80) / 480 = 2, while one 768 high allows only 1. If the mode can't be read, 2 stays.
  if (scale <= 0) {
    SDL_DisplayMode mode;
    scale = 2;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      int fit = std::min(mode.w / kScreenWidth, (mode.h - 80) / kScreenHeight);
      scale = std::clamp(fit, 1, 2);
    }
  }
  // From here the host owns whatever has been created, so an early return releases it through the
  // destructor. The error text is copied first, before that cleanup makes more SDL calls.
  std::unique_ptr<SdlHost> host(new SdlHost());
  host->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!host->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  if (!host->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  // With a logical size set, SDL also reports mouse events in logical coordinates, so HandleEvent
  // needs no scaling of its own.
  SDL_RenderSetLogicalSize(host->renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(host->renderer_, SDL_TRUE);
  host->texture_ = SDL_CreateTexture(host->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     kScreenWidth, kScreenHeight);
  if (!host->texture_) {
    error = SDL_GetError();
    return nullptr;
  }
  host->pixels_.assign(size_t(kScreenWidth) * kScreenHeight, 0xFF000000u);
  host->indexes_.assign(size_t(kScreenWidth) * kScreenHeight, 0);
  SDL_StopTextInput();  // keys by position only; no input method
  return host;
}

SdlHost::~SdlHost() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  // The texture goes before its renderer, because destroying a renderer also frees its textures
  // and would leave this pointer dangling.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlHost::Present(const Screen& screen, const TextConsole& console, bool graphics) {
  // The comparison is with the screen last drawn, so presenting an unchanged graphics screen does
  // not by itself cause a redraw.
  bool same = ever_drawn_ && graphics == shown_graphics_ &&
              (graphics ? screen.planes == shown_planes_ && screen.palette == shown_palette_ : false);
  if (!graphics) {
    same = false;  // the text screen is cheap; always take it
    pending_console_ = console;
  } else if (!same) {
    pending_.planes = screen.planes;
    pending_.palette = screen.palette;
  }
  pending_graphics_ = graphics;
  if (!same) dirty_ = true;
  Draw(false);
}

void SdlHost::Draw(bool force) {
  bool pointer_moved = mouse_.visible != shown_mouse_.visible ||
                       (mouse_.visible && (mouse_.x != shown_mouse_.x || mouse_.y != shown_mouse_.y));
  if (!dirty_ && !pointer_moved) return;
  uint64_t now = NowMs();
  // Returning here leaves dirty_ set and the shown state untouched, so a later call still sees the
  // work to be done.
  if (!force && ever_drawn_ && now - last_draw_ms_ < uint64_t(kFrameMs)) return;
  // A pointer move alone skips the conversion and reuses pixels_ from the previous frame.
  if (dirty_) {
    if (pending_graphics_) {
      PlanesToIndexBuffer(pending_, indexes_.data());
      IndexesToPixels(indexes_.data(), pending_.palette, pixels_.data());
      shown_planes_ = pending_.planes;
      shown_palette_ = pending_.palette;
    } else {
      RenderConsole(pending_console_, console_font_.size() >= 2048 ? console_font_.data() : nullptr, indexes_.data());
      IndexesToPixels(indexes_.data(), StandardPalette(), pixels_.data());
    }
    shown_graphics_ = pending_graphics_;
  }
  std::vector<uint32_t>* frame = &pixels_;
  std::vector<uint32_t> with_pointer;
  if (mouse_.visible && pending_graphics_) {
    // The pointer goes onto a copy so that pixels_ stays free of it; otherwise each move would
    // leave an old arrow behind.
    with_pointer = pixels_;
    DrawPointer(with_pointer.data(), mouse_.x, mouse_.y);
    frame = &with_pointer;
  }
  // The last argument is the length of a row in bytes, at four bytes per pixel.
  SDL_UpdateTexture(texture_, nullptr, frame->data(), kScreenWidth * 4);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  dirty_ = false;
  ever_drawn_ = true;
  shown_mouse_ = mouse_;
  last_draw_ms_ = now;
}

void SdlHost::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The picture itself has not changed, so without this Draw would find nothing to do after the
  // window changes size.
  dirty_ = true;
}

void SdlHost::HandleEvent(const SDL_Event& e, InputState& input) {
  switch (e.type) {
    case SDL_QUIT:
      input.quit_requested = true;
      // Pump's blocking loop ends only when a key is in the buffer, so the Esc is what wakes a
      // program waiting for one.
      input.keys.Push(key::Byte(key::kEsc));
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      input.shift = (k.mod & KMOD_SHIFT) != 0;
      if ((k.mod & KMOD_ALT) && (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER)) {
        // Holding Alt+Enter toggles once; the repeats are swallowed as well and never reach the
        // program as Enter.
        if (!e.key.repeat) ToggleFullScreen();
        break;
      }
      if (std::string pc = TranslateKey(k); !pc.empty()) input.keys.Push(pc);
      break;
    }
    case SDL_KEYUP:
      input.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      break;
    case SDL_MOUSEMOTION:
      input.mouse.x = std::clamp(e.motion.x, 0, kScreenWidth - 1);
      input.mouse.y = std::clamp(e.motion.y, 0, kScreenHeight - 1);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Left, right and middle map to bits 1, 2 and 4. Other buttons give 0, which leaves the mask
      // alone while the position is still updated.
      int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                : e.button.button == SDL_BUTTON_MIDDLE ? 4 : 0;
      if (e.type == SDL_MOUSEBUTTONDOWN) input.mouse.buttons |= bit;
      else input.mouse.buttons &= ~bit;
      input.mouse.x = std::clamp(e.button.x, 0, kScreenWidth - 1);
      input.mouse.y = std::clamp(e.button.y, 0, kScreenHeight - 1);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) dirty_ = true;
      break;
    default:
      break;
  }
}

// Blocking reads return only once a key is buffered; mouse events are recorded but don't end the
// wait. Other kinds drain the event queue, draw if due and return at once.
void SdlHost::Pump(InputState& input, ReadKind kind) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input);
  mouse_ = input.mouse;
  if (kind != ReadKind::Blocking) {
    Draw(false);
    return;
  }
  while (input.keys.Empty()) {
    Draw(true);
    // The timeout only sends the loop round again; Draw(true) then returns early if neither the
    // screen nor the pointer has changed.
    if (SDL_WaitEventTimeout(&e, 100)) {
      HandleEvent(e, input);
      while (SDL_PollEvent(&e)) HandleEvent(e, input);
      mouse_ = input.mouse;
    }
  }
  // Shows changes that came in with the last batch of events, such as a pointer move just before
  // the key.
  Draw(true);
}

uint64_t SdlHost::NowMs() { return SDL_GetTicks64(); }

void SdlHost::SleepMs(int ms) {
  // Drawing comes first so that a pending frame, if the rate limit allows it, is visible during
  // the pause.
  Draw(false);
  if (ms > 0) SDL_Delay(uint32_t(ms));
}

void SdlHost::Tone(int hz, int ms) {
  if (!audio_) {
    // Without sound the call still takes its full time, so the program's pacing is kept. audio_
    // stays zero, so the next tone tries again.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SleepMs(ms);
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio_) return SleepMs(ms);
    // SDL opens audio devices paused, so queued samples would not play without this.
    SDL_PauseAudioDevice(audio_, 0);
  }
  const int rate = 22050, n = rate * ms / 1000;
  std::vector<int16_t> wave(size_t(std::max(n, 0)));
  // i * 2 * hz / rate counts half periods, and its lowest bit picks the level. At 440 Hz samples 0
  // to 25 give 0 and are low, and sample 26 gives 22880 / 22050 = 1 and is high.
  for (int i = 0; i < n; ++i) wave[size_t(i)] = ((i * 2 * hz / rate) & 1) ? 3000 : -3000;  // square wave
  SDL_QueueAudio(audio_, wave.data(), uint32_t(wave.size() * sizeof(int16_t)));
  // Queueing returns at once, so this sleep is what makes the call last as long as the tone.
  SleepMs(ms);
}

int SdlHost::ClockSeconds() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_sec;
}

}  // namespace vex
