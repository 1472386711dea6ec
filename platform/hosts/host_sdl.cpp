#include "platform/hosts/host_sdl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "platform/hosts/sdl_audio.h"
#include "platform/screen/png_write.h"

namespace vex {

namespace {

// Video drivers that cannot block on events (dummy, offscreen) make SDL's
// own wait poll every millisecond; the host polls this often instead.
constexpr int kNoWaitSliceMs = 5;

}  // namespace

// Keys by physical position, the way a PC keyboard with the US layout
// reports them, whatever layout or input method the desktop uses.
std::string PcKeyFor(const SDL_Keysym& k) {
  const bool shift = (k.mod & KMOD_SHIFT) != 0;
  const bool ctrl = (k.mod & KMOD_CTRL) != 0;
  const bool alt = (k.mod & KMOD_ALT) != 0;
  const SDL_Scancode s = k.scancode;
  if (alt && (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER)) return {};  // full screen
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    char letter = char('a' + (s - SDL_SCANCODE_A));
    if (alt) return key::Ext(key::AltScan(letter));
    if (ctrl) return key::Byte(uint8_t(letter - 'a' + 1));
    return key::Byte(uint8_t(shift ? letter - 32 : letter));
  }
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
  if (!(k.mod & KMOD_NUM)) {
    // The keypad without Num Lock is the second set of cursor keys.
    static const std::pair<SDL_Scancode, uint8_t> kPad[] = {
        {SDL_SCANCODE_KP_8, key::kUp},   {SDL_SCANCODE_KP_2, key::kDown}, {SDL_SCANCODE_KP_4, key::kLeft},
        {SDL_SCANCODE_KP_6, key::kRight}, {SDL_SCANCODE_KP_7, key::kHome}, {SDL_SCANCODE_KP_1, key::kEnd},
        {SDL_SCANCODE_KP_9, key::kPgUp}, {SDL_SCANCODE_KP_3, key::kPgDn}, {SDL_SCANCODE_KP_0, key::kIns},
        {SDL_SCANCODE_KP_PERIOD, key::kDel}};
    for (const auto& [pad, scan] : kPad)
      if (pad == s) return key::Ext(ctrl && scan == key::kLeft ? key::kCtrlLeft : ctrl && scan == key::kRight ? key::kCtrlRight : scan);
    if (s == SDL_SCANCODE_KP_5) return {};
  }
  for (const Sym& sym : kSymbols)
    if (sym.s == s) return key::Byte(uint8_t(shift ? sym.shifted : sym.plain));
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
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return key::Ext(uint8_t(key::kF1 + (s - SDL_SCANCODE_F1)));
  return {};
}

namespace {

bool SameCells(const TextConsole& a, const TextConsole& b) {
  const auto& ca = a.Cells();
  const auto& cb = b.Cells();
  for (size_t r = 0; r < ca.size(); ++r)
    for (size_t c = 0; c < ca[r].size(); ++c)
      if (ca[r][c].ch != cb[r][c].ch || ca[r][c].colour != cb[r][c].colour) return false;
  return true;
}

}  // namespace

namespace {

// SDL opens the X input method while it starts, and the input method parses
// the locale's compose table, almost six thousand lines for a UTF-8 locale:
// two thirds of SDL's start on X11. The programs read keys by position and
// type Korean with their own automaton, so they never use the input method
// or its table; it is pointed at an empty file while SDL starts, and the
// environment is put back as it was at once, so nothing started later sees
// the change.
class EmptyComposeTable {
 public:
  EmptyComposeTable() {
    if (const char* old = std::getenv(kVariable)) old_ = old;
    ::setenv(kVariable, "/dev/null", 1);
  }
  ~EmptyComposeTable() {
    if (old_) ::setenv(kVariable, old_->c_str(), 1);
    else ::unsetenv(kVariable);
  }
  EmptyComposeTable(const EmptyComposeTable&) = delete;
  EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

 private:
  static constexpr const char* kVariable = "XCOMPOSEFILE";
  std::optional<std::string> old_;
};

int InitVideo() {
  EmptyComposeTable no_compose;
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

namespace {

// The largest whole zoom whose window fits the desktop's usable area (the
// screen without its panels), leaving room for the window's title bar.
int LargestScaleThatFits() {
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 2;
    area = {0, 0, mode.w, mode.h - 48};
  }
  constexpr int kTitleBar = 40;
  const int fit = std::min(area.w / kScreenWidth, (area.h - kTitleBar) / kScreenHeight);
  return std::clamp(fit, 1, 8);
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::Create(const std::string& title, int scale, std::string& error) {
  // Ctrl+C and kill end the program as for any terminal program; the
  // window's close button is what asks the program to quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The frame goes to the window's own surface (shared memory on X11), never
  // through a texture that would load an OpenGL driver first.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (InitVideo() != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (scale <= 0) scale = LargestScaleThatFits();
  std::unique_ptr<SdlHost> host(new SdlHost());
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  host->events_can_wait_ = driver != "dummy" && driver != "offscreen";
  host->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!host->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(host->window_, kScreenWidth, kScreenHeight);
  host->FitToWindow();
  if (!SDL_GetWindowSurface(host->window_)) {
    error = SDL_GetError();
    return nullptr;
  }
  host->pixels_.assign(size_t(kScreenWidth) * kScreenHeight, 0xFF000000u);
  host->indexes_.assign(size_t(kScreenWidth) * kScreenHeight, 0);
  host->console_pixels_.assign(size_t(kScreenWidth) * kScreenHeight, 0);
  SDL_StopTextInput();  // keys by position only; no input method
  return host;
}

SdlHost::~SdlHost() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlHost::Present(const Screen& screen, const TextConsole& console, bool graphics) {
  source_screen_ = &screen;
  source_console_ = &console;
  source_graphics_ = graphics;
  SeeKeys();
  // Looking at the frame costs a comparison of the whole screen, so it is
  // done at most once a frame time, unless the program just took a key or
  // changed screens; Pump looks once more before it waits.
  const bool due = !ever_drawn_ || graphics != pending_graphics_ || KeyConsumed() ||
                   NowMs() - last_take_ms_ >= uint64_t(kFrameMs);
  if (due) TakeFrame();
  Draw(false);
}

void SdlHost::TakeFrame() {
  if (!source_screen_) return;
  const Screen& screen = *source_screen_;
  const bool graphics = source_graphics_;
  bool changed = !ever_drawn_ || graphics != pending_graphics_;
  if (graphics) {
    const bool was_graphics = ever_drawn_ && pending_graphics_;
    const ChangedRows rows = was_graphics ? ChangedPlaneRows(screen, pending_) : ChangedRows().set();
    const bool palette = !was_graphics || screen.palette != pending_.palette;
    changed = changed || rows.any() || palette;
    if (changed) {
      pending_.planes = screen.planes;
      pending_.palette = screen.palette;
      stale_ |= rows;
      palette_changed_ = palette_changed_ || palette;
    }
  } else {
    changed = changed || !SameCells(*source_console_, pending_console_);
    if (changed) pending_console_ = *source_console_;
  }
  pending_graphics_ = graphics;
  if (changed) dirty_ = true;
  last_take_ms_ = NowMs();
}

// A key taken counts until its answer is on the window: reads in between
// (the icon editor reads the mouse right after each key) must not end it,
// or the answer waits for the next frame time. It ends with a drawn frame,
// when the program waits again, or after a few frame times.
void SdlHost::SeeKeys() {
  if (!input_) return;
  if (input_->keys.Size() < keys_seen_) {
    answer_due_ = true;
    answer_due_ms_ = NowMs();
  } else if (answer_due_ && NowMs() - answer_due_ms_ >= uint64_t(4 * kFrameMs)) {
    answer_due_ = false;
  }
  keys_seen_ = input_->keys.Size();
}

bool SdlHost::KeyConsumed() const { return answer_due_ || (input_ && input_->keys.Size() < keys_seen_); }

void SdlHost::Draw(bool force) {
  SeeKeys();
  // One pointer only: the program's replaces the desktop's over the window.
  cursor_.Show(mouse_.visible && pending_graphics_, fit_.scale);
  if (!dirty_ && !whole_window_ && !mark_stale_) return;
  uint64_t now = NowMs();
  // At most one frame per kFrameMs, except right after the program took a
  // key: its answer to the key shows at once.
  if (!force && ever_drawn_ && !KeyConsumed() && now - last_draw_ms_ < uint64_t(kFrameMs)) return;
  const bool drew_answer = dirty_;
  if (dirty_) ConvertChangedRows();
  PushToWindow();
  dirty_ = false;
  ever_drawn_ = true;
  last_draw_ms_ = now;
  if (drew_answer) answer_due_ = false;
}

void SdlHost::ConvertChangedRows() {
  if (pending_graphics_) {
    if (palette_changed_) stale_.set();
    PlanesRowsToPixels(pending_, pending_.palette, stale_, pixels_.data());
    changed_ |= stale_;
  } else {
    RenderConsole(pending_console_, nullptr, indexes_.data());
    DrawConsoleCursor(pending_console_, indexes_.data());
    IndexesToPixels(indexes_.data(), StandardPalette(), console_pixels_.data());
    changed_ |= TakeChangedPixelRows(console_pixels_.data(), pixels_.data());
  }
  stale_.reset();
  palette_changed_ = false;
}

void SdlHost::PushToWindow() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;  // the window is being resized; its events come next
  if (whole_window_) {
    fit_ = FitFrame(surface->w, surface->h);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    changed_.set();
  }
  mark_stale_ = false;
  if (changed_.none()) return;
  CopyRowsToSurface(pixels_.data(), changed_, fit_, surface, rects_);
  DrawMark(surface, changed_);
  if (whole_window_) SDL_UpdateWindowSurface(window_);
  else SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
  ++frames_drawn_;
  changed_.reset();
  whole_window_ = false;
}

void SdlHost::SetInputMark(const InputMark& mark) {
  if (mark == mark_) return;
  MarkRowsChanged(mark_);  // what lay under the old mark comes back
  mark_ = mark;
  MarkRowsChanged(mark_);
  mark_stale_ = true;
}

void SdlHost::MarkRowsChanged(const InputMark& mark) {
  if (!mark.shown) return;
  for (int y = std::max(mark.y, 0); y < std::min(mark.y + mark.height, kScreenHeight); ++y) changed_.set(size_t(y));
}

void SdlHost::DrawMark(SDL_Surface* surface, const ChangedRows& copied) {
  if (!mark_.shown || mark_.argb.size() != size_t(mark_.width) * size_t(mark_.height)) return;
  bool under = false;
  for (int y = std::max(mark_.y, 0); y < std::min(mark_.y + mark_.height, kScreenHeight); ++y)
    under = under || copied.test(size_t(y));
  if (!under) return;  // the window still shows it
  const int s = fit_.scale;
  for (int y = 0; y < mark_.height; ++y)
    for (int x = 0; x < mark_.width; ++x) {
      const uint32_t c = mark_.argb[size_t(y) * size_t(mark_.width) + size_t(x)];
      SDL_Rect r{fit_.left + (mark_.x + x) * s, fit_.top + (mark_.y + y) * s, s, s};
      SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)));
    }
  // The mark's rows were copied, so their rectangles are already in rects_.
}

void SdlHost::FitToWindow() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  fit_ = FitFrame(w, h);
}

void SdlHost::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  whole_window_ = true;
}

void SdlHost::HandleEvent(const SDL_Event& e, InputState& input) {
  switch (e.type) {
    case SDL_QUIT:
      // The program answers with its leave question wherever it is; an Esc
      // would only close the innermost screen.
      input.quit_requested = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      input.shift = (k.mod & KMOD_SHIFT) != 0;
      if ((k.mod & KMOD_ALT) && (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER)) {
        if (!e.key.repeat) ToggleFullScreen();
        break;
      }
      if (std::string pc = PcKeyFor(k); !pc.empty() && !input.keys.Push(pc, e.key.repeat != 0))
        QueueTone(2000, 30);  // a held key runs on into a full buffer
      break;
    }
    case SDL_KEYUP:
      input.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      break;
    case SDL_MOUSEMOTION:
      input.mouse.x = e.motion.x;
      input.mouse.y = e.motion.y;
      WindowToScreen(fit_, input.mouse.x, input.mouse.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                : e.button.button == SDL_BUTTON_MIDDLE ? 4 : 0;
      if (e.type == SDL_MOUSEBUTTONDOWN) input.mouse.buttons |= bit;
      else input.mouse.buttons &= ~bit;
      input.mouse.x = e.button.x;
      input.mouse.y = e.button.y;
      WindowToScreen(fit_, input.mouse.x, input.mouse.y);
      break;
    }
    case SDL_MOUSEWHEEL:
      input.mouse.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        whole_window_ = true;
        FitToWindow();  // mouse events before the next frame need the new place
      }
      break;
    default:
      break;
  }
}

void SdlHost::Pump(InputState& input, ReadKind kind) {
  input_ = &input;
  SeeKeys();
  // The screen as it is now, also during busy work that only reads keys:
  // at once after the program took a key, else once a frame time.
  if (KeyConsumed() || NowMs() - last_take_ms_ >= uint64_t(kFrameMs)) {
    TakeFrame();
    Draw(false);
  }
  SDL_Event e;
  // Busy reads in quick succession (the mouse after the keyboard in one
  // poll, a loop checking for a key) ask the system for events at most once
  // a millisecond; idle and blocking reads always look.
  const uint64_t now = NowMs();
  if (kind != ReadKind::Busy || now != last_events_ms_) {
    last_events_ms_ = now;
    while (SDL_PollEvent(&e)) HandleEvent(e, input);
  }
  mouse_ = input.mouse;
  if (kind != ReadKind::Blocking) {
    Draw(false);
    if (kind == ReadKind::Idle) answer_due_ = false;  // the answer is complete
    keys_seen_ = input.keys.Size();
    return;
  }
  answer_due_ = false;
  // Wait on events, not in a spin: a program waiting for a key costs nothing.
  if (input.keys.Empty()) TakeFrame();  // what the program waits on must be shown
  while (input.keys.Empty() && !input.quit_requested) {
    Draw(true);
    if (WaitForEvent(e)) {
      HandleEvent(e, input);
      while (SDL_PollEvent(&e)) HandleEvent(e, input);
      mouse_ = input.mouse;
    }
  }
  Draw(true);
  keys_seen_ = input.keys.Size();
}

bool SdlHost::WaitForEvent(SDL_Event& e) {
  // Nothing but an event can end a key wait: no timeout, so a program
  // waiting for a key does not wake at all until one comes.
  ++wakeups_;
  if (events_can_wait_) return SDL_WaitEvent(&e) != 0;
  if (SDL_PollEvent(&e)) return true;
  SDL_Delay(kNoWaitSliceMs);
  return SDL_PollEvent(&e) != 0;
}

void SdlHost::WaitForQueuedEvent(int max_ms) {
  if (events_can_wait_) {
    // A null event leaves what arrived in the queue for the next Pump.
    SDL_WaitEventTimeout(nullptr, max_ms < 0 ? -1 : max_ms);
    return;
  }
  const uint64_t end = max_ms < 0 ? ~uint64_t(0) : NowMs() + uint64_t(max_ms);
  while (NowMs() < end) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    SDL_Delay(uint32_t(std::min<uint64_t>(kNoWaitSliceMs, end - NowMs())));
  }
}

int SdlHost::WaitForInput(int slice_ms, int max_ms) {
  (void)slice_ms;
  const uint64_t start = NowMs();
  // What the program shows while it waits must be on the window first: the
  // frame-rate limit may have held the last change back.
  TakeFrame();
  Draw(true);
  if (max_ms != 0) WaitForQueuedEvent(max_ms);
  ++wakeups_;
  return int(NowMs() - start);
}

uint64_t SdlHost::NowMs() { return SDL_GetTicks64(); }

void SdlHost::SleepMs(int ms) {
  Draw(false);
  if (ms > 0) {
    SDL_Delay(uint32_t(ms));
    ++wakeups_;
  }
}

// Queues a square wave on the sound device (opened at the first tone) and
// returns at once; no sound device means silence.
void SdlHost::QueueTone(int hz, int ms) {
  if (!audio_) {
    if (audio_failed_) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    std::string error;
    audio_ = OpenQuietAudio(want, have, error);
    if (!audio_) {
      // Said once; every later tone is silent without a word.
      audio_failed_ = true;
      std::fprintf(stderr, "%s\n", NoSoundLine(error).c_str());
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
  }
  const int rate = 22050, n = std::max(rate * ms / 1000, 0), half = std::max(rate / (2 * std::max(hz, 1)), 1);
  std::vector<int16_t> wave(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) wave[size_t(i)] = (i / half) % 2 ? 3000 : -3000;
  SDL_QueueAudio(audio_, wave.data(), uint32_t(wave.size() * sizeof(int16_t)));
}

// SDL's X11 driver turns the title into window properties through the C
// library's character type, and in the "C" locale the programs run in it
// sets only a Latin-1 reading of the bytes and never the UTF-8 title
// (_NET_WM_NAME) that desktops show: every Korean title, and every title
// after the first, stayed unseen. The title is set under a UTF-8 character
// type, and the locale is put back at once.
void SdlHost::SetTitle(const std::string& utf8) {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string old = current ? current : "C";
  const bool switched = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  SDL_SetWindowTitle(window_, utf8.c_str());
  if (switched) std::setlocale(LC_CTYPE, old.c_str());
}

void SdlHost::Tone(int hz, int ms) {
  QueueTone(hz, ms);
  SleepMs(ms);  // the program goes on when the tone has sounded
}

int SdlHost::ClockSeconds() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_sec;
}

}  // namespace vex
