#pragma once

#include "model/EventDays.h"

#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;
class QTimer;

namespace tembrel {

class AgendaView;

// The card at the bottom of the panel that describes the selected day: a title line, up to two
// subtitle lines packed from short items, the day's anniversaries in the lines the subtitle leaves,
// and a pill with the year's stem-branch name and its animal, on a veiled card whose shadow rises into the
// month list; under them, while calendars are subscribed, the agenda of the selected day or range,
// for which the card grows. The pointer turns into a pointing hand over it, the agenda apart; a
// click asks for the system calendar.
class HeroView : public QWidget {
    Q_OBJECT

public:
    explicit HeroView(QWidget* parent = nullptr);
    ~HeroView() override;

    void setContent(const QString& title, const QStringList& subtitleItems, const QString& ganZhiLabel,
                    const QString& zodiacLabel);
    // The selected day's anniversaries, a line each ("妈妈生日 · 农历八月十五 · 60 岁").
    void setAnniversaryLines(const QStringList& lines);
    // Says `text` under the title, in place of the subtitle and anniversary lines, for a few
    // seconds: what became of the click.
    void showNotice(const QString& text);
    // The notice showing now; empty when none.
    QString notice() const { return m_notice; }
    static constexpr int noticeDurationMs = 3000;
    // A quiet line ("2027 年放假安排尚未公布") in the first subtitle line left free; empty: none.
    void setHolidayNotice(const QString& notice);
    // The agenda's rows, or nullopt for no agenda at all (the card keeps its own height).
    void setAgenda(std::optional<std::vector<AgendaItem>> items);
    AgendaView* agenda() const { return m_agenda; }
    QString title() const { return m_title; }
    // The subtitle lines as drawn: the items packed into the subtitle width, at most two.
    QStringList subtitleRows() const { return m_subtitleRows; }
    // The anniversary lines as drawn, in the subtitle lines left free.
    QStringList anniversaryRows() const { return m_anniversaryRows; }
    // The holiday notice as drawn: empty when none is set or no line is free.
    QString holidayNoticeRow() const { return m_holidayNoticeRow; }
    QString pillText() const;
    bool isPointingHandPushed() const { return m_isPointingHandPushed; }

    // Packs the items, and logs and cuts when they need more lines than the card has room for.
    static QStringList subtitleRows(const QStringList& items);
    // One line each while they fit in `freeRows`, else the last free line tells how many more.
    static QStringList anniversaryRows(const QStringList& lines, qsizetype freeRows);
    QSize sizeHint() const override;
    // The pill's rectangle in this view.
    QRectF pillRect() const;

    // The card's shape for a hero at `heroRect`, and the shadow that it casts upwards, beyond
    // its own rectangle, for the view above it to draw where the hero cannot.
    static QPainterPath cardShape(const QRectF& heroRect);
    static void paintCardShadow(QPainter& painter, const QRectF& heroRect);

Q_SIGNALS:
    void clicked();
    // An agenda row's web address was clicked.
    void linkClicked(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pushPointingHand();
    void popPointingHand();
    // Fits the anniversaries, then the notice, into the subtitle lines left free.
    void packAnniversaries();

    QString m_title;
    QStringList m_subtitleRows;
    QStringList m_anniversaryLines;
    QStringList m_anniversaryRows;
    QString m_holidayNotice;
    QString m_holidayNoticeRow;
    QString m_ganZhiLabel;
    QString m_zodiacLabel;
    QString m_notice;
    QTimer* m_noticeTimer;
    bool m_isPointingHandPushed = false;
    AgendaView* m_agenda;
};

} // namespace tembrel
