#pragma once
// The Console: the text screen, printing, line entry, key poll and bell that
// every screen uses. It owns the screen model; a host shows it.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_host.h"
#include "console/key_queue.h"
#include "console/text_screen.h"

namespace zelt {

class Console {
 public:
  static constexpr int kTextRows = 25;
  static constexpr int kMaxLine = 255;

  explicit Console(ConsoleHost& host);

  // Screen operations.
  void showTextScreen();
  void clearScreen() { screen_.clear(); }
  void setColors(int fg, int bg) { screen_.setColors(fg, bg); }
  void moveCursor(int row, int col) { screen_.moveCursor(row, col); }
  void printText(std::string_view text, bool lineEnd);
  void printNumber(float value, bool lineEnd);

  // Keyboard.
  std::string readLine(std::string_view prompt);
  std::string pollKey();
  void beep() { host_.bell(); }
  [[noreturn]] void endProgram(int status = 0);

  const TextScreen& screen() const { return screen_; }
  TextScreen& screen() { return screen_; }
  KeyQueue& keys() { return keys_; }

  // The next key, waiting for one when none is queued.
  Key nextKey();

 private:
  // Prints without the fit rule: the text simply wraps at column 81.
  void printWrapped(std::string_view text);

  ConsoleHost& host_;
  TextScreen screen_;
  KeyQueue keys_;
};

// The way every screen places a line: cursor to (row, column), then the
// text with its line end.
void printLineAt(Console& console, int row, int col, std::string_view text);

// Number text and text helpers, free of any screen.
std::string blanks(std::size_t count);
std::string formatNumber(float value);
std::string repeatGlyph(int count, std::uint8_t code);
std::string upperCase(std::string_view text);
std::string leftText(std::string_view text, std::size_t count);
double numericValue(std::string_view text);

}  // namespace zelt
