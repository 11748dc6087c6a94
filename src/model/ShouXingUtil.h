#pragma once

#include "model/JulianDayConverter.h"

#include <QString>
#include <numbers>

namespace tembrel {

// Solar-term astronomy: the instants at which the Sun's apparent longitude reaches a multiple
// of 15°, as Julian days on the Beijing-time scale (UT + 8 h). Pure functions over constant
// tables. Unless said otherwise, dates are days from J2000, t is in Julian centuries from
// J2000 (dynamical time) and w is a solar longitude in radians counted on from the March
// equinox of 1999 (so w = k·π/12 is the k-th term after it).
namespace ShouXingUtil {

inline constexpr double J2000 = JulianDayConverter::J2000;
inline constexpr double ONE_THIRD = 1.0 / 3.0; // UT to Beijing time, in days
inline constexpr int SECOND_PER_DAY = 86400;
inline constexpr double SECOND_PER_RAD = 180 * 3600 / std::numbers::pi;

// The day (an integer: noon Beijing time) of the solar term nearest the estimate pjd.
double calcQi(double pjd);
// The instant of the solar term within a few days of jd.
double qiAccurate2(double jd);

// Instant of the term at longitude w: full series; fast series refined near midnight; the
// low-precision formula (its day corrected by calcQi before 1960).
double qiAccurate(double w);
double qiHigh(double w);
double qiLow(double w);
// Time (t) at which the apparent solar longitude is w: full series; shortened series.
double saLonT(double w);
double saLonT2(double w);
// Apparent geocentric solar longitude at t, and the Earth's heliocentric longitude, both
// with n terms of the main series (n < 0: all terms).
double saLon(double t, int n);
double eLon(double t, int n);
// Rate of the solar longitude (radians per century) at t.
double ev(double t);
double gxcSunLon(double t);
double nutationLon2(double t);
// ΔT = TT − UT: at t in days (result in days), and at a fractional year (result in seconds).
double dtT(double t);
double dtCalc(double y);
double dtExt(double y, double jsd);
// Expands the letter code of the low-precision corrections into a string of "0", "1", "2".
QString decode(const QString& str);

} // namespace ShouXingUtil

} // namespace tembrel
