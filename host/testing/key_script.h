#pragma once
// Scripts of keys for tests and the headless host: plain text types its
// characters (UTF-8, mapped to code page 437); braces name a key:
// {Enter} {Esc} {Tab} {Backspace} {Left} {Right} {Up} {Down} {Home} {End}
// {Ins} {Del} {PageUp} {PageDown} {F1}..{F12} {Ctrl+C} {Ctrl+Left}
// {Ctrl+Right} {Ctrl+End} {Unknown} {LBrace}, and {Char:N} for code N.
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace zelt {

std::vector<Key> parseKeyScript(std::string_view script);

struct KeyScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace zelt
