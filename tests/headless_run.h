#pragma once
// Runs a piece of the program on the headless host with a key script, until
// it returns, ends the program, or waits for a key the script does not hold.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "host/testing/headless_host.h"

namespace zelt::testing {

// The characters of one row, columns `from` to `to`.
inline std::string rowText(const TextScreen& s, int row, int from = 1, int to = kColumns) {
  std::string t;
  for (int c = from; c <= to; ++c) t += static_cast<char>(s.cell(row, c).code);
  return t;
}

struct HeadlessRun {
  HeadlessHost host;
  Console console{host};

  enum class End { Returned, Exited, WaitingForKey };
  End end = End::Returned;
  std::optional<int> exitStatus;

  End run(std::string_view script, const std::function<void(Console&)>& body) {
    host.type(script);
    try {
      body(console);
      end = End::Returned;
    } catch (const ProgramExit& e) {
      end = End::Exited;
      exitStatus = e.status;
    } catch (const ScriptExhausted&) {
      end = End::WaitingForKey;
    }
    return end;
  }
};

}  // namespace zelt::testing
