#pragma once
// The Console in a desktop window: the screen's picture scaled by whole
// factors and letterboxed, typed text and keys from the window system, the
// bell as a short tone (a flash of the window without an audio device).
// Closing the window ends the program with status 0. The window system
// stays inside window_host.cpp; this header does not name it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_host.h"

namespace zelt {

class WindowHost : public ConsoleHost {
 public:
  // An idle key poll waits this long for input before it answers empty.
  static constexpr int kIdlePollMs = 10;

  // Opens the window, or gives null and says why: no display (neither
  // DISPLAY nor WAYLAND_DISPLAY set), or the window system refused.
  static std::unique_ptr<WindowHost> open(std::string& error);
  ~WindowHost() override;

  void waitForKey(const Console& console, KeyQueue& keys) override;
  void pollInput(const Console& console, KeyQueue& keys) override;
  void bell() override;
  const Font& font() const override;
  // Uploads the picture only when it changed; redraws after exposure or resize.
  void present(const Console& console) override;
  // Saves the screen in the current directory; the window title says how it went.
  void snapshot(const Console& console) override;

 private:
  struct Sdl;
  explicit WindowHost(std::unique_ptr<Sdl> sdl);
  // Drains waiting events into the queue, first waiting up to `timeoutMs`
  // (-1: without limit) for one.
  void pump(KeyQueue& keys, int timeoutMs);

  std::unique_ptr<Sdl> sdl_;
};

// Key mapping, pure so it is tested without a display. `keycode` and `mods`
// are the window system's key code and modifier state as it reports them.
// Printable keys give nothing here: their character arrives as text. Left
// Alt or Ctrl with a printable key gives a key (the character's text, if
// any, is then dropped), as a terminal does: Ctrl with a letter its control
// code, everything else Unknown. Right Alt is left to the layout (AltGr).
// Keypad keys give editing keys while Num Lock is off. Modifier keys alone,
// and keys this program has no use for, give nothing.
std::optional<Key> keyFromWindow(std::int32_t keycode, std::uint16_t mods);
// Typed text (UTF-8) as keys: code page 437 characters, Unknown for a
// character without a code.
std::vector<Key> keysFromText(std::string_view utf8);

}  // namespace zelt
