// The report of one design as `zelt design` makes it: the computation with
// its three table searches, then the real gain, the worst case and the
// search of the whole table for a closer pair. The 1 % table is the longest.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "design/component_computation.h"
#include "design/standard_values.h"
#include "host/testing/headless_host.h"
#include "report/design_report.h"

namespace {

void BM_DesignReport(benchmark::State& state) {
  const std::filesystem::path data = ZELT_SOURCE_DIR "/data";
  zelt::HeadlessHost host;
  zelt::Console console(host);
  for (auto _ : state) {
    zelt::DesignState design;
    design.selection = 1;
    design.supplyVoltage = 15;
    design.inputMax = 1;
    design.gain = 10;
    design.tolerance = static_cast<float>(state.range(0));
    design.opAmpModel = "NE531N";
    zelt::computeComponents(console, design, data);
    auto table = zelt::RecordFile::open(data / zelt::standardValueTableName(design.tolerance));
    const auto report = zelt::makeDesignReport(design, *table);
    if (!report) state.SkipWithError("no report");
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_DesignReport)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
