#include "host/unattended_host.h"

namespace zelt {

void UnattendedHost::waitForKey(const Console&, KeyQueue& keys) {
  keys.push(Key::named(KeyName::Enter));
}

}  // namespace zelt
