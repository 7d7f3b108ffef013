#include "console/console.h"

#include <stdexcept>

#include "console/cp437_font.h"

namespace zelt {

Console::Console(ConsoleHost& host) : host_(host), screen_(kTextRows) {}

void Console::showTextScreen() {
  if (!graphicsOpen_) return;
  graphicsOpen_ = false;
  screen_.setSink(nullptr);
  screen_.reset(kTextRows);
}

void Console::openGraphics() {
  graphics_.open(cp437Font());
  graphicsOpen_ = true;
  screen_.setColors(graphics_.foreground(), 0);
  screen_.reset(kGraphicsRows);
  screen_.setSink(&graphics_);
}

GraphicsScreen& Console::canvas() {
  if (!graphicsOpen_) throw std::logic_error("drawing on the graphics screen while it is not open");
  return graphics_;
}

void Console::setForeground(int colour) {
  graphics_.setForeground(colour);
  screen_.setColors(graphics_.foreground(), 0);
}

void Console::printText(std::string_view text, bool lineEnd) {
  const int left = kColumns + 1 - screen_.cursorCol();
  if (static_cast<int>(text.size()) > left && screen_.cursorCol() != 1) screen_.lineEnd();
  printWrapped(text);
  if (lineEnd) screen_.lineEnd();
}

void Console::printWrapped(std::string_view text) {
  for (char c : text) screen_.putChar(static_cast<std::uint8_t>(c));
}

void Console::printNumber(float value, bool lineEnd) { printText(printedNumber(value), lineEnd); }

void Console::takeSnapshotKeys() {
  while (const Key* key = keys_.front()) {
    if (key->name != KeyName::F12) return;
    keys_.take();
    host_.snapshot(*this);
  }
}

Key Console::nextKey() {
  for (;;) {
    takeSnapshotKeys();
    if (!keys_.empty()) return *keys_.take();
    host_.waitForKey(*this, keys_);
  }
}

std::string Console::pollKey() {
  takeSnapshotKeys();
  if (keys_.empty()) {
    host_.pollInput(*this, keys_);
    takeSnapshotKeys();
  }
  if (auto key = keys_.take()) return keyText(*key);
  return {};
}

void Console::endProgram(int status) {
  // The user sees the last frame before the host gives the terminal back.
  host_.present(*this);
  throw ProgramExit{status};
}

void printLineAt(Console& console, int row, int col, std::string_view text) {
  console.moveCursor(row, col);
  console.printText(text, true);
}

}  // namespace zelt
