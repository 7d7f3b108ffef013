#pragma once
// Extended: the 80-bit extended real (sign, 15-bit exponent, 64-bit
// significand with its integer bit), computed with integers only so that
// every compiler and processor gives the same bits. Every operation rounds
// to nearest, ties to even, to 64 bits with gradual underflow, and NaNs come
// out as the x87 makes them: an invalid operation gives its default NaN
// (negative, quiet), a NaN operand comes out quieted, and of two NaN
// operands the one with the larger significand wins.
//
// Floats, doubles and integers convert exactly and implicitly, so mixed
// expressions read as they would with the built-in types; back to float or
// double is an explicit, correctly rounded cast.
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace zelt {

class Extended {
 public:
  constexpr Extended() = default;  // +0
  Extended(float value);           // NOLINT: exact, as a promotion is
  Extended(double value);          // NOLINT
  template <std::integral T>
  Extended(T value) {  // NOLINT
    const auto magnitude = static_cast<std::uint64_t>(value);
    if constexpr (std::is_signed_v<T>) {
      if (value < 0) {
        *this = fromInteger(true, 0 - magnitude);
        return;
      }
    }
    *this = fromInteger(false, magnitude);
  }

  // The raw encoding: sign and biased exponent in 16 bits, then the
  // significand. Non-canonical encodings (unnormals, pseudo-NaNs and
  // pseudo-infinities) are invalid operands, as on the x87.
  static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Extended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t signExponent() const { return signExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  static constexpr Extended infinity() { return fromBits(0x7FFF, 0x8000000000000000u); }
  // The positive quiet NaN with only the quiet bit set (the x87 default NaN, sign cleared).
  static constexpr Extended quietNaN() { return fromBits(0x7FFF, 0xC000000000000000u); }

  explicit operator float() const;
  explicit operator double() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend constexpr Extended operator-(Extended a) {
    return fromBits(static_cast<std::uint16_t>(a.signExponent_ ^ 0x8000), a.significand_);
  }
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered with everything, −0 equals +0.
  friend bool operator==(Extended a, Extended b);
  friend bool operator!=(Extended a, Extended b) { return !(a == b); }
  friend bool operator<(Extended a, Extended b);
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator<=(Extended a, Extended b);
  friend bool operator>=(Extended a, Extended b) { return b <= a; }

 private:
  static Extended fromInteger(bool negative, std::uint64_t magnitude);

  std::uint16_t signExponent_ = 0;
  std::uint64_t significand_ = 0;
};

// NaN here includes the encodings the x87 refuses as operands.
bool isnan(Extended x);
bool isinf(Extended x);
constexpr bool signbit(Extended x) { return (x.signExponent() & 0x8000) != 0; }
constexpr Extended abs(Extended x) {
  return Extended::fromBits(static_cast<std::uint16_t>(x.signExponent() & 0x7FFF), x.significand());
}
// x with the sign of s.
constexpr Extended copysign(Extended x, Extended s) {
  return Extended::fromBits(
      static_cast<std::uint16_t>((x.signExponent() & 0x7FFF) | (s.signExponent() & 0x8000)), x.significand());
}
inline Extended max(Extended a, Extended b) { return a < b ? b : a; }
inline Extended min(Extended a, Extended b) { return b < a ? b : a; }

// a × b as a single: formed wide, rounded once, as every stored product of
// two singles is.
inline float singleProduct(float a, float b) { return static_cast<float>(Extended{a} * b); }

}  // namespace zelt
