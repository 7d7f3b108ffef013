#include "console/console.h"

namespace zelt {

Console::Console(ConsoleHost& host) : host_(host), screen_(kTextRows) {}

void Console::showTextScreen() {
  if (screen_.rows() != kTextRows) screen_.reset(kTextRows);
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

void Console::printNumber(float value, bool lineEnd) {
  printText(formatNumber(value) + " ", lineEnd);
}

Key Console::nextKey() {
  while (keys_.empty()) host_.waitForKey(*this, keys_);
  return *keys_.take();
}

std::string Console::pollKey() {
  if (keys_.empty()) host_.pollInput(*this, keys_);
  if (auto key = keys_.take()) return keyText(*key);
  return {};
}

void Console::endProgram(int status) { throw ProgramExit{status}; }

void printLineAt(Console& console, int row, int col, std::string_view text) {
  console.moveCursor(row, col);
  console.printText(text, true);
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string repeatGlyph(int count, std::uint8_t code) {
  return std::string(static_cast<std::size_t>(count < 0 ? 0 : count), static_cast<char>(code));
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string leftText(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, count));
}

}  // namespace zelt
