// Writes the standard-value tables: zelt_generate_tables <directory>
// (the committed ones live in data/; a test checks they match this output).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "data/standard_series.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <directory>\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (const auto& series : zelt::tables::kSeries) {
    const std::string bytes = zelt::tables::tableBytes(zelt::tables::seriesValues(series));
    std::ofstream out(dir / series.fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "cannot write " << (dir / series.fileName) << "\n";
      return 1;
    }
    std::cout << series.fileName << ": " << bytes.size() / 8 << " values\n";
  }
  return 0;
}
