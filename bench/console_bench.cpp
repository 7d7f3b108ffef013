// Costs of the console paths a screen repeats: number text, numeric value,
// and a full screen drawn and echoed through a line entry.
#include <benchmark/benchmark.h>

#include "app/main_program.h"
#include "host/headless_host.h"

namespace {

void BM_FormatNumber(benchmark::State& state) {
  float v = 1.234567e-3f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelt::formatNumber(v));
    v *= 1.0001f;
  }
}
BENCHMARK(BM_FormatNumber);

void BM_NumericValue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zelt::numericValue("  12.5E-3 volts"));
}
BENCHMARK(BM_NumericValue);

void BM_MenuScreen(benchmark::State& state) {
  for (auto _ : state) {
    zelt::HeadlessHost host;
    zelt::Console console(host);
    host.type("12345678{Home}{Ins}9{Enter}");
    benchmark::DoNotOptimize(zelt::showMainMenu(console));
  }
}
BENCHMARK(BM_MenuScreen);

}  // namespace
