// Stand-in entry until the terminal host lands: shows the screen as text
// on stdout at every wait and reads answers as lines from stdin.
#include <iostream>

#include "app/main_program.h"
#include "host/key_script.h"
#include "host/screen_dump.h"
#include "host/table_directory.h"

namespace {

class LineHost : public zelt::ConsoleHost {
 public:
  void waitForKey(const zelt::Console& console, zelt::KeyQueue& keys) override {
    std::cout << zelt::dumpScreen(console.screen()) << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) throw zelt::ProgramExit{0};
    for (unsigned char ch : line) keys.push(zelt::Key::character(ch));
    keys.push(zelt::Key::named(zelt::KeyName::Enter));
  }
  void pollInput(const zelt::Console& console, zelt::KeyQueue& keys) override {
    waitForKey(console, keys);
  }
  void bell() override { std::cout << '\a'; }
};

}  // namespace

int main() {
  LineHost host;
  zelt::Console console(host);
  zelt::DesignState state;
  try {
    zelt::runMainProgram(console, state, zelt::findTableDirectory());
  } catch (const zelt::ProgramExit& e) {
    return e.status;
  }
}
