/*
 * Turns an Anniversary into form controls and back. start() loads the controls with their signals
 * blocked; from then on each edit runs refresh(), which builds a draft() from the controls,
 * validates it, and updates the preview, the error text and the save button. The month choices
 * depend on calendar and year, and the day choices on calendar and month, so a change refills the
 * boxes downstream of it, in that order, before refreshing. save() validates nothing itself: it
 * hands the draft to the book's modify() and reports finished() only if that returns no error.
 */
#include "settings/AnniversaryEditorView.h"

#include "anniversaries/AnniversaryBook.h"
#include "anniversaries/AnniversaryOccurrences.h"
#include "anniversaries/AnniversaryTexts.h"
#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "model/Date.h"
#include "model/LunarCalendar.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsSwitch.h"
#include "settings/SettingsText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr int previewCount = 5;
constexpr qreal fieldSpacing = 6;
// The year box's lowest value stands for "no year".
constexpr int noYear = AnniversaryLimits::firstYear - 1;
// Each is offered as a single choice; start() adds one more entry when the stored days are not
// among them.
const QList<int> earlierChoices{1, 2, 3, 7, 14, 30};

QFont fieldFont() {
    return Typography::global.cjk(Chrome::labelSize, CJKWeight::regular);
}

// Returns the pointer it was given, so that a control can be created and styled in one expression
// in the constructor's initialiser list.
template <typename Field> Field* styled(Field* field) {
    field->setFont(fieldFont());
    return field;
}

// The value travels as item data, so the code finds and reads choices by data and does not depend
// on their order or wording.
QComboBox* comboOf(const std::vector<std::pair<QString, QVariant>>& items) {
    auto* box = styled(new QComboBox);
    for (const auto& [text, data] : items)
        box->addItem(text, data);
    return box;
}

// A month choice as the combo box keeps it.
int monthCode(int month, bool isLeapMonth) {
    return month * 2 + (isLeapMonth ? 1 : 0);
}

// The days 1 and 7 give "提前 1、7 天"; an empty list means no earlier reminder.
QString earlierText(const QList<int>& days) {
    if (days.isEmpty())
        return QStringLiteral("不提前");
    QStringList numbers;
    for (int day : days)
        numbers.append(QString::number(day));
    return QStringLiteral("提前 %1 天").arg(numbers.join(QStringLiteral("、")));
}

SettingsText* captionText(const QString& text,
                          SettingsText::ColorRole color = &SettingsColors::textSecondary) {
    return new SettingsText(text, Typography::global.cjk(Chrome::captionSize, CJKWeight::regular), color);
}

} // namespace

AnniversaryEditorView::AnniversaryEditorView(AnniversaryBook& book, QWidget* parent)
    : QWidget(parent), m_book(book), m_name(styled(new QLineEdit)),
      m_kind(comboOf({{QStringLiteral("生日"), int(AnniversaryKind::birthday)},
                      {QStringLiteral("纪念日"), int(AnniversaryKind::anniversary)}})),
      m_calendar(comboOf({{QStringLiteral("农历"), int(AnniversaryCalendar::lunar)},
                          {QStringLiteral("公历"), int(AnniversaryCalendar::solar)}})),
      m_month(styled(new QComboBox)), m_day(styled(new QComboBox)), m_year(styled(new QSpinBox)),
      m_age(comboOf({{QStringLiteral("周岁"), int(AgeReckoning::completed)},
                     {QStringLiteral("虚岁"), int(AgeReckoning::nominal)}})),
      m_earlier(styled(new QComboBox)), m_time(styled(new QTimeEdit)), m_preview(captionText(QString())),
      m_problem(captionText(QString(), &SettingsColors::accent)),
      m_save(new SettingsActionButton(QStringLiteral("保存"), true)),
      m_cancel(new SettingsActionButton(QStringLiteral("取消"))) {
    m_name->setMaxLength(AnniversaryLimits::maxNameLength);
    m_name->setPlaceholderText(QStringLiteral("如：妈妈生日"));
    // A spin box shows its special text at its minimum, so noYear has to be the lowest value in
    // the range for "不填" to appear.
    m_year->setRange(noYear, AnniversaryLimits::lastYear);
    m_year->setSpecialValueText(QStringLiteral("不填"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));

    // The two switches keep their state in members of this class, which draft() reads; they have
    // no value of their own to load in start().
    const SettingsSwitchRow keepsLeap(QStringLiteral("按闰月过"), {[this] { return m_keepsLeapMonth; },
                                                                   [this](bool on) {
                                                                       m_keepsLeapMonth = on;
                                                                       refresh();
                                                                   }});
    const SettingsSwitchRow onTheDay(QStringLiteral("当天提醒"), {[this] { return m_remindOnTheDay; },
                                                                  [this](bool on) {
                                                                      m_remindOnTheDay = on;
                                                                      refresh();
                                                                  }});
    m_keepsLeapRow = keepsLeap.row;
    m_yearRow = new SettingsRow(QStringLiteral("年份"), {.caption = QString()}, m_year);
    m_ageRow = new SettingsRow(QStringLiteral("岁数"), {}, m_age);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* row : std::initializer_list<QWidget*>{
             new SettingsRow(QStringLiteral("名称"), {}, m_name),
             new SettingsRow(QStringLiteral("类别"), {}, m_kind),
             new SettingsRow(QStringLiteral("历法"), {}, m_calendar),
             new SettingsRow(QStringLiteral("日期"), {},
                             makeStack(Qt::Horizontal, fieldSpacing, {m_month, m_day})),
             m_yearRow,
             m_keepsLeapRow,
             m_ageRow,
             onTheDay.row,
             new SettingsRow(QStringLiteral("提前提醒"), {}, m_earlier),
             new SettingsRow(QStringLiteral("提醒时间"), {.caption = QStringLiteral("北京时间")}, m_time),
         })
        layout->addWidget(row);
    layout->addSpacing(qRound(Chrome::componentSpacing));
    layout->addWidget(m_preview);
    layout->addWidget(m_problem);
    layout->addSpacing(qRound(Chrome::componentSpacing));
    auto* buttons = makeStack(Qt::Horizontal, fieldSpacing, {m_cancel, m_save});
    layout->addWidget(buttons, 0, Qt::AlignTrailing);

    connect(m_name, &QLineEdit::textChanged, this, &AnniversaryEditorView::refresh);
    for (QComboBox* box : {m_kind, m_age, m_earlier, m_day})
        connect(box, &QComboBox::currentIndexChanged, this, &AnniversaryEditorView::refresh);
    // fillMonths() blocks the month box's own signal and refills the days itself, so the draft is
    // refreshed once, after both boxes are consistent.
    connect(m_calendar, &QComboBox::currentIndexChanged, this, [this] {
        fillMonths();
        refresh();
    });
    connect(m_month, &QComboBox::currentIndexChanged, this, [this] {
        fillDays();
        refresh();
    });
    // The year matters to the month list because it decides which leap months lunarMonthChoices()
    // offers.
    connect(m_year, &QSpinBox::valueChanged, this, [this] {
        fillMonths();
        refresh();
    });
    connect(m_time, &QTimeEdit::timeChanged, this, &AnniversaryEditorView::refresh);
    connect(m_save, &QAbstractButton::clicked, this, &AnniversaryEditorView::save);
    connect(m_cancel, &QAbstractButton::clicked, this, &AnniversaryEditorView::finished);
    // Comes last, as it needs every control and row to exist.
    start(std::nullopt);
}

void AnniversaryEditorView::start(const std::optional<Anniversary>& anniversary) {
    m_isNew = !anniversary;
    // Keeps the whole record, since draft() starts from it and overwrites only what the form
    // shows.
    m_editing = anniversary.value_or(Anniversary{});
    if (m_isNew) {
        m_editing.id = newAnniversaryId();
        m_editing.kind = AnniversaryKind::birthday;
        m_editing.date = {AnniversaryCalendar::lunar, 1, 1, false};
    }
    const Anniversary& a = m_editing;
    // Without these, each setter below would run refresh() or refill a box on a half-loaded form.
    // They last until the end of the method, and the blockers nested in the fill methods restore
    // the blocked state they found, so they do not lift these early.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(m_name),  QSignalBlocker(m_kind),    QSignalBlocker(m_calendar),
        QSignalBlocker(m_month), QSignalBlocker(m_day),     QSignalBlocker(m_year),
        QSignalBlocker(m_age),   QSignalBlocker(m_earlier), QSignalBlocker(m_time)};
    m_name->setText(a.name);
    m_kind->setCurrentIndex(m_kind->findData(int(a.kind)));
    m_calendar->setCurrentIndex(m_calendar->findData(int(a.date.calendar)));
    m_year->setValue(a.startYear.value_or(noYear));
    m_age->setCurrentIndex(m_age->findData(int(a.ageReckoning)));
    m_keepsLeapMonth = a.keepsLeapMonth;
    const std::vector<int>& days = a.reminders.daysBefore;
    // Day 0 means the day itself and belongs to the switch; the days above 0 belong to the menu.
    // Stored days 0, 1 and 7 turn the switch on and leave 1 and 7 for the menu.
    m_remindOnTheDay = std::find(days.begin(), days.end(), 0) != days.end();
    QList<int> earlier;
    std::copy_if(days.begin(), days.end(), std::back_inserter(earlier), [](int d) { return d > 0; });
    // Emptied on each start, so that an extra entry added for the anniversary edited before does
    // not linger.
    m_earlier->clear();
    m_earlier->addItem(earlierText({}), QVariant::fromValue(QList<int>()));
    for (int choice : earlierChoices)
        m_earlier->addItem(earlierText({choice}), QVariant::fromValue(QList<int>{choice}));
    // A set the menu does not offer (from the terminal) is kept as it is.
    if (earlier.size() > 1 || (earlier.size() == 1 && !earlierChoices.contains(earlier.first())))
        m_earlier->addItem(earlierText(earlier), QVariant::fromValue(earlier));
    // Always finds an entry: no days, one of the offered single days, or the extra entry just
    // added.
    m_earlier->setCurrentIndex(m_earlier->findData(QVariant::fromValue(earlier)));
    m_time->setTime(a.reminders.time);
    // Must follow the calendar and year above, because fillMonths() reads both to decide which
    // months can be selected.
    selectDate(a.date);
    refresh();
}

void AnniversaryEditorView::selectDate(const AnniversaryDate& date) {
    const QSignalBlocker month(m_month);
    const QSignalBlocker day(m_day);
    fillMonths();
    // A month that is not offered gives -1 from findData(), which max() turns into the first
    // entry.
    m_month->setCurrentIndex(std::max(0, m_month->findData(monthCode(date.month, date.isLeapMonth))));
    // fillMonths() has already filled the days, but for the month selected at that point. They are
    // filled again for the date's own month before its day is looked up.
    fillDays();
    m_day->setCurrentIndex(std::max(0, m_day->findData(date.day)));
}

void AnniversaryEditorView::fillMonths() {
    // Read before clear(), so the choice survives a refill where it can; an empty box gives 0.
    const int kept = m_month->currentData().toInt();
    const QSignalBlocker blocker(m_month);
    m_month->clear();
    const auto calendar = AnniversaryCalendar(m_calendar->currentData().toInt());
    if (calendar == AnniversaryCalendar::lunar) {
        const std::optional<int> year =
            m_year->value() == noYear ? std::nullopt : std::optional(m_year->value());
        for (const LunarMonthChoice& choice : lunarMonthChoices(year))
            m_month->addItem(LunarCalendar::monthName(choice.month, choice.isLeapMonth),
                             monthCode(choice.month, choice.isLeapMonth));
    } else {
        for (int month = 1; month <= 12; ++month)
            m_month->addItem(QStringLiteral("%1月").arg(month), monthCode(month, false));
    }
    // A leap month the year lacks falls back to the ordinary month of that number.
    int index = m_month->findData(kept);
    // Leap month 4 has code 9, so 9 / 2 = 4 and the ordinary month 4, code 8, is chosen. The same
    // happens on a switch to the Gregorian calendar, whose codes are all even. A kept code of 0 is
    // raised to month 1.
    if (index < 0)
        index = m_month->findData(monthCode(std::max(1, kept / 2), false));
    m_month->setCurrentIndex(std::max(0, index));
    // Called by hand because the blocked month box does not announce its new selection.
    fillDays();
}

void AnniversaryEditorView::fillDays() {
    const int kept = m_day->currentData().toInt();
    const QSignalBlocker blocker(m_day);
    m_day->clear();
    const auto calendar = AnniversaryCalendar(m_calendar->currentData().toInt());
    // Halving drops the leap mark, so a leap month offers the same days as the ordinary month of
    // its number.
    const int month = m_month->currentData().toInt() / 2;
    for (int day = 1; day <= dayChoices(calendar, month); ++day) {
        QString text = calendar == AnniversaryCalendar::lunar ? LunarCalendar::dayName(day)
                                                              : QStringLiteral("%1日").arg(day);
        if (calendar == AnniversaryCalendar::lunar && month == 12 && day == 30)
            text += QStringLiteral("（除夕）");
        m_day->addItem(text, day);
    }
    // The days run from 1 without gaps, so the item count is also the last day. Day 31 kept into a
    // month of 30 days becomes 30, and stays 30 when the longer month is chosen again. With
    // nothing kept, day 0 is not found and the first day is selected.
    m_day->setCurrentIndex(std::max(0, m_day->findData(std::min(kept, m_day->count()))));
}

Anniversary AnniversaryEditorView::draft() const {
    Anniversary a = m_editing;
    a.name = m_name->text().trimmed();
    a.kind = AnniversaryKind(m_kind->currentData().toInt());
    const int monthData = m_month->currentData().toInt();
    a.date = {AnniversaryCalendar(m_calendar->currentData().toInt()), monthData / 2,
              m_day->currentData().toInt(), monthData % 2 == 1};
    a.keepsLeapMonth = m_keepsLeapMonth;
    a.startYear = m_year->value() == noYear ? std::nullopt : std::optional(m_year->value());
    a.ageReckoning = AgeReckoning(m_age->currentData().toInt());
    // Rebuilt from the switch and the menu together: the switch adds 0, the menu its days, and the
    // sort leaves them ascending.
    a.reminders.daysBefore.clear();
    if (m_remindOnTheDay)
        a.reminders.daysBefore.push_back(0);
    for (int day : m_earlier->currentData().value<QList<int>>())
        a.reminders.daysBefore.push_back(day);
    std::sort(a.reminders.daysBefore.begin(), a.reminders.daysBefore.end());
    a.reminders.time = m_time->time();
    return a;
}

std::optional<QString> AnniversaryEditorView::problem() const {
    return validationError(draft());
}

// Changes only captions, visibility and the results below the form, never an input control's
// value, so it cannot set off the signals that call it.
void AnniversaryEditorView::refresh() {
    const Anniversary a = draft();
    const bool lunar = a.date.calendar == AnniversaryCalendar::lunar;
    m_keepsLeapRow->setVisible(lunar && a.date.isLeapMonth);
    m_keepsLeapRow->label()->setCaption(QStringLiteral("有%1的年份在闰月过，关掉则每年都在%2过")
                                            .arg(LunarCalendar::monthName(a.date.month, true),
                                                 LunarCalendar::monthName(a.date.month, false)));
    // start() sets m_keepsLeapMonth directly and not through the switch, so the control is asked
    // to repaint here.
    m_keepsLeapRow->control()->update();
    // An age needs a birth year to count from, so the choice of reckoning shows only for a
    // birthday that has one.
    m_ageRow->setVisible(a.kind == AnniversaryKind::birthday && a.startYear);
    m_yearRow->label()->setCaption(lunar ? QStringLiteral("农历年，可不填") : QStringLiteral("可不填"));
    const std::optional<QString> error = validationError(a);
    m_problem->setText(error.value_or(QString()));
    m_problem->setVisible(error.has_value());
    m_save->setEnabled(!error);
    QStringList lines{QStringLiteral("接下来五次：")};
    for (const AnniversaryOccurrence& occurrence :
         AnniversaryOccurrences::next(a, Date::now().chinaDate(), previewCount))
        lines.append(AnniversaryTexts::occurrenceLine(a, occurrence));
    m_preview->setText(lines.join(u'\n'));
    // Shown only for a valid draft; otherwise the error text stands alone.
    m_preview->setVisible(!error);
}

void AnniversaryEditorView::save() {
    const Anniversary saved = draft();
    const bool isNew = m_isNew;
    const std::optional<QString> error =
        m_book.modify([&](std::vector<Anniversary>& list) -> std::optional<QString> {
            // Looked up by identifier in the list modify() passes in, because the book may have
            // changed since the form was opened.
            const auto found = std::find_if(list.begin(), list.end(),
                                            [&](const Anniversary& a) { return a.id == saved.id; });
            // An entry found is replaced even when the form counts as new, so saving the same new
            // draft twice does not add it twice. One that was being edited but has since been
            // removed is not brought back; the message is returned instead.
            if (found != list.end())
                *found = saved;
            else if (isNew)
                list.push_back(saved);
            else
                return QStringLiteral("“%1”已被别处删除").arg(m_editing.name);
            return std::nullopt;
        });
    // The form stays open with its input intact. The message lasts until the next edit, when
    // refresh() puts the validation result in its place.
    if (error) {
        m_problem->setText(*error);
        m_problem->setVisible(true);
        return;
    }
    Q_EMIT finished();
}

} // namespace tembrel
