#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tembrel {

namespace detail {

// Taylor coefficients of (cos r − 1) / r² (first = 0) and (sin r − r) / r³ (first = 1) in
// powers of r², up to r^16 and r^17: the first term left out is below 1e-17 on [−π/4, π/4].
constexpr std::array<double, 8> taylorCoefficients(int first) {
    std::array<double, 8> a{};
    double factorial = first == 0 ? 1 : 6; // 0! or 3!, grown to (2k + 2 + first)!
    int n = first == 0 ? 0 : 3;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const int target = int(2 * k + 2) + first;
        while (n < target)
            factorial *= ++n;
        a[k] = (k % 2 == 0 ? -1.0 : 1.0) / factorial;
    }
    return a;
}

inline constexpr std::array<double, 8> cosineCoefficients = taylorCoefficients(0);
inline constexpr std::array<double, 8> sineCoefficients = taylorCoefficients(1);

// a0 + a1·z + … + a7·z^7 by Estrin's scheme: short independent chains instead of one long one.
inline double polynomial(double z, const std::array<double, 8>& a) {
    const double z2 = z * z;
    const double z4 = z2 * z2;
    return (a[0] + a[1] * z) + (a[2] + a[3] * z) * z2 + ((a[4] + a[5] * z) + (a[6] + a[7] * z) * z2) * z4;
}

} // namespace detail

// cos(x) for the terms of the longitude series, which make up four fifths of the cost of a
// year of solar terms: reduction by π/2 in three parts and Taylor polynomials on [−π/4, π/4],
// without branches, well over twice as fast as the C library and within a few units of 1e-16
// of it. Arguments beyond the range where the reduction is exact go to std::cos.
inline double seriesCosine(double x) {
    constexpr double twoOverPi = 0.636619772367581343075535053490057448;
    constexpr double roundingShift = 6755399441055744.0; // 1.5·2^52: adding it rounds to an integer
    // π/2 as 33 + 33 + 53 bits, so that q times the first two parts is exact for |q| < 2^20.
    constexpr double halfPiHigh = 1.57079632673412561417e+00;
    constexpr double halfPiMiddle = 6.07710050630396597660e-11;
    constexpr double halfPiLow = 2.02226624879595063154e-21;
    constexpr double exactReductionLimit = 1e6;
    if (!(std::fabs(x) < exactReductionLimit))
        return std::cos(x);
    const double q = (x * twoOverPi + roundingShift) - roundingShift;
    const double r = ((x - q * halfPiHigh) - q * halfPiMiddle) - q * halfPiLow;
    const double z = r * r;
    const double c = 1 + z * detail::polynomial(z, detail::cosineCoefficients);
    const double s = r + r * z * detail::polynomial(z, detail::sineCoefficients);
    // x = q·π/2 + r: quadrants 0…3 give cos r, −sin r, −cos r, sin r. Selected with bit masks,
    // since the quadrant is as good as random and a branch on it mispredicts half the time.
    const auto quadrant = static_cast<std::uint64_t>(static_cast<std::int64_t>(q));
    const std::uint64_t takeSine = 0 - (quadrant & 1);
    const std::uint64_t negate = ((quadrant + 1) & 2) << 62;
    const std::uint64_t bits =
        (std::bit_cast<std::uint64_t>(s) & takeSine) | (std::bit_cast<std::uint64_t>(c) & ~takeSine);
    return std::bit_cast<double>(bits ^ negate);
}

} // namespace tembrel
