#include "host/browser/browser_host.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/colors.h"
#include "console/console.h"
#include "console/cp437_font.h"
#include "host/screen_text/screen_text.h"
#include "host/image/window_picture.h"

// The page's side of each call is in page.js (Module.zelt).
EM_JS(void, zelt_page_wait, (int timeoutMs), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.zelt.waitKey(
        timeoutMs, function() { wakeUp(); });
  });
});
EM_JS(int, zelt_page_next_length, (), { return Module.zelt.nextKeyLength(); });
EM_JS(void, zelt_page_take, (char* buffer), { Module.zelt.takeKey(buffer); });
EM_JS(void, zelt_page_start, (int pasteLimit), { Module.zelt.start(pasteLimit); });
EM_JS(void, zelt_page_draw, (const std::uint8_t* rgba, int width, int height, bool graphics),
      { Module.zelt.draw(rgba, width, height, graphics); });
EM_JS(void, zelt_page_save, (const std::uint8_t* rgba, int width, int height),
      { Module.zelt.save(rgba, width, height); });
EM_JS(void, zelt_page_mirror, (const char* text), { Module.zelt.mirror(UTF8ToString(text)); });
EM_JS(void, zelt_page_bell, (), { Module.zelt.bell(); });
EM_JS(void, zelt_page_report, (const char* text, const char* answers),
      { Module.zelt.report(UTF8ToString(text), UTF8ToString(answers)); });

namespace zelt {
namespace {

std::vector<std::uint8_t> rgbaOf(const IndexedImage& picture) {
  std::vector<std::uint8_t> rgba(picture.pixels.size() * 4);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb& c = kPalette[picture.pixels[i] & 15];
    rgba[i * 4] = c.r;
    rgba[i * 4 + 1] = c.g;
    rgba[i * 4 + 2] = c.b;
    rgba[i * 4 + 3] = 255;
  }
  return rgba;
}

}  // namespace

BrowserHost::BrowserHost() : PollingHost(kIdlePollMs) { zelt_page_start(kPasteLimit); }

void BrowserHost::pump(KeyQueue& keys, int timeoutMs) {
  if (timeoutMs != 0 && zelt_page_next_length() == 0) zelt_page_wait(timeoutMs);
  // One key event at a time, each resolved on its own: an Esc typed alone
  // stays an Esc even when the next key follows at once.
  for (int length; (length = zelt_page_next_length()) > 0;) {
    std::string bytes(static_cast<std::size_t>(length), '\0');
    zelt_page_take(bytes.data());
    for (const Key& k : decoder_.pushWhole(bytes)) keys.push(k);
  }
}

void BrowserHost::present(const Console& console) {
  if (bellRung_) zelt_page_bell();
  bellRung_ = false;
  if (!shown_.changed(console)) return;
  const IndexedImage picture = windowPicture(console, cp437Font());
  const std::vector<std::uint8_t> rgba = rgbaOf(picture);
  zelt_page_draw(rgba.data(), picture.width, picture.height, console.graphics() != nullptr);
  std::string text = screenText(console);
  if (text != mirrored_) {
    zelt_page_mirror(text.c_str());
    mirrored_ = std::move(text);
  }
  shown_.remember(console);
}

void BrowserHost::snapshot(const Console& console) {
  const IndexedImage picture = screenPicture(console, cp437Font());
  const std::vector<std::uint8_t> rgba = rgbaOf(picture);
  zelt_page_save(rgba.data(), picture.width, picture.height);
}

void BrowserHost::showReport(const std::string& text, const std::string& answers) {
  zelt_page_report(text.c_str(), answers.c_str());
}

}  // namespace zelt
