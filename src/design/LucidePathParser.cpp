/*
 * Turns SVG path text into painter path segments in a single pass. PathBuilder takes a command
 * letter, then draws a segment for each argument group after it, while Scanner supplies the
 * numbers and arc flags. Coordinates are scaled and placed as they are read, so the current point
 * and the remembered control points are in target coordinates. A segment touches the path only
 * once its arguments are complete, then passes through finish(). A failed read travels up as an
 * empty optional, then as false, and ends the run.
 */
#include "design/LucidePathParser.h"

#include "design/PathArc.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

namespace tembrel {

namespace {

void printLine(const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// ASCII digits only; QChar::isDigit would also accept digits of other scripts, which from_chars
// cannot read.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool startsNumber(QChar c) {
    return isDigit(c) || c == u'.' || c == u'-' || c == u'+';
}

// Shortest text that reads back as the same double, always with a fraction or an exponent
// (9 → "9.0", 0.5 → "0.5", 1e-05 → "1e-05").
QString roundTripText(double value) {
    char buffer[64];
    const double magnitude = std::abs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (plain && text.find('.') == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

// Reads a text it does not own, so the characters must outlive it. The position only moves
// forward.
class Scanner {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }
    // The null character at the end is no digit, letter or separator, so scanFlag() can test it
    // without asking atEnd() first.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_position]; }
    QChar take() { return m_text[m_position++]; }

    void skipSeparators() {
        while (!atEnd() && (peek() == u' ' || peek() == u','))
            ++m_position;
    }

    // Moves to the next letter, if any.
    void skipToLetter() {
        while (!atEnd() && !isLetter(peek()))
            ++m_position;
    }

    // Numbers may touch: "1.5.5" reads as 1.5 and .5, and "10-5" as 10 and -5, because a second
    // dot or a sign outside the exponent stops the scan.
    std::optional<double> scanNumber() {
        skipSeparators();
        const qsizetype start = m_position;
        if (!atEnd() && (peek() == u'-' || peek() == u'+'))
            ++m_position;
        bool seenDot = false;
        bool seenExponent = false;
        while (!atEnd()) {
            const QChar c = peek();
            if (isDigit(c)) {
                ++m_position;
            } else if (c == u'.' && !seenDot && !seenExponent) {
                seenDot = true;
                ++m_position;
            } else if ((c == u'e' || c == u'E') && !seenExponent && exponentFollows()) {
                seenExponent = true;
                m_position += 2; // the mark and the digit or sign after it
            } else {
                break;
            }
        }
        if (m_position == start)
            return std::nullopt;

        const QStringView consumed = m_text.sliced(start, m_position - start);
        const std::string latin = consumed.toString().toStdString();
        // from_chars takes no leading plus sign.
        const char* first = latin.data() + (latin.front() == '+' ? 1 : 0);
        const char* last = latin.data() + latin.size();
        double value = 0;
        const auto result = std::from_chars(first, last, value);
        // Catches what the loop lets through but is no number, such as a lone "-" or ".", and
        // values outside the range of double.
        if (result.ec != std::errc() || result.ptr != last) {
            printLine(
                QStringLiteral("[LucidePathParser] 数字 \"%1\" 解析失败，路径会在这里被截断").arg(consumed));
            return std::nullopt;
        }
        return value;
    }

    // Takes a single digit, so flags may run together with what follows: in "012" two flags read 0
    // and 1 and leave 2 for the next coordinate.
    std::optional<int> scanFlag() {
        skipSeparators();
        if (peek() == u'0' || peek() == u'1')
            return take() == u'1' ? 1 : 0;
        return std::nullopt;
    }

private:
    bool exponentFollows() const {
        if (m_position + 1 >= m_text.size())
            return false;
        const QChar next = m_text[m_position + 1];
        return isDigit(next) || next == u'-' || next == u'+';
    }

    QStringView m_text;
    qsizetype m_position = 0;
};

// One run of the parser over one path text.
class PathBuilder {
public:
    // The current point starts at the origin, so a leading relative "m" lands where the absolute
    // one would.
    PathBuilder(QStringView d, QPainterPath& path, double scale, QPointF origin)
        : m_d(d), m_scanner(d), m_path(path), m_scale(scale), m_origin(origin), m_current(origin),
          m_subpathStart(origin) {}

    void run() {
        for (;;) {
            m_scanner.skipSeparators();
            if (m_scanner.atEnd() || !isLetter(m_scanner.peek()))
                return;
            const QChar letter = m_scanner.take();
            const char command = char(letter.toUpper().toLatin1());
            const bool relative = letter.isLower();
            if (!isSupported(command)) {
                printLine(QStringLiteral("[LucidePathParser] 不支持的命令 '%1'，已跳过该段（d=%2）")
                              .arg(letter)
                              .arg(m_d));
                // The current point stays put, so a relative command after the skipped one
                // continues from the point before it.
                m_scanner.skipToLetter();
                continue;
            }
            if (command == 'Z') {
                closePath();
                continue; // takes no arguments, so it never repeats
            }
            if (!runRepeated(command, relative))
                return;
        }
    }

private:
    static bool isSupported(char command) {
        return std::string_view("MLHVCSQTAZ").find(command) != std::string_view::npos;
    }

    // Runs the command, then again for every further argument group; false ends the path text.
    bool runRepeated(char command, bool relative) {
        bool firstGroup = true;
        for (;;) {
            // Further pairs after a move are lines: "M0 0 5 5" moves to 0,0 and draws to 5,5.
            const char effective = (command == 'M' && !firstGroup) ? 'L' : command;
            if (!segment(effective, relative))
                return false;
            firstGroup = false;
            m_scanner.skipSeparators();
            if (m_scanner.atEnd())
                return false;
            if (isLetter(m_scanner.peek()))
                return true;
            if (!startsNumber(m_scanner.peek()))
                return false;
        }
    }

    // With scale 2, origin 10 and the current x at 30, the number 4 gives 38 when relative and 18
    // when absolute.
    std::optional<double> x(bool relative) {
        const auto n = m_scanner.scanNumber();
        if (!n)
            return std::nullopt;
        return (relative ? m_current.x() : m_origin.x()) + *n * m_scale;
    }

    std::optional<double> y(bool relative) {
        const auto n = m_scanner.scanNumber();
        if (!n)
            return std::nullopt;
        return (relative ? m_current.y() : m_origin.y()) + *n * m_scale;
    }

    // The current point does not move until the segment is finished, so all points of a relative
    // curve are measured from the same start.
    std::optional<QPointF> point(bool relative) {
        const auto px = x(relative);
        if (!px)
            return std::nullopt;
        const auto py = y(relative);
        if (!py)
            return std::nullopt;
        return QPointF(*px, *py);
    }

    // Reads one argument group and draws it; false when an argument is missing or the path
    // text must end here.
    bool segment(char command, bool relative) {
        switch (command) {
        case 'M': {
            const auto p = point(relative);
            if (!p)
                return false;
            m_path.moveTo(*p);
            m_started = true;
            m_subpathStart = *p;
            finish(*p);
            return true;
        }
        case 'L': {
            const auto p = point(relative);
            if (!p)
                return false;
            lineTo(*p);
            return true;
        }
        case 'H': {
            const auto px = x(relative);
            if (!px)
                return false;
            lineTo({*px, m_current.y()});
            return true;
        }
        case 'V': {
            const auto py = y(relative);
            if (!py)
                return false;
            lineTo({m_current.x(), *py});
            return true;
        }
        case 'C':
        case 'S':
            return cubic(command == 'S', relative);
        case 'Q':
        case 'T':
            return quadratic(command == 'T', relative);
        case 'A':
            return arc(relative);
        }
        return false;
    }

    // The first control point of a curve: read, or for the smooth forms the reflection of the
    // previous curve's last control point about the current point.
    std::optional<QPointF> firstControl(bool smooth, const std::optional<QPointF>& previous, bool relative) {
        if (!smooth)
            return point(relative);
        // At 10,10 with the last control at 8,6 the reflection is 12,14; with none remembered the
        // control falls on the current point.
        return previous ? 2 * m_current - *previous : m_current;
    }

    bool cubic(bool smooth, bool relative) {
        const auto c1 = firstControl(smooth, m_lastCubicControl, relative);
        const auto c2 = c1 ? point(relative) : std::nullopt;
        const auto end = c2 ? point(relative) : std::nullopt;
        if (!end)
            return false;
        ensureStarted();
        m_path.cubicTo(*c1, *c2, *end);
        finish(*end);
        // Stored after finish(), which clears it; in the other order a following S would find
        // nothing to reflect.
        m_lastCubicControl = *c2;
        return true;
    }

    bool quadratic(bool smooth, bool relative) {
        const auto control = firstControl(smooth, m_lastQuadraticControl, relative);
        const auto end = control ? point(relative) : std::nullopt;
        if (!end)
            return false;
        ensureStarted();
        m_path.quadTo(*control, *end);
        finish(*end);
        // Kept for a smooth curve too, so each T in a chain reflects the control computed for the
        // one before.
        m_lastQuadraticControl = *control;
        return true;
    }

    bool arc(bool relative) {
        const auto rx = m_scanner.scanNumber();
        if (!rx)
            return false;
        const auto ry = m_scanner.scanNumber();
        // Only circles are drawn, and rotation does not change a circle.
        if (!ry || !m_scanner.scanNumber()) // the rotation is read and ignored
            return false;
        const auto largeArc = m_scanner.scanFlag();
        if (!largeArc)
            return false;
        const auto sweep = m_scanner.scanFlag();
        if (!sweep)
            return false;
        const auto end = point(relative);
        if (!end)
            return false;
        if (std::abs(*rx - *ry) >= 0.0001 || *rx <= 0) {
            printLine(QStringLiteral("[LucidePathParser] 不支持的椭圆弧 rx=%1 ry=%2，已跳过该段（d=%3）")
                          .arg(roundTripText(*rx), roundTripText(*ry), m_d));
            return false;
        }

        const QPointF p0 = m_current;
        const QPointF p1 = *end;
        const QPointF chord = p1 - p0;
        const double distance = std::hypot(chord.x(), chord.y());
        // An arc back to its own start draws nothing, and the divisions by distance below need it
        // above zero.
        if (distance > 0) {
            const double half = distance / 2;
            // A radius too short to span the chord grows to half of it, giving a half circle:
            // radius 1 across a chord of 4 becomes 2.
            const double radius = std::max(half, *rx * m_scale);
            double h = std::sqrt(std::max(0.0, radius * radius - half * half));
            // Two circles pass through both ends, with centres on either side of the chord; the
            // flags pick one. From 0,0 to 6,0 with radius 5, half is 3 and h is 4: sweep 1 with
            // the small arc puts the centre at 3,4, with the large arc at 3,-4.
            if (*largeArc == *sweep)
                h = -h;
            const QPointF centre((p0.x() + p1.x()) / 2 - chord.y() / distance * h,
                                 (p0.y() + p1.y()) / 2 + chord.x() / distance * h);
            const double a0 = std::atan2(p0.y() - centre.y(), p0.x() - centre.x());
            double a1 = std::atan2(p1.y() - centre.y(), p1.x() - centre.x());
            // The end angle moves by a full turn where needed, so that the angle grows for sweep 1
            // and shrinks for sweep 0. From 135° to 45° with sweep 1 the end becomes 405°, a run
            // of 270°.
            if (*sweep == 1 && a0 > a1)
                a1 += 2 * std::numbers::pi;
            else if (*sweep == 0 && a0 < a1)
                a1 -= 2 * std::numbers::pi;
            ensureStarted();
            appendArc(m_path, centre, radius, a0, a1);
        }
        finish(p1);
        return true;
    }

    void lineTo(QPointF p) {
        ensureStarted();
        m_path.lineTo(p);
        finish(p);
    }

    // The current point returns to the subpath's start; before anything has been drawn there is
    // nothing to close.
    void closePath() {
        if (m_started)
            m_path.closeSubpath();
        finish(m_subpathStart);
    }

    // A text that draws before any move starts from the origin, not from wherever the path
    // being extended happens to end.
    void ensureStarted() {
        if (!m_started) {
            m_path.moveTo(m_current);
            m_started = true;
        }
    }

    // Clearing both controls keeps S from reflecting across a command that was not a cubic, and T
    // across one that was not a quadratic.
    void finish(QPointF end) {
        m_current = end;
        m_lastCubicControl.reset();
        m_lastQuadraticControl.reset();
    }

    QStringView m_d;
    Scanner m_scanner;
    QPainterPath& m_path;
    double m_scale;
    QPointF m_origin;
    QPointF m_current;
    QPointF m_subpathStart;
    // At most one of the two holds a value, since finish() clears both before a curve stores its
    // own.
    std::optional<QPointF> m_lastCubicControl;
    std::optional<QPointF> m_lastQuadraticControl;
    bool m_started = false;
};

} // namespace

// Each call starts afresh, so no current point carries over between texts appended to the same
// path.
void LucidePathParser::append(QStringView d, QPainterPath& path, double scale, QPointF origin) {
    PathBuilder(d, path, scale, origin).run();
}

} // namespace tembrel
