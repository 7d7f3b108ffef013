#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/bit_cast.h"

namespace zelt {

namespace {

constexpr int kSignificantDigits = 7;

// A non-negative integer in base 10^9, least significant limb first. A single
// expands to at most about 112 decimal digits, so a handful of limbs will do.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint32_t value) {
    limbs_.push_back(value % kBase);
    if (value >= kBase) limbs_.push_back(value / kBase);
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  std::string digits() const {
    std::string out = std::to_string(limbs_.back());
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      const std::string limb = std::to_string(*it);
      out.append(9 - limb.size(), '0');
      out += limb;
    }
    return out;
  }

 private:
  static constexpr std::uint32_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> limbs_;
};

// digits × 10^exponent, digits without leading zeros.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The exact decimal value of a finite, non-zero |value|. A single is
// m × 2^k with an integer m; for k < 0 that equals m × 5^-k × 10^k, so the
// digits are those of an integer either way.
Decimal exactDecimal(float value) {
  const std::uint32_t bits = bitCast<std::uint32_t>(value);
  const std::uint32_t field = (bits >> 23) & 0xFF;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  const std::uint32_t mantissa = field == 0 ? fraction : (fraction | 0x800000);
  const int power = field == 0 ? -149 : static_cast<int>(field) - 150;

  BigDecimal number(mantissa);
  Decimal result;
  if (power >= 0) {
    for (int i = 0; i < power; ++i) number.multiply(2);
  } else {
    for (int i = 0; i < -power; ++i) number.multiply(5);
    result.exponent = power;
  }
  result.digits = number.digits();
  return result;
}

// Half away from zero on the exact digits: the first dropped digit alone
// decides, so a tie is never settled towards even.
void roundToSignificant(Decimal& d) {
  if (d.digits.size() > kSignificantDigits) {
    const bool up = d.digits[kSignificantDigits] >= '5';
    d.exponent += static_cast<int>(d.digits.size()) - kSignificantDigits;
    d.digits.resize(kSignificantDigits);
    if (up) {
      std::size_t i = d.digits.size();
      while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
      if (i == 0) {
        // All nines: the carry makes 10000000, one digit too many.
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
      } else {
        ++d.digits[i - 1];
      }
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
}

std::string layout(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  const int p = e + n;  // digits before the point
  if (e >= -7 && e <= 7 && p <= 7) {
    if (p >= n) return d.digits + std::string(static_cast<std::size_t>(p - n), '0');
    if (p > 0) return d.digits.substr(0, p) + "." + d.digits.substr(p);
    return "." + std::string(static_cast<std::size_t>(-p), '0') + d.digits;
  }
  std::string out(1, d.digits[0]);
  if (n > 1) out += "." + d.digits.substr(1);
  const int x = p - 1;
  const std::string magnitude = std::to_string(x < 0 ? -x : x);
  out += x < 0 ? "E-" : "E+";
  if (magnitude.size() < 2) out += '0';
  return out + magnitude;
}

}  // namespace

// Infinities and NaN have no digits; they print as " INF", "-INF" and " NAN"
// (NaN without a sign) so that an overflowed value still shows something.
std::string formatNumber(float value) {
  if (std::isnan(value)) return " NAN";
  const std::string sign = value < 0 ? "-" : " ";
  if (std::isinf(value)) return sign + "INF";
  if (value == 0) return " 0";  // -0 too: it is not below zero
  Decimal d = exactDecimal(value);
  roundToSignificant(d);
  return sign + layout(d);
}

std::string printedNumber(float value) { return formatNumber(value) + " "; }

}  // namespace zelt
