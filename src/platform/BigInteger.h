#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace grovanta::platform {

// An arbitrary-precision signed integer for leaves, incomes, prices and
// experience, which outgrow 64 bits early in the game. Any integer type
// converts to it implicitly, so `gold + 5` and `price >= 100` read naturally.
class BigInteger {
  public:
    BigInteger() = default;
    template <std::signed_integral T>
    requires(sizeof(T) <= sizeof(long)) BigInteger(T value) : value_(static_cast<long>(value)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= sizeof(unsigned long)) BigInteger(T value)
        : value_(static_cast<unsigned long>(value)) {}

    // Only an optional '-' followed by one or more decimal digits; no spaces,
    // no '+', nothing after. Leading zeros are allowed ("007" is 7).
    static std::optional<BigInteger> Parse(std::string_view text);
    // Decimal, with a leading '-' when negative and no leading zeros.
    std::string ToString() const;

    // Raises to a power; x.Pow(0) is 1 for every x, 0 included. The cost
    // grows with the size of the result, so keep exponents to what the
    // game's prices need.
    BigInteger Pow(uint32_t exponent) const;

    int Sign() const { return sgn(value_); }
    bool IsZero() const { return Sign() == 0; }
    // The value if it fits in 64 bits.
    std::optional<int64_t> ToInt64() const;

    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    // Truncates toward zero (-7 / 2 is -3). Dividing by zero gives 0 rather
    // than a crash: a zero price or rate from bad data must not end the game.
    BigInteger& operator/=(const BigInteger& other);

    // Each writes into a fresh result rather than a copy of the left side,
    // which would copy all its digits first; a temporary is reused instead.
    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator+(BigInteger&& a, const BigInteger& b) { return std::move(a += b); }
    friend BigInteger operator-(BigInteger&& a, const BigInteger& b) { return std::move(a -= b); }
    friend BigInteger operator*(BigInteger&& a, const BigInteger& b) { return std::move(a *= b); }
    friend BigInteger operator/(BigInteger&& a, const BigInteger& b) { return std::move(a /= b); }
    BigInteger operator-() const;

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a.value_, b.value_) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return cmp(a.value_, b.value_) <=> 0;
    }

  private:
    mpz_class value_;
};

}  // namespace grovanta::platform
