#include "design/component_computation.h"

#include "base/extended.h"
#include "design/opamp_design.h"
#include "design/standard_values.h"

namespace zelt {
namespace {

// Every intermediate between two stores carries a 64-bit significand; only
// the stores round to single.
using Wide = Extended;

// a ÷ b as IEEE arithmetic has it, spelt out for b = 0 so that no division
// by zero is ever evaluated: ±infinity, or NaN for 0 ÷ 0.
Wide divide(Wide a, Wide b) {
  if (b != 0) return a / b;
  if (a == 0 || isnan(a)) return Wide::quietNaN();
  return copysign(Wide::infinity(), a) * copysign(Wide{1}, b);
}

}  // namespace

void limitOutput(DesignState& state, float headroom) {
  const Wide limit = static_cast<Wide>(state.supplyVoltage) - headroom;
  if (!(limit > state.outputMax)) state.outputMax = static_cast<float>(limit);
}

int standardValueClass(float tolerance) {
  if (tolerance == 5.0f) return 5;
  if (tolerance == 10.0f) return 10;
  return 1;
}

std::string standardValueTableName(float tolerance) {
  return std::to_string(standardValueClass(tolerance)) + "RESARY.DAT";
}

// As r3 × (r2 ÷ (r2 + r3)). The sum is zero when a gain far below 1 makes R3
// exactly −R2 (LF351N); the infinite result is out of every table's span, so
// the search gives the table's first value.
float parallelResistance(float r2, float r3) {
  return static_cast<float>(static_cast<Wide>(r3) * divide(r2, static_cast<Wide>(r2) + r3));
}

float outputHeadroom(std::string_view opAmpModel) { return opAmpModel == kLf351n ? 1.5f : 1.0f; }

void computeIdealValues(DesignState& state) {
  const float dividerCurrent = singleProduct(4e-7f, 100.0f);

  if (state.usesNe531n()) {
    state.outputMax = singleProduct(state.gain, state.inputMax);
    state.r3Ideal = static_cast<float>(static_cast<Wide>(state.inputMax) / dividerCurrent);
    // R2 follows the unlimited output, even when the limit below clips it.
    const float t = static_cast<float>(static_cast<Wide>(state.outputMax) / dividerCurrent);
    state.r2Ideal = static_cast<float>(static_cast<Wide>(t) - state.r3Ideal);
    state.r1Ideal = parallelResistance(state.r2Ideal, state.r3Ideal);
    limitOutput(state, outputHeadroom(state.opAmpModel));
  } else if (state.opAmpModel == kLf351n) {
    state.r2Ideal = 1000000.0f;
    state.r3Ideal = static_cast<float>(divide(state.r2Ideal, static_cast<Wide>(state.gain) - 1));
    state.r1Ideal = parallelResistance(state.r2Ideal, state.r3Ideal);
    state.outputMax = singleProduct(state.gain, state.inputMax);
    limitOutput(state, outputHeadroom(state.opAmpModel));
  }
}

void computeIdealDesign(DesignState& state, const OpAmpPart* part) {
  computeIdealValues(state);
  if (part) useOpAmpPart(state, *part);
}

Result<RecordFile> designComponents(DesignState& state, const std::filesystem::path& tableDir,
                                    const OpAmpPart* part, RecordFileLog* log) {
  computeIdealDesign(state, part);
  return roundToStandardTable(state, tableDir / standardValueTableName(state.tolerance), log);
}

Result<> computeComponents(Console& console, DesignState& state, const std::filesystem::path& tableDir,
                           RecordFileLog* log) {
  // In the colours the form left in force.
  console.clearScreen();
  console.moveCursor(12, 32);
  console.printText("COMPUTING VALUES", true);

  Result<> computed = Done{};
  if (Result<RecordFile> table = designComponents(state, tableDir, nullptr, log); !table)
    computed = table.error();
  // The table is closed before the user is told anything.
  if (!computed) showUnusableTable(console, standardValueTableName(state.tolerance));
  return computed;
}

}  // namespace zelt
