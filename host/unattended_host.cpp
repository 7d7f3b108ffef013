#include "host/unattended_host.h"

#include "host/cp437_font.h"

namespace zelt {

const Font& UnattendedHost::font() const { return cp437Font(); }

void UnattendedHost::waitForKey(const Console& console, KeyQueue& keys) {
  if (onWait) onWait(console);
  keys.push(Key::named(KeyName::Enter));
}

}  // namespace zelt
