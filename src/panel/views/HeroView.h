#pragma once

#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace tembrel {

// The card at the bottom of the panel that describes the selected day: a title line, up to two
// subtitle lines packed from short items, and a pill with the year's stem-branch name and its
// animal, on a veiled card whose shadow rises into the month list. The pointer turns into a
// pointing hand over it; a click asks for the system calendar.
class HeroView : public QWidget {
    Q_OBJECT

public:
    explicit HeroView(QWidget* parent = nullptr);
    ~HeroView() override;

    void setContent(const QString& title, const QStringList& subtitleItems, const QString& ganZhiLabel,
                    const QString& zodiacLabel);
    QString title() const { return m_title; }
    // The subtitle lines as drawn: the items packed into the subtitle width, at most two.
    QStringList subtitleRows() const { return m_subtitleRows; }
    QString pillText() const;
    bool isPointingHandPushed() const { return m_isPointingHandPushed; }

    // Packs the items, and logs and cuts when they need more lines than the card has room for.
    static QStringList subtitleRows(const QStringList& items);
    QSize sizeHint() const override;
    // The pill's rectangle in this view.
    QRectF pillRect() const;

    // The card's shape for a hero at `heroRect`, and the shadow that it casts upwards, beyond
    // its own rectangle, for the view above it to draw where the hero cannot.
    static QPainterPath cardShape(const QRectF& heroRect);
    static void paintCardShadow(QPainter& painter, const QRectF& heroRect);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pushPointingHand();
    void popPointingHand();

    QString m_title;
    QStringList m_subtitleRows;
    QString m_ganZhiLabel;
    QString m_zodiacLabel;
    bool m_isPointingHandPushed = false;
};

} // namespace tembrel
