#pragma once
// The window system's key presses and typed text as the program's keys.
// Pure: it names only the window system's key codes, so it is tested
// without a display and without linking the window system.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace zelt {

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
