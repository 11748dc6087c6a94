#include "model/YearTermJulianDays.h"

#include "model/ShouXingUtil.h"

#include <array>
#include <cmath>

namespace tembrel {

namespace {

constexpr double tropicalYear = 365.2422;
constexpr double termSpacing = 15.2184;
constexpr double decemberSolstice2000 = 355; // days from J2000

} // namespace

QList<double> yearTermJulianDays(int year) {
    using ShouXingUtil::calcQi;
    const double midYear = std::floor((year - 2000) * tropicalYear + 180);
    double w = std::floor((midYear - decemberSolstice2000 + 183) / tropicalYear) * tropicalYear +
               decemberSolstice2000;
    if (calcQi(w) > midYear)
        w -= tropicalYear;

    // Term days from the December solstice of Y−1, each the estimate for one refined instant.
    std::array<double, 26> days{};
    for (std::size_t i = 0; i < days.size(); ++i)
        days[i] = calcQi(w + termSpacing * double(i));

    QList<double> list;
    list.reserve(yearTermCount);
    for (int i = 0; i < yearTermCount; ++i) {
        double estimate = 0;
        if (i == 0)
            estimate = days[0] - termSpacing;
        else if (i <= 26)
            estimate = days[std::size_t(i - 1)];
        else
            estimate = days[25] + termSpacing * (i - 26);
        list.append(ShouXingUtil::qiAccurate2(estimate) + ShouXingUtil::J2000);
    }
    return list;
}

} // namespace tembrel
