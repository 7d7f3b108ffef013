#pragma once
// A host without a display: keys come from a script, bells are counted, and
// the screen is read straight from the model. When the script runs out while
// the program waits for a key, ScriptExhausted ends the run.
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_host.h"

namespace zelt {

struct ScriptExhausted {};

class HeadlessHost : public ConsoleHost {
 public:
  // Empty polls answered before a poll loop counts as waiting for ever.
  static constexpr int kIdlePollLimit = 1000;

  void type(std::string_view script);
  void typeKeys(const std::vector<Key>& keys);

  void waitForKey(const Console& console, KeyQueue& keys) override;
  void pollInput(const Console& console, KeyQueue& keys) override;
  void bell() override { ++bells_; }
  // F12 saves into snapshotDir (the current directory when empty); each
  // result's message is kept.
  void snapshot(const Console& console) override;
  std::filesystem::path snapshotDir;
  const std::vector<std::string>& messages() const { return messages_; }

  int bells() const { return bells_; }
  int waits() const { return waits_; }
  std::size_t pending() const { return script_.size(); }

 private:
  std::deque<Key> script_;
  std::vector<std::string> messages_;
  int bells_ = 0;
  int waits_ = 0;
  int idlePolls_ = 0;
};

}  // namespace zelt
