#pragma once
// A text form of the screen for golden files: a header with the cursor, then
// for each row its text (code page 437 shown as Unicode) and, beneath it, its
// colour pairs as runs of "FB*count" (foreground, background in hex).
#include <string>

#include "console/text_screen.h"

namespace zelt {

std::string dumpScreen(const TextScreen& screen);

}  // namespace zelt
