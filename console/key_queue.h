#pragma once
// Keys typed ahead wait here, in order, for whichever of readLine and pollKey
// asks next.
#include <deque>
#include <optional>

#include "console/key.h"

namespace zelt {

class KeyQueue {
 public:
  void push(const Key& key) { keys_.push_back(key); }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  const Key* front() const { return keys_.empty() ? nullptr : &keys_.front(); }
  std::optional<Key> take() {
    if (keys_.empty()) return std::nullopt;
    Key k = keys_.front();
    keys_.pop_front();
    return k;
  }

 private:
  std::deque<Key> keys_;
};

}  // namespace zelt
