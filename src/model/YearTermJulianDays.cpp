#include "model/YearTermJulianDays.h"

#include "model/ShouXingUtil.h"

#include <array>
#include <cmath>

namespace tembrel {

namespace {

constexpr double tropicalYear = 365.2422;
constexpr double termSpacing = 15.2184;
constexpr double decemberSolstice2000 = 355; // days from J2000

// The December solstice of Y−1 from which the term days of year Y are counted.
double solsticeBefore(int year) {
    const double midYear = std::floor((year - 2000) * tropicalYear + 180);
    const double w = std::floor((midYear - decemberSolstice2000 + 183) / tropicalYear) * tropicalYear +
                     decemberSolstice2000;
    return ShouXingUtil::calcQi(w) > midYear ? w - tropicalYear : w;
}

// The refined instant of term `index`, from the term days d(k) = calcQi(w + k × spacing),
// k = 0…25, that estimate it.
template <typename TermDay> double refinedTerm(int index, const TermDay& termDay) {
    double estimate = 0;
    if (index == 0)
        estimate = termDay(0) - termSpacing;
    else if (index <= 26)
        estimate = termDay(index - 1);
    else
        estimate = termDay(25) + termSpacing * (index - 26);
    return ShouXingUtil::qiAccurate2(estimate) + ShouXingUtil::J2000;
}

} // namespace

QList<double> yearTermJulianDays(int year) {
    const double w = solsticeBefore(year);
    std::array<double, 26> days{};
    for (std::size_t i = 0; i < days.size(); ++i)
        days[i] = ShouXingUtil::calcQi(w + termSpacing * double(i));

    QList<double> list;
    list.reserve(yearTermCount);
    for (int i = 0; i < yearTermCount; ++i)
        list.append(refinedTerm(i, [&days](int k) { return days[std::size_t(k)]; }));
    return list;
}

double yearTermJulianDay(int year, int index) {
    const double w = solsticeBefore(year);
    return refinedTerm(index, [w](int k) { return ShouXingUtil::calcQi(w + termSpacing * double(k)); });
}

} // namespace tembrel
