#!/usr/bin/env python3
"""Writes the solar-term tables: src/model/generated/ShouXingTables.{h,cpp}.

Usage (from the repository root):
    python3 tools/generate_solar_term_tables.py ../shared/data/vsop87d-earth-longitude.tsv \
        src/model/generated/ShouXingTables.cpp

XL0    the VSOP87D Earth longitude series L0..L5 of the data file, amplitudes in 1e-10 rad rounded to
       whole units; phases and frequencies keep max(2, digits of the rounded amplitude) decimals,
       which is all the precision a term of that size can carry.
QI_KB  mean-term calendars for the dates before JD 2322140.76 (never reached for 1901-2099): the
       first pair and the closing bound are fixed; pair i (i = 1..34) starts at the precise instant
       of the December solstice nearest the start of the i-th of 35 equal spans (those calendars
       reckoned from the winter solstice), and its interval is the mean spacing of the precise
       terms from there to the next pair's solstice.
QB     one character per solar term from JD 2322140.76 up to 1960 (the term whose mean date lies in
       the k-th term-length slot after that bound): "1" when qiLow's day is one early, "2" when one
       late, "0" when it is the day of the precise instant; compressed with the letter code that
       ShouXingUtil::decode expands (shortest encoding).
"""
import decimal
import math
import sys

J2000 = 2451545.0
ONE_THIRD = 1.0 / 3.0
SECOND_PER_DAY = 86400
SECOND_PER_RAD = 180 * 3600 / math.pi
TERM_DAYS = 365.2422 / 24
MARCH_EQUINOX_1999 = 2451259
DECEMBER_SOLSTICE = 18  # term numbers count from the March equinox of 1999

GROUP_TERMS = [186, 114, 60, 8, 4, 4]
FIRST_TRIPLE = 20

# Rows: phase, rate, quadratic, longitude amplitude (0.01"), obliquity amplitude (0.01").
NUT_B = [
    (2.1824, -33.75705, 0.000036, -1720, 920),
    (3.5069, 1256.66393, 0.000011, -132, 57),
    (1.3375, 16799.4182, -0.000051, -23, 10),
    (4.3649, -67.5141, 0.000072, 21, -9),
    (0.04, -628.302, 0, -14, 0),
    (2.36, 8328.691, 0, 7, 0),
    (3.46, 1884.966, 0, -5, 2),
    (5.44, 16833.175, 0, -4, 2),
    (3.69, 25128.11, 0, -3, 0),
    (3.55, 628.362, 0, 2, 0),
]

# Rows: start year, then a, b, c, d of the cubic that runs to the next row; final pair: year, dT.
DT_AT = [
    -4000, 108371.7, -13036.8, 392.0, 0,
    -500, 17201.0, -627.82, 16.17, -0.3413,
    -150, 12200.6, -346.41, 5.403, -0.1593,
    150, 9113.8, -328.13, -1.647, 0.0377,
    500, 5707.5, -391.41, 0.915, 0.3145,
    900, 2203.4, -283.45, 13.034, -0.1778,
    1300, 490.1, -57.35, 2.085, -0.0072,
    1600, 120.0, -9.81, -1.532, 0.1403,
    1700, 10.2, -0.91, 0.51, -0.037,
    1800, 13.4, -0.72, 0.202, -0.0193,
    1830, 7.8, -1.81, 0.416, -0.0247,
    1860, 8.3, -0.13, -0.406, 0.0292,
    1880, -5.4, 0.32, -0.183, 0.0173,
    1900, -2.3, 2.06, 0.169, -0.0135,
    1920, 21.2, 1.69, -0.304, 0.0167,
    1940, 24.2, 1.22, -0.064, 0.0031,
    1960, 33.2, 0.51, 0.231, -0.0109,
    1980, 51.0, 1.29, -0.026, 0.0032,
    2000, 63.87, 0.1, 0, 0,
    2005, 64.7, 0.21, 0, 0,
    2012, 66.8, 0.22, 0, 0,
    2016, 68.1024, 0.5456, -0.0542, -0.001172,
    2020, 69.3612, 0.0422, -0.0502, 0.006216,
    2024, 69.1752, -0.0335, -0.0048, 0.000811,
    2028, 69.0206, -0.0275, 0.0055, -0.000014,
    2032, 68.9981, 0.0163, 0.0054, 0.000006,
    2036, 69.1498, 0.0599, 0.0053, 0.000026,
    2040, 69.4751, 0.1035, 0.0051, 0.000046,
    2044, 69.9737, 0.1469, 0.005, 0.000066,
    2048, 70.6451, 0.1903, 0.0049, 0.000085,
    2050, 71.0457,
]
# The pieces from this year on were fitted with x in years, not on the 0..10 scale of the older ones.
DT_FIRST_YEARLY_PIECE = 2016

QI_KB_FIRST = (1640650.479938, 15.218425)
QI_KB_CLOSING = 2322147.76
QI_KB_PAIRS = 35
LOW_BRANCH_START = QI_KB_CLOSING - 7
LOW_BRANCH_END = 2436935

CODE = {
    "J": "00", "I": "000", "H": "0000", "G": "00000", "t": "02", "s": "002", "r": "0002",
    "q": "00002", "p": "000002", "o": "0000002", "n": "00000002", "m": "000000002",
    "l": "0000000002", "k": "01", "j": "0101", "i": "001", "h": "001001", "g": "0001",
    "f": "00001", "e": "000001", "d": "0000001", "c": "00000001", "b": "000000001",
    "a": "0000000001", "A": "0" * 60, "B": "0" * 50, "C": "0" * 40, "D": "0" * 30,
    "E": "0" * 20, "F": "0" * 10,
}


def decimals_for(amplitude):
    return max(2, len(str(amplitude)))


def read_series(path):
    groups = [[] for _ in GROUP_TERMS]
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line[:1].isdigit():
                continue
            series, _rank, a, b, c = line.rstrip("\n").split("\t")
            amplitude = int((decimal.Decimal(a) * 10**10).quantize(1, decimal.ROUND_HALF_UP))
            places = decimal.Decimal(1).scaleb(-decimals_for(amplitude))
            groups[int(series)].append(
                (amplitude, decimal.Decimal(b).quantize(places), decimal.Decimal(c).quantize(places)))
    if [len(g) for g in groups] != GROUP_TERMS:
        sys.exit(f"unexpected term counts {[len(g) for g in groups]}")
    return groups


def flat_xl0(groups):
    bounds = [FIRST_TRIPLE]
    for g in groups:
        bounds.append(bounds[-1] + 3 * len(g))
    values = [10**10] + bounds + [0] * (FIRST_TRIPLE - 1 - len(bounds))
    for g in groups:
        for triple in g:
            values.extend(float(v) for v in triple)
    return [float(v) for v in values]


# The routines of src/model/ShouXingUtil.cpp that the tables need, computed the same way.
class Astronomy:
    def __init__(self, xl0):
        self.xl0 = xl0

    def e_lon(self, t, n):
        xl0 = self.xl0
        tau = t / 10
        m0 = xl0[2] - xl0[1]
        v = 0.0
        power = 1.0
        for i in range(6):
            lo, hi = int(xl0[1 + i]), int(xl0[2 + i])
            if n < 0:
                end = hi
            else:
                end = lo + int(3 * n * (hi - lo) / m0 + 0.5) + (3 if i > 0 else 0)
                end = min(end, hi)
            s = 0.0
            for j in range(lo, end, 3):
                s += xl0[j] * math.cos(xl0[j + 1] + xl0[j + 2] * tau)
            v += s * power
            power *= tau
        v /= xl0[0]
        return v + (-0.0728 - 2.7702 * tau - 1.1019 * tau**2 - 0.0996 * tau**3) / SECOND_PER_RAD

    @staticmethod
    def gxc_sun_lon(t):
        v = -0.043126 + 628.301955 * t - 0.000002732 * t * t
        e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t
        return -20.49552 * (1 + e * math.cos(v)) / SECOND_PER_RAD

    @staticmethod
    def nutation_lon2(t):
        total = 0.0
        for row, (phase, rate, quadratic, amplitude, _) in enumerate(NUT_B):
            a = -1.742 * t if row == 0 else 0.0
            total += (amplitude + a) * math.sin(phase + rate * t + quadratic * t * t)
        return total / 100 / SECOND_PER_RAD

    def sa_lon(self, t, n):
        return self.e_lon(t, n) + self.nutation_lon2(t) + self.gxc_sun_lon(t) + math.pi

    @staticmethod
    def ev(t):
        f = 628.307585 * t
        return (628.332 + 21 * math.sin(1.527 + f) + 0.44 * math.sin(1.48 + 2 * f)
                + 0.129 * math.sin(5.82 + f) * t + 0.00055 * math.sin(4.21 + f) * t * t)

    def sa_lon_t(self, w):
        t = (w - 1.75347 - math.pi) / 628.3319653318
        t += (w - self.sa_lon(t, 10)) / self.ev(t)
        t += (w - self.sa_lon(t, -1)) / self.ev(t)
        return t

    @staticmethod
    def dt_ext(y, jsd):
        dy = (y - 1820) / 100
        return jsd * dy * dy - 20

    @staticmethod
    def dt_calc(y):
        y0, t0 = DT_AT[-2], DT_AT[-1]
        if y >= y0:
            ext = Astronomy.dt_ext(y, 31)
            if y > y0 + 100:
                return ext
            return ext - (Astronomy.dt_ext(y0, 31) - t0) * (y0 + 100 - y) / 100
        i = 0
        while i + 5 < len(DT_AT) - 2 and y >= DT_AT[i + 5]:
            i += 5
        start, end = DT_AT[i], DT_AT[i + 5]
        x = y - start if start >= DT_FIRST_YEARLY_PIECE else (y - start) / (end - start) * 10
        a, b, c, d = DT_AT[i + 1:i + 5]
        return a + x * (b + x * (c + x * d))

    @staticmethod
    def dt_t(t):
        return Astronomy.dt_calc(t / 365.2425 + 2000) / SECOND_PER_DAY

    def qi_accurate(self, w):
        t = self.sa_lon_t(w) * 36525
        return t - self.dt_t(t) + ONE_THIRD

    @staticmethod
    def qi_low(w):
        v = 628.3319653318
        t = (w - 4.895062166) / v
        t -= (53 * t * t + 334116 * math.cos(4.67 + 628.307585 * t)
              + 2061 * math.cos(2.678 + 628.3076 * t) * t) / v / 10000000
        big_l = (48950621.66 + 6283319653.318 * t + 53 * t * t
                 + 334166 * math.cos(4.669257 + 628.307585 * t)
                 + 3489 * math.cos(4.6261 + 1256.61517 * t)
                 + 2060.6 * math.cos(2.67823 + 628.307585 * t) * t
                 - 994 - 834 * math.sin(2.1824 - 33.75705 * t))
        t -= (big_l / 10000000 - w) / 628.332 + (32 * (t + 1.8) ** 2 - 20) / SECOND_PER_DAY / 36525
        return t * 36525 + ONE_THIRD


def term_number(jd):
    """The solar term that ShouXingUtil::calcQi picks for an estimate (absolute JD)."""
    return math.floor((jd + 7 - MARCH_EQUINOX_1999) / TERM_DAYS)


def term_longitude(number):
    return number * math.pi / 12


def day_of(days_from_j2000):
    return math.floor(days_from_j2000 + 0.5)


def december_solstice_near(jd):
    number = term_number(jd)
    after = (number - DECEMBER_SOLSTICE) % 24
    return number - after if after <= 12 else number + 24 - after


def qi_kb(astro):
    span = (QI_KB_CLOSING - QI_KB_FIRST[0]) / QI_KB_PAIRS
    numbers = [december_solstice_near(QI_KB_FIRST[0] + i * span) for i in range(1, QI_KB_PAIRS + 1)]
    instants = [astro.qi_accurate(term_longitude(n)) + J2000 for n in numbers]
    values = list(QI_KB_FIRST)
    for i in range(len(numbers) - 1):
        values.append(round(instants[i], 6))
        values.append(round((instants[i + 1] - instants[i]) / (numbers[i + 1] - numbers[i]), 6))
    values.append(QI_KB_CLOSING)
    return values


def qb_characters(astro):
    first = math.ceil((LOW_BRANCH_START - MARCH_EQUINOX_1999) / TERM_DAYS)
    last = term_number(LOW_BRANCH_END - 1e-6)
    chars = []
    for number in range(first, last + 1):
        w = term_longitude(number)
        difference = day_of(astro.qi_accurate(w)) - day_of(astro.qi_low(w))
        if difference not in (-1, 0, 1):
            sys.exit(f"low-precision day of term {number} is off by {difference}")
        chars.append({0: "0", 1: "1", -1: "2"}[difference])
    return "".join(chars)


def encode(text):
    """Shortest string of code letters and digits that decodes to text."""
    tokens = list(CODE.items()) + [(d, d) for d in "012"]
    best = [(0, "")] + [None] * len(text)
    for i in range(len(text)):
        if best[i] is None:
            continue
        for letter, run in tokens:
            j = i + len(run)
            if text.startswith(run, i) and (best[j] is None or best[i][0] + 1 < best[j][0]):
                best[j] = (best[i][0] + 1, best[i][1] + letter)
    return best[len(text)][1]


def cpp_number(value):
    text = repr(float(value))
    return text if ("." in text or "e" in text) else text + ".0"


def write_tables(target, xl0, kb, qb):
    header = target[:-len(".cpp")] + ".h"
    command = ("python3 tools/generate_solar_term_tables.py ../shared/data/vsop87d-earth-longitude.tsv "
               + target)
    doc = __doc__.split("\n\n", 2)[2].rstrip()
    lines = [
        "// Generated by tools/generate_solar_term_tables.py from vsop87d-earth-longitude.tsv",
        "// (VSOP87D Earth longitude). Do not edit; regenerate with:",
        "//   " + command,
    ]
    lines += ["// " + line if line else "//" for line in doc.splitlines()]
    lines += ["// clang-format off", f'#include "{header[len("src/"):]}"', "", "namespace tembrel::generated {", ""]
    lines.append(f"const std::array<double, {len(xl0)}> XL0 = {{{{")
    lines.append("    " + ", ".join(cpp_number(v) for v in xl0[:FIRST_TRIPLE]) + ",")
    bounds = [int(v) for v in xl0[1:2 + len(GROUP_TERMS)]]
    for j in range(FIRST_TRIPLE, len(xl0), 3):
        if j in bounds:
            lines.append(f"    // L{bounds.index(j)}: {GROUP_TERMS[bounds.index(j)]} terms")
        lines.append("    " + ", ".join(cpp_number(v) for v in xl0[j:j + 3]) + ",")
    lines += ["}};", ""]
    lines.append(f"const std::array<double, {len(kb)}> QI_KB = {{{{")
    for j in range(0, len(kb) - 1, 2):
        lines.append(f"    {cpp_number(kb[j])}, {cpp_number(kb[j + 1])},")
    lines += [f"    {cpp_number(kb[-1])},", "}};", ""]
    lines.append("const char *const QB =")
    for j in range(0, len(qb), 96):
        lines.append(f'    "{qb[j:j + 96]}"')
    lines[-1] += ";"
    lines += ["", "const std::array<double, 50> NUT_B = {{"]
    for row in NUT_B:
        lines.append("    " + ", ".join(cpp_number(v) for v in row) + ",")
    lines += ["}};", "", f"const std::array<double, {len(DT_AT)}> DT_AT = {{{{"]
    for j in range(0, len(DT_AT), 5):
        lines.append("    " + ", ".join(cpp_number(v) for v in DT_AT[j:j + 5]) + ",")
    lines += ["}};", "", "} // namespace tembrel::generated", ""]
    with open(target, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    with open(header, "w", encoding="utf-8") as out:
        out.write(
            "// Generated by tools/generate_solar_term_tables.py; see ShouXingTables.cpp.\n"
            "#pragma once\n\n#include <array>\n\n"
            "namespace tembrel::generated {\n\n"
            "// Earth longitude series: divisor, group bounds, then (amplitude, phase, frequency) from 20.\n"
            f"extern const std::array<double, {len(xl0)}> XL0;\n"
            "// Mean-term calendars before 1645: (reference JD, interval) pairs, then the closing JD.\n"
            f"extern const std::array<double, {len(kb)}> QI_KB;\n"
            "// Day corrections of the low-precision terms 1645-1960, compressed.\n"
            "extern const char *const QB;\n"
            "// Nutation rows: phase, rate, quadratic, longitude and obliquity amplitudes (0.01\").\n"
            "extern const std::array<double, 50> NUT_B;\n"
            "// Delta T pieces: start year, a, b, c, d; then the final year and its value.\n"
            f"extern const std::array<double, {len(DT_AT)}> DT_AT;\n"
            f"// From this start year on, a piece's x runs in years instead of 0..10 over the piece.\n"
            f"inline constexpr double DT_FIRST_YEARLY_PIECE = {cpp_number(DT_FIRST_YEARLY_PIECE)};\n\n"
            "} // namespace tembrel::generated\n"
        )


def main():
    source, target = sys.argv[1], sys.argv[2]
    xl0 = flat_xl0(read_series(source))
    astro = Astronomy(xl0)
    qb = qb_characters(astro)
    write_tables(target, xl0, qi_kb(astro), encode(qb))
    print(f"XL0 {len(xl0)} values, QB {len(qb)} terms ({qb.count('1')} early, {qb.count('2')} late), "
          f"{len(encode(qb))} characters compressed")


if __name__ == "__main__":
    main()
