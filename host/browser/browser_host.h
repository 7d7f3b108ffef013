#pragma once
// The Console on a web page: the screen drawn on a canvas, keys from the
// page's keyboard handlers (as the bytes a terminal would send, so every
// host reads a key the same way), the bell as a short tone or a flash, F12
// as a PNG download. Waits suspend the program until the page has a key,
// so the page uses no CPU meanwhile. The page side is page.js.
#include <string>

#include "console/line_buffer.h"
#include "host/polling/polling_host.h"
#include "host/keys/key_decoder.h"
#include "host/screen_text/screen_watch.h"

namespace zelt {

class BrowserHost : public PollingHost {
 public:
  // A poll answers empty after this long without a key. Keys end the wait
  // at once, so it only bounds how long a poll loop is held.
  static constexpr int kIdlePollMs = 100;

  // The most a paste brings, in characters: the answers of a whole design
  // (eight full lines) with room to spare. The page drops the rest with one
  // bell, so that no paste can fill the program's memory or hold it busy.
  static constexpr int kPasteLimit = 8 * (static_cast<int>(LineBuffer::kMaxLength) + 1);

  BrowserHost();

  // Bells rung between two presents sound once, with the next.
  void bell() override { bellRung_ = true; }
  // Draws on the canvas, telling the page which screen is up, and mirrors the text for screen readers, only
  // when the screen changed since it was last shown.
  void present(const Console& console) override;
  // Downloads the screen as a PNG, named by the page for the design shown
  // and the time.
  void snapshot(const Console& console) override;

  // The design report's text for the page to show beside the result, and
  // the answers that made it (a JSON object) for the explorer to run
  // `zelt design` on; an empty text takes it away.
  static void showReport(const std::string& text, const std::string& answers);

 private:
  // Moves the page's waiting keys into the queue, first waiting up to
  // `timeoutMs` (-1: without limit) for one.
  void pump(KeyQueue& keys, int timeoutMs) override;

  KeyDecoder decoder_;
  ScreenWatch shown_;
  std::string mirrored_;
  bool bellRung_ = false;
};

}  // namespace zelt
