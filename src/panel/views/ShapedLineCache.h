#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;
class QRectF;

namespace tembrel {

// Single lines of text shaped once and drawn from then on, pixel for pixel as
// QPainter::drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text) draws them. Shaping the
// texts of every day cell on each redraw is most of what repainting a month grid costs, and
// the cells of all months share a few hundred texts. Bounded: when full it starts afresh.
class ShapedLineCache {
public:
    static constexpr int capacity = 1024;

    // The painter's pen colours the text; its font is left as it is.
    void drawCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font);
    // The text's advance in the font, as QFontMetricsF measures it.
    double advance(const QString& text, const QFont& font);
    int size() const { return int(m_lines.size() + m_advances.size()); }
    // Drops every line and measure, as if none had been drawn.
    void clear();

    // The one the day cells share.
    static ShapedLineCache& shared();

private:
    struct Key {
        QString text;
        QFont font;
        int dpiX = 0;
        int dpiY = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;

        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY, int(key.direction));
        }
    };
    const QTextLayout& layoutFor(const Key& key, const QPaintDevice* device);

    QHash<Key, std::shared_ptr<QTextLayout>> m_lines;
    QHash<std::pair<QString, QFont>, double> m_advances;
};

} // namespace tembrel
