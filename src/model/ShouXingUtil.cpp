/*
 * Turns solar longitudes into instants by inverting series for the Sun's longitude, then shifts
 * them from dynamical to Beijing time. calcQi picks a route by date: the fast series from 1960 on
 * and before the mean-term table begins, the tabulated mean terms up to 1645, and between them a
 * low-precision formula whose day is corrected by one digit per term. qiAccurate2 bypasses these
 * routes and uses the full series. Apart from the digit string, expanded once, no state is kept.
 */
#include "model/ShouXingUtil.h"

#include "model/SeriesCosine.h"
#include "model/generated/ShouXingTables.h"

#include <algorithm>
#include <cmath>

namespace tembrel::ShouXingUtil {

namespace {

using generated::DT_AT;
using generated::NUT_B;
using generated::QI_KB;
using generated::XL0;

constexpr double pi = std::numbers::pi;
constexpr double termDays = 365.2422 / 24;
constexpr double marchEquinox1999 = 2451259; // w = 0
constexpr double meanLongitudeRate = 628.3319653318;
constexpr double lowBranchEnd = 2436935; // 1960-01-01 noon; the fast series from then on

// The added week lets an estimate up to 7 days early count as the coming term: 2451252 gives 0,
// 2451251 gives -1.
int termNumber(double jd) {
    return int(std::floor((jd + 7 - marchEquinox1999) / termDays));
}

const QString& expandedQb() {
    static const QString expanded = decode(QString::fromLatin1(generated::QB));
    return expanded;
}

// Each row is a start year and four cubic coefficients. The table closes with an end year and its
// value, so the last row finds its end at i + rowLength too. A year before the first row uses that
// row.
double dtPiece(double y) {
    constexpr std::size_t rowLength = 5;
    constexpr std::size_t lastRow = DT_AT.size() - 2 - rowLength;
    std::size_t i = 0;
    while (i < lastRow && y >= DT_AT[i + rowLength])
        i += rowLength;
    const double start = DT_AT[i];
    const double end = DT_AT[i + rowLength];
    // In older rows x runs from 0 to 10 over the piece whatever its length, so its middle gives 5;
    // from DT_FIRST_YEARLY_PIECE on, x counts years.
    const double x = start >= generated::DT_FIRST_YEARLY_PIECE ? y - start : (y - start) / (end - start) * 10;
    return DT_AT[i + 1] + x * (DT_AT[i + 2] + x * (DT_AT[i + 3] + x * DT_AT[i + 4]));
}

} // namespace

// XL0[0] is the common divisor of the amplitudes. XL0[1] to XL0[7] bound six blocks of (amplitude,
// phase, frequency) triples, and block i is multiplied by tau to the power i, tau being in
// millennia.
double eLon(double t, int n) {
    const double tau = t / 10;
    const double m0 = XL0[2] - XL0[1];
    double v = 0;
    double power = 1;
    for (int i = 0; i < 6; ++i, power *= tau) {
        const int lo = int(XL0[std::size_t(1 + i)]);
        const int hi = int(XL0[std::size_t(2 + i)]);
        if (hi == lo)
            continue;
        int end = hi;
        // Shortens the other blocks in proportion to the first, plus one triple. With n = 10 and a
        // first block of 300 numbers, that block gives 30 numbers (10 triples), and a later block
        // of 90 gives 9 + 3 = 12 (4 triples).
        if (n >= 0)
            end = std::min(hi, lo + int(3.0 * n * (hi - lo) / m0 + 0.5) + (i > 0 ? 3 : 0));
        double sum = 0;
        for (int j = lo; j < end; j += 3) {
            const auto k = std::size_t(j);
            sum += XL0[k] * seriesCosine(XL0[k + 1] + XL0[k + 2] * tau);
        }
        v += sum * power;
    }
    v /= XL0[0];
    return v + (-0.0728 - 2.7702 * tau - 1.1019 * tau * tau - 0.0996 * tau * tau * tau) / SECOND_PER_RAD;
}

// Aberration in longitude: about -20.5 arcseconds, varied by the orbit's eccentricity e of about
// 0.0167, hence by some 0.34 arcseconds either way.
double gxcSunLon(double t) {
    const double v = -0.043126 + 628.301955 * t - 0.000002732 * t * t;
    const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
    return -20.49552 * (1 + e * std::cos(v)) / SECOND_PER_RAD;
}

// Rows of five: three coefficients of the phase, then the amplitude in hundredths of an arcsecond;
// the fifth number is not used here. The first row's amplitude also drifts with t.
double nutationLon2(double t) {
    double sum = 0;
    for (std::size_t i = 0; i < NUT_B.size(); i += 5) {
        const double a = i == 0 ? -1.742 * t : 0;
        sum += (NUT_B[i + 3] + a) * std::sin(NUT_B[i] + NUT_B[i + 1] * t + NUT_B[i + 2] * t * t);
    }
    return sum / 100 / SECOND_PER_RAD;
}

// Adding pi turns the Earth's direction seen from the Sun into the Sun's seen from the Earth. The
// sum is not reduced to one turn, so saLonT can compare it with a w of many turns.
double saLon(double t, int n) {
    return eLon(t, n) + nutationLon2(t) + gxcSunLon(t) + pi;
}

double ev(double t) {
    const double f = 628.307585 * t;
    return 628.332 + 21 * std::sin(1.527 + f) + 0.44 * std::sin(1.48 + 2 * f) +
           0.129 * std::sin(5.82 + f) * t + 0.00055 * std::sin(4.21 + f) * t * t;
}

// Newton's method from the mean motion: a cheap step with 10 main terms gets close, then one with
// all terms settles the result.
double saLonT(double w) {
    double t = (w - 1.75347 - pi) / meanLongitudeRate;
    t += (w - saLon(t, 10)) / ev(t);
    t += (w - saLon(t, -1)) / ev(t);
    return t;
}

double saLonT2(double w) {
    double t = (w - 1.75347 - pi) / meanLongitudeRate;
    t -= (0.000005297 * t * t + 0.0334166 * std::cos(4.669257 + 628.307585 * t) +
          0.0002061 * std::cos(2.67823 + 628.307585 * t) * t) /
         meanLongitudeRate;
    // The 20.5 and 17.2 arcsecond terms stand for aberration and the main nutation. Their signs
    // are reversed because they are taken off the target w instead of being added to the
    // longitude.
    t += (w - eLon(t, 8) - pi + (20.5 + 17.2 * std::sin(2.1824 - 33.75705 * t)) / SECOND_PER_RAD) /
         meanLongitudeRate;
    return t;
}

// A parabola in centuries from 1820: with jsd = 31 the year 2020 gives 31 × 4 - 20 = 104 seconds.
double dtExt(double y, double jsd) {
    const double dy = (y - 1820) / 100;
    return jsd * dy * dy - 20;
}

double dtCalc(double y) {
    const double y0 = DT_AT[DT_AT.size() - 2];
    const double t0 = DT_AT[DT_AT.size() - 1];
    if (y < y0)
        return dtPiece(y);
    // At y0 the whole gap between parabola and table is taken off, leaving t0; at y0 + 50 half of
    // it, at y0 + 100 none, so neither join has a jump.
    const double extrapolated = dtExt(y, 31);
    if (y > y0 + 100)
        return extrapolated;
    // Blend the parabola into the last tabulated value over the century after it.
    return extrapolated - (dtExt(y0, 31) - t0) * (y0 + 100 - y) / 100;
}

double dtT(double t) {
    return dtCalc(t / 365.2425 + 2000) / SECOND_PER_DAY;
}

double qiAccurate(double w) {
    const double t = saLonT(w) * 36525;
    return t - dtT(t) + ONE_THIRD;
}

// Guesses the term from the mean motion: jd = 0 gives floor(19.25) = 19, or 285°. The guess can be
// a neighbour of the wanted term, so a result more than 5 days from jd is replaced by the next
// term towards jd, which is not checked again.
double qiAccurate2(double jd) {
    constexpr double d = pi / 12;
    const double w = std::floor((jd + 293) / 365.2422 * 24) * d;
    const double a = qiAccurate(w);
    if (a - jd > 5)
        return qiAccurate(w - d);
    if (a - jd < -5)
        return qiAccurate(w + d);
    return a;
}

double qiHigh(double w) {
    double t = saLonT2(w) * 36525;
    t = t - dtT(t) + ONE_THIRD;
    // Days from J2000 begin at noon; the added half makes v the seconds since midnight. When t +
    // 0.5 is negative so is v, and the full series is used as well.
    const double v = std::fmod(t + 0.5, 1.0) * SECOND_PER_DAY;
    // The shortened series can put an instant near midnight on the wrong day.
    if (v < 1200 || v > SECOND_PER_DAY - 1200)
        t = saLonT(w) * 36525 - dtT(t) + ONE_THIRD;
    return t;
}

double qiLow(double w) {
    const double v = meanLongitudeRate;
    double t = (w - 4.895062166) / v;
    t -= (53 * t * t + 334116 * std::cos(4.67 + 628.307585 * t) + 2061 * std::cos(2.678 + 628.3076 * t) * t) /
         v / 10000000;
    // The longitude at the estimate in units of 1e-7 radians, with aberration and main nutation
    // included. The next step corrects t by its distance from w and takes off ΔT, a parabola
    // around 1820 (t = -1.8).
    const double l = 48950621.66 + 6283319653.318 * t + 53 * t * t +
                     334166 * std::cos(4.669257 + 628.307585 * t) + 3489 * std::cos(4.6261 + 1256.61517 * t) +
                     2060.6 * std::cos(2.67823 + 628.307585 * t) * t - 994 -
                     834 * std::sin(2.1824 - 33.75705 * t);
    t -= (l / 10000000 - w) / 628.332 + (32 * (t + 1.8) * (t + 1.8) - 20) / SECOND_PER_DAY / 36525;
    return t * 36525 + ONE_THIRD;
}

double calcQi(double pjd) {
    const double x = pjd + J2000;
    // Both limits move back by the week that termNumber adds, so an early estimate falls on the
    // same side of a limit as its term.
    const double f1 = QI_KB.front() - 7;
    const double f2 = QI_KB.back() - 7;
    const int number = termNumber(x);
    const double w = number * pi / 12;
    if (x >= lowBranchEnd || x < f1)
        return std::floor(qiHigh(w) + 0.5);
    if (x < f2) {
        // Before 1645: mean terms of the calendar in force, one (reference, interval) pair each.
        std::size_t i = 0;
        while (i + 4 < QI_KB.size() && x + 7 >= QI_KB[i + 2])
            i += 2;
        // Steps down to the last mean term at or before x + 7, then rounds to a day: reference
        // 1000, interval 15.2 and x + 7 = 1040 give two steps, 1030.4, hence 1030.
        double d = std::floor(QI_KB[i] + QI_KB[i + 1] * std::floor((x + 7 - QI_KB[i]) / QI_KB[i + 1]) + 0.5);
        if (d == 1683460) // a one-day exception of the calendar of 104 BC
            d = 1683461;
        return d - J2000;
    }
    const double d = std::floor(qiLow(w) + 0.5);
    // The correction belongs to the term, so it is found from the term's mean date rather than
    // from the estimate: estimates up to a week early would otherwise read the previous term's.
    const double meanDate = marchEquinox1999 + number * termDays;
    // One digit per term, counted from the end of the mean-term table; a position outside the
    // string reads as no correction.
    const auto k = qsizetype((meanDate - f2) / termDays);
    const QString& qb = expandedQb();
    const QChar c = k >= 0 && k < qb.size() ? qb.at(k) : QLatin1Char('0');
    if (c == QLatin1Char('1'))
        return d + 1;
    if (c == QLatin1Char('2'))
        return d - 1;
    return d;
}

// Characters without an expansion are copied, so digits may stand between the letters: "2kB1"
// becomes 2, 01, fifty zeros and 1.
QString decode(const QString& str) {
    struct Run {
        char letter;
        const char* digits;
    };
    static constexpr Run runs[] = {
        {'J', "00"},       {'I', "000"},       {'H', "0000"},       {'G', "00000"},      {'t', "02"},
        {'s', "002"},      {'r', "0002"},      {'q', "00002"},      {'p', "000002"},     {'o', "0000002"},
        {'n', "00000002"}, {'m', "000000002"}, {'l', "0000000002"}, {'k', "01"},         {'j', "0101"},
        {'i', "001"},      {'h', "001001"},    {'g', "0001"},       {'f', "00001"},      {'e', "000001"},
        {'d', "0000001"},  {'c', "00000001"},  {'b', "000000001"},  {'a', "0000000001"},
    };
    // A..F stand for 60, 50, 40, 30, 20 and 10 zeros.
    QString out;
    for (const QChar c : str) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) {
            out += QString(60 - 10 * (c.unicode() - 'A'), QLatin1Char('0'));
            continue;
        }
        const auto* run = std::find_if(std::begin(runs), std::end(runs),
                                       [c](const Run& r) { return c == QLatin1Char(r.letter); });
        if (run != std::end(runs))
            out += QLatin1String(run->digits);
        else
            out += c;
    }
    return out;
}

} // namespace tembrel::ShouXingUtil
