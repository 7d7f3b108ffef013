#include "report/figure_text.h"

#include "console/number_text.h"
#include "console/cp437.h"
#include "state/panel_values.h"

namespace zelt {

std::string figure(float value) {
  std::string text = formatNumber(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string resistanceText(float ohms) {
  const ScaledResistance r = scaleResistance(ohms);
  return figure(r.value) + " " + std::string(r.letter) + "Ω";
}

std::string utf8FromCp437(std::string_view text) {
  std::string out;
  for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace zelt
