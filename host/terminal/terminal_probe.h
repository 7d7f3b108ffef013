#pragma once
// What the terminal can show, learnt by asking it once at start: the kitty
// graphics query, the cell and text area in pixels, a direct colour set and
// read back, and last the primary device attributes, which every terminal
// answers, so that their answer ends the wait. Pure: the host sends
// queries() and hands over the answers as they come.
#include <string>

#include "host/terminal/pixel_size.h"
#include "host/terminal/terminal_answers.h"
#include "host/terminal/terminal_renderer.h"

namespace zelt {

struct TerminalFeatures {
  bool kittyGraphics = false;
  bool sixel = false;
  bool directColour = false;
  PixelSize cell{};      // as the terminal reported it
  PixelSize textArea{};  // likewise
};

// The queries worth sending: the others' answers cannot matter, or the
// terminal would show the query instead of answering it.
struct ProbeQueries {
  bool kittyGraphics = true;
  bool cellSize = true;
  bool directColour = true;
};

class TerminalProbe {
 public:
  // The most a terminal that answers nothing delays the first picture.
  static constexpr int kWaitMs = 100;

  // Leaves the colours at the terminal's defaults.
  static std::string queries(ProbeQueries which = {});
  // The cell size alone, asked again after a resize.
  static std::string cellSizeQuery();

  void take(const TerminalAnswer& answer);
  // The device attributes came: no answer to the queries is still on its way.
  bool answered() const { return answered_; }
  const TerminalFeatures& features() const { return features_; }

 private:
  TerminalFeatures features_;
  bool answered_ = false;
};

// The cell in pixels: as reported; else the text area over the cell count;
// else the window's pixels (from the terminal driver) over it; else unknown.
PixelSize cellSizeFrom(const TerminalFeatures& features, TermSize cells, PixelSize window);

}  // namespace zelt
