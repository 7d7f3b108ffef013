#pragma once
// The entry form's checks, free of any screen: how an answer becomes the
// single the form stores, and which refusal each stored value earns. The
// form and the command line both ask these, so both refuse alike.
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

// A refusal as the form prints it: the message over the question's row and
// the acknowledgement prompt below it (empty for the clip warning, which asks
// yes or no instead).
struct Refusal {
  std::string message;
  std::string prompt;
};

// The answer's numeric value, stored as a single. Values past the largest
// single become infinite so that the range checks refuse them.
float storedValue(std::string_view answer);

// The first refusal that applies, or none, in the form's order of tests.
std::optional<Refusal> supplyRefusal(float supplyVoltage);
std::optional<Refusal> inputRefusal(float inputMax, float supplyVoltage);
std::optional<Refusal> gainRefusal(float gain);

// Whether gain × input, stored as a single, exceeds the supply less 1 V: the
// form then warns and asks whether to go on.
bool clipsOutput(float gain, float inputMax, float supplyVoltage);
std::string clipWarning();

// The op-amp part for an accepted input.
std::string opAmpModelFor(float inputMax);

}  // namespace zelt
