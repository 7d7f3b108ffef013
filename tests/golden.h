#pragma once
// Golden screen files: tests/golden/<name>.txt holds the expected dump.
// ZELT_UPDATE_GOLDEN=1 writes the current dump instead (review the diff).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "console/text_screen.h"
#include "host/screen_dump.h"

namespace zelt::testing {

inline void expectGolden(const std::string& name, const TextScreen& screen) {
  const std::string path = std::string(ZELT_GOLDEN_DIR) + "/" + name + ".txt";
  const std::string actual = dumpScreen(screen);
  if (const char* update = std::getenv("ZELT_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path << " (run with ZELT_UPDATE_GOLDEN=1)";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), actual) << "screen differs from " << path;
}

}  // namespace zelt::testing
