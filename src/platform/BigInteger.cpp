/*
 * Wraps GMP's integer type to give whole numbers of any size with decimal text and arithmetic.
 * Text enters through Parse, which checks it before GMP sees it, and leaves through ToString. The
 * compound operators let GMP write back into the left side, while the binary ones write into a new
 * result that starts at zero.
 */
#include "platform/BigInteger.h"

#include <cstring>
#include <limits>

namespace grovanta::platform {

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    // For "-42" digitsFrom is 1 and the loop checks "42"; "" and "-" have no digits left and fail
    // the size test.
    size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() == digitsFrom) return std::nullopt;
    for (size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    // GMP wants a terminated string and would also skip spaces inside it,
    // which is why the text is checked above rather than left to GMP.
    std::string terminated(text);
    BigInteger result;
    if (mpz_set_str(result.value_.get_mpz_t(), terminated.c_str(), 10) != 0) return std::nullopt;
    return result;
}

std::string BigInteger::ToString() const {
    // sizeinbase may count one digit too many; room for the sign and the
    // terminator, then trim to what GMP wrote.
    std::string text(mpz_sizeinbase(value_.get_mpz_t(), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value_.get_mpz_t());
    // For -120 the buffer has at least 5 characters; GMP writes "-120" and a terminator, and
    // strlen cuts the text to 4.
    text.resize(std::strlen(text.c_str()));
    return text;
}

BigInteger BigInteger::Pow(uint32_t exponent) const {
    BigInteger result;
    mpz_pow_ui(result.value_.get_mpz_t(), value_.get_mpz_t(), exponent);
    return result;
}

std::optional<int64_t> BigInteger::ToInt64() const {
    static_assert(sizeof(long) == sizeof(int64_t), "GMP's long must be 64 bits here");
    if (!mpz_fits_slong_p(value_.get_mpz_t())) return std::nullopt;
    return static_cast<int64_t>(mpz_get_si(value_.get_mpz_t()));
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    // GMP lets the result be one of the operands, so x += x works too.
    mpz_add(value_.get_mpz_t(), value_.get_mpz_t(), other.value_.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    mpz_sub(value_.get_mpz_t(), value_.get_mpz_t(), other.value_.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    mpz_mul(value_.get_mpz_t(), value_.get_mpz_t(), other.value_.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
    // Tested before the call because GMP faults on a zero divisor.
    if (other.IsZero()) {
        value_ = 0;
    } else {
        mpz_tdiv_q(value_.get_mpz_t(), value_.get_mpz_t(), other.value_.get_mpz_t());
    }
    return *this;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_add(result.value_.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
    return result;
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_sub(result.value_.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
    return result;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    mpz_mul(result.value_.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
    return result;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    BigInteger result;
    // Skipping the division leaves the initial 0, the same answer operator/= gives.
    if (!b.IsZero()) mpz_tdiv_q(result.value_.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
    return result;
}

BigInteger BigInteger::operator-() const {
    BigInteger result;
    mpz_neg(result.value_.get_mpz_t(), value_.get_mpz_t());
    return result;
}

}  // namespace grovanta::platform
