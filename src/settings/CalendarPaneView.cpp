/*
 * Lays out the pane and turns what the user does into signals, without changing any subscription
 * itself. Rows come in through setRows(), which discards the old widgets and builds new ones with
 * makeRow(); each row's controls emit signals that carry the row's id. The add form emits
 * addRequested and then depends on its owner to call addSucceeded() or addFailed(). The switches
 * likewise display the last state passed in, so a click shows only after the owner has answered
 * with new data.
 */
#include "settings/CalendarPaneView.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/ConfirmingRemoveButton.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsSwitch.h"
#include "settings/SettingsText.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal buttonSpacing = 6;
constexpr int swatchSize = 14;
// Wide enough for an address to be read while it is typed.
constexpr int fieldMinimumWidth = 240;

QFont fieldFont() {
    return Typography::global.cjk(Chrome::labelSize, CJKWeight::regular);
}

QLineEdit* field(const QString& placeholder) {
    auto* edit = new QLineEdit;
    edit->setFont(fieldFont());
    edit->setPlaceholderText(placeholder);
    edit->setMinimumWidth(fieldMinimumWidth);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return edit;
}

SettingsText* captionText(const QString& text,
                          SettingsText::ColorRole color = &SettingsColors::textSecondary) {
    return new SettingsText(text, Typography::global.cjk(Chrome::captionSize, CJKWeight::regular), color);
}

// A calendar's colour as a dot; a click asks for the next colour.
class ColorSwatch : public SettingsButton {
public:
    explicit ColorSwatch(const QColor& color) : SettingsButton(QAccessible::Button), m_color(color) {
        setAccessibleName(QStringLiteral("换一种颜色"));
        setToolTip(accessibleName());
        setCursor(Qt::PointingHandCursor);
    }
    // 14 + 8 makes a square of 22 pixels, which leaves 4 on each side of the dot as room for the
    // focus ring.
    QSize sizeHint() const override { return {swatchSize + 8, swatchSize + 8}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF dot(QPointF(0, 0), QSizeF(swatchSize, swatchSize));
        // Moves the dot so that the two centres meet: at 22 by 22 the widget's centre is (11, 11)
        // and the dot's is (7, 7), a shift of 4 each way. The conversion to QRectF matters, as the
        // integer QRect would give its centre as (10, 10).
        const QRectF placed = dot.translated(QRectF(rect()).center() - dot.center());
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(placed);
        paintFocusRing(painter, placed, swatchSize / 2.0, 2);
    }

private:
    QColor m_color;
};

} // namespace

CalendarPaneView::CalendarPaneView(QWidget* parent)
    : QWidget(parent), m_list(new QWidget), m_empty(captionText(QStringLiteral("还没有订阅日历。"))),
      m_address(field(QStringLiteral("https://… 或 webcal://… 或 .ics 文件"))),
      m_name(field(QStringLiteral("不填则用日历自己的名称"))),
      m_chooseFile(new SettingsActionButton(QStringLiteral("选择文件…"))),
      m_add(new SettingsActionButton(QStringLiteral("添加日历"), true)),
      m_addProblem(captionText(QString(), &SettingsColors::accent)),
      m_refresh(new SettingsActionButton(QStringLiteral("立即刷新"))) {
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    // The getter reads m_useLocalTime and the setter only emits, so the switch keeps its old state
    // until setUseLocalTime() brings the new one.
    const SettingsSwitchRow localTime(
        QStringLiteral("按本机时区显示时间"),
        {[this] { return m_useLocalTime; }, [this](bool on) { Q_EMIT useLocalTimeRequested(on); }});
    m_localTime = localTime.control;
    m_addProblem->setVisible(false);

    auto* refreshRow = new QWidget;
    auto* refreshLayout = new QHBoxLayout(refreshRow);
    refreshLayout->setContentsMargins(0, qRound(Chrome::rowVerticalPadding), 0, 0);
    refreshLayout->addStretch(1);
    refreshLayout->addWidget(m_refresh);

    auto* addRow = new QWidget;
    auto* addLayout = new QHBoxLayout(addRow);
    addLayout->setContentsMargins(0, qRound(Chrome::rowVerticalPadding), 0, 0);
    addLayout->addWidget(m_addProblem, 1);
    // This spacer can take up the free width while the problem text is hidden. Once the text
    // shows, its stretch factor of 1 claims that width instead.
    addLayout->addStretch(0);
    addLayout->addWidget(m_add, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SettingsGroup(QStringLiteral("日历订阅"), true,
                                        makeStack(Qt::Vertical, 0, {m_empty, m_list, refreshRow})));
    layout->addWidget(new SettingsGroupSeparator);
    layout->addWidget(new SettingsGroup(
        QStringLiteral("添加日历"), false,
        makeStack(Qt::Vertical, 0,
                  {new SettingsRow(QStringLiteral("地址"), {},
                                   makeStack(Qt::Horizontal, buttonSpacing, {m_address, m_chooseFile})),
                   new SettingsRow(QStringLiteral("名称"), {}, m_name), addRow})));
    layout->addWidget(new SettingsGroupSeparator);
    layout->addWidget(new SettingsGroup(
        QStringLiteral("时间"), false,
        makeStack(Qt::Vertical, 0,
                  {localTime.row,
                   captionText(QStringLiteral("关闭时，日程的时间与日期按北京时间显示，与月历一致。"))})));

    // The button and Return in either field share one path, so the check for a blank address holds
    // for all three.
    connect(m_add, &QAbstractButton::clicked, this, &CalendarPaneView::requestAdd);
    connect(m_address, &QLineEdit::returnPressed, this, &CalendarPaneView::requestAdd);
    connect(m_name, &QLineEdit::returnPressed, this, &CalendarPaneView::requestAdd);
    connect(m_chooseFile, &QAbstractButton::clicked, this, &CalendarPaneView::chooseFile);
    connect(m_refresh, &QAbstractButton::clicked, this, &CalendarPaneView::refreshRequested);
    // Starts the pane in its empty state: the message visible and the refresh button disabled.
    setRows({});
}

// Direct children only, because each row is itself a tree of widgets whose inner parts must not be
// counted as rows.
QList<QWidget*> CalendarPaneView::rows() const {
    return m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void CalendarPaneView::setRows(const QList<CalendarPaneRow>& rows) {
    // Later: the click that asked for this may come from a button of a row.
    for (QWidget* row : this->rows()) {
        // Deletion waits for the event loop, so the old row is hidden and unparented now;
        // otherwise rows() would return it beside the new ones. The loop runs over a list of
        // pointers taken beforehand, which unparenting does not disturb.
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    // Kept for shownRows(), which the presenter compares with fresh rows to decide whether a
    // rebuild is needed.
    m_rows = rows;
    for (const CalendarPaneRow& row : rows)
        m_list->layout()->addWidget(makeRow(row));
    m_empty->setVisible(rows.isEmpty());
    // Enabling depends on there being a calendar to refresh; whether the button is visible at all
    // is decided separately by setCanRefresh().
    m_refresh->setEnabled(!rows.isEmpty());
}

void CalendarPaneView::setUseLocalTime(bool useLocalTime) {
    m_useLocalTime = useLocalTime;
    // The switch reads the flag through its binding when it draws, so it must be told to repaint
    // after the flag changes.
    m_localTime->update();
}

void CalendarPaneView::setCanRefresh(bool canRefresh) {
    m_refresh->setVisible(canRefresh);
}

void CalendarPaneView::addSucceeded() {
    m_address->clear();
    m_name->clear();
    m_addProblem->setVisible(false);
}

void CalendarPaneView::addFailed(const QString& reason) {
    // The fields keep what was typed, so the user can correct the address and send it again.
    m_addProblem->setText(reason);
    m_addProblem->setVisible(true);
}

// An address of blanks only is dropped without a message. The name may be empty, and both are sent
// trimmed. The form is not cleared here, since the outcome is not known yet.
void CalendarPaneView::requestAdd() {
    if (m_address->text().trimmed().isEmpty())
        return;
    Q_EMIT addRequested(m_address->text().trimmed(), m_name->text().trimmed());
}

void CalendarPaneView::chooseFile() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("选择日历文件"), QString(),
                                                      QStringLiteral("iCalendar 文件 (*.ics);;所有文件 (*)"));
    // The path is empty when the dialog is cancelled, and the field then keeps its text. A chosen
    // file only fills the field; the user still has to add it, by the same route as a typed
    // address.
    if (!path.isEmpty())
        m_address->setText(path);
}

// The row itself; under it the last error, and the rename form while it is open.
QWidget* CalendarPaneView::makeRow(const CalendarPaneRow& row) {
    // A copy for the lambdas below, which run long after the reference to the row may have ended.
    const QString id = row.id;
    auto* swatch = new ColorSwatch(QColor(row.color));
    const bool hidden = row.hidden;
    // The switch says "shown" while the row stores "hidden", so the value is inverted both ways:
    // turning it on emits hiddenRequested with false. Its state is captured by value, so it
    // changes only when setRows() builds the row again.
    auto* shown = new SettingsSwitch(
        {[hidden] { return !hidden; }, [this, id](bool on) { Q_EMIT hiddenRequested(id, !on); }},
        QStringLiteral("在面板中显示"));
    auto* rename = new SettingsActionButton(QStringLiteral("重命名"));
    auto* remove = confirmingRemoveButton([this, id] { Q_EMIT removeRequested(id); });
    auto* line = new SettingsRow(row.name,
                                 {.caption = row.place + QStringLiteral(" · ") + row.summary,
                                  .labelExpands = true,
                                  .alignment = Qt::AlignTrailing},
                                 makeStack(Qt::Horizontal, buttonSpacing, {swatch, shown, rename, remove}));

    auto* error = captionText(QStringLiteral("上次刷新失败：") + row.error, &SettingsColors::accent);
    // The line is built for every row but hidden without an error, and a hidden widget takes no
    // room in the layout.
    error->setVisible(!row.error.isEmpty());

    auto* newName = field(QStringLiteral("新名称"));
    newName->setText(row.name);
    auto* save = new SettingsActionButton(QStringLiteral("保存"), true);
    QWidget* renameForm = makeStack(Qt::Horizontal, buttonSpacing, {newName, save});
    renameForm->setVisible(false);

    connect(swatch, &QAbstractButton::clicked, this, [this, id] { Q_EMIT nextColorRequested(id); });
    // The same click opens and closes the form. Text typed before closing is still there on
    // reopening, because the field is filled only when the row is built.
    connect(rename, &QAbstractButton::clicked, renameForm, [renameForm, newName] {
        renameForm->setVisible(!renameForm->isVisible());
        if (renameForm->isVisible())
            newName->setFocus();
    });
    // A blank name sends nothing and leaves the form open. A valid one does not close it either:
    // the renamed calendar comes back through setRows(), whose new row starts with its form
    // hidden.
    const auto submit = [this, id, newName] {
        if (!newName->text().trimmed().isEmpty())
            Q_EMIT renameRequested(id, newName->text().trimmed());
    };
    connect(save, &QAbstractButton::clicked, this, submit);
    connect(newName, &QLineEdit::returnPressed, this, submit);
    return makeStack(Qt::Vertical, 0, {line, error, renameForm});
}

} // namespace tembrel
