/*
 * Builds the pane's groups once and then keeps the update group in step with the view model. Each
 * statusChanged signal, and the end of the constructor, runs refresh(), which rewrites the button,
 * the row's caption and the release notes from the model's current state. A click on the button
 * goes the other way, through act(), which reads the status again and either opens the download
 * page or asks for a check. The credits and footer are fixed text, and the licence window is made
 * only when it is first asked for.
 */
#include "settings/AboutPaneView.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/AboutIdentityCard.h"
#include "settings/LicencesWindow.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsText.h"
#include "settings/ThirdPartyCredits.h"
#include "update/UpdateViewModel.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal smallStackSpacing = 4;

// A note written as a list item already ("- 修复…", "• 修复…") loses its own marker, so the
// pane's "· " is the only one. Just one: the rest of the note is the author's.
QString withoutListMarker(const QString& note) {
    // Compiled once, on first use. A dash, asterisk or plus counts as a marker only with white
    // space after it, so "-5 度" keeps its minus sign; the bullet characters count with or without
    // a space.
    static const QRegularExpression marker(
        QStringLiteral("^(?:[-*+\\x{2013}\\x{2014}]\\s+|[\\x{2022}\\x{00B7}\\x{30FB}\\x{2027}\\x{25CF}\\x{"
                       "25E6}\\x{25AA}]\\s*)"));
    QString stripped = note;
    // remove() takes out every match, but the pattern is anchored to the start of the text, so at
    // most one marker goes: "- - 修复" becomes "- 修复".
    stripped.remove(marker);
    // A note that is nothing but a marker is kept whole, so its line does not end up blank.
    return stripped.isEmpty() ? note : stripped;
}

// When the check shown was made, in the machine's time: "今天 09:30", "昨天 21:05", "3月2日 08:00",
// "2025年12月30日 08:00".
QString lastCheckText(const QDateTime& checkedAt, const QDateTime& now) {
    // Both times are turned into local time before their dates are compared, because the wording
    // depends on the calendar day and not on the hours elapsed.
    const QDateTime local = checkedAt.toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QString time = local.toString(QStringLiteral("HH:mm"));
    QString day;
    if (local.date() == today) {
        day = QStringLiteral("今天");
    } else if (local.date() == today.addDays(-1)) {
        // Tested before the year, so that it also holds across New Year: a check at 23:50 on 31
        // December, seen at 00:10 on 1 January, reads "昨天 23:50" and not the full date.
        day = QStringLiteral("昨天");
    } else if (local.date().year() == today.year()) {
        day = QStringLiteral("%1月%2日").arg(local.date().month()).arg(local.date().day());
    } else {
        day = QStringLiteral("%1年%2月%3日")
                  .arg(local.date().year())
                  .arg(local.date().month())
                  .arg(local.date().day());
    }
    return QStringLiteral("上次检查：") + day + QLatin1Char(' ') + time;
}

SettingsText* captionText(const QString& text) {
    return new SettingsText(text, Typography::global.cjk(Chrome::captionSize, CJKWeight::regular),
                            &SettingsColors::textSecondary);
}

} // namespace

AboutPaneView::AboutPaneView() : AboutPaneView(UpdateViewModel::shared()) {}

AboutPaneView::AboutPaneView(UpdateViewModel& updateVM, QWidget* parent)
    : QWidget(parent), m_updateVM(updateVM) {
    auto* footer =
        new SettingsText(footerText(), Typography::global.cjk(Chrome::footerFontSize, CJKWeight::regular),
                         &SettingsColors::textTertiary);
    footer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(qRound(Chrome::groupFirstTopPadding));
    layout->addWidget(new AboutIdentityCard);
    layout->addWidget(makeUpdateGroup());
    layout->addWidget(new SettingsGroupSeparator);
    layout->addWidget(makeCreditsGroup());
    layout->addSpacing(qRound(Chrome::footerTopPadding));
    layout->addWidget(footer);

    // This has to come after makeUpdateGroup(), which creates the button, row and notes widget
    // that the connections and refresh() use. The first refresh() is called by hand because the
    // pane must show the present status without waiting for a signal.
    connect(&m_updateVM, &UpdateViewModel::statusChanged, this, &AboutPaneView::refresh);
    connect(m_button, &QAbstractButton::clicked, this, &AboutPaneView::act);
    refresh();
}

QWidget* AboutPaneView::makeUpdateGroup() {
    // Title and caption start empty; refresh() fills in both before the constructor returns.
    m_button = new SettingsActionButton(QString());
    m_updateRow = new SettingsRow(
        QStringLiteral("检查更新"),
        {.caption = QString(), .labelExpands = true, .alignment = Qt::AlignTrailing}, m_button);
    // Its direct SettingsText children are exactly the heading and note lines. refresh() deletes
    // them all and releaseNotesLines() reads them all, so any other SettingsText put straight into
    // this widget would be deleted and listed too.
    m_notes = new QWidget;
    auto* notesLayout = new QVBoxLayout(m_notes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->setSpacing(qRound(smallStackSpacing));
    return new SettingsGroup(QStringLiteral("更新"), false,
                             makeStack(Qt::Vertical, Chrome::componentSpacing, {m_updateRow, m_notes}));
}

QWidget* AboutPaneView::makeCreditsGroup() {
    auto* credits = new SettingsText(creditsText(), Typography::global.app(Chrome::captionSize),
                                     &SettingsColors::textSecondary);
    m_licencesButton = new SettingsActionButton(QStringLiteral("查看许可证"));
    connect(m_licencesButton, &QAbstractButton::clicked, this, &AboutPaneView::showLicences);
    auto* heading = new QWidget;
    auto* headingLayout = new QHBoxLayout(heading);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    headingLayout->addWidget(captionText(QStringLiteral("本项目使用的开源组件")), 1, Qt::AlignVCenter);
    headingLayout->addWidget(m_licencesButton, 0, Qt::AlignVCenter);
    return new SettingsGroup(QStringLiteral("第三方归属"), false,
                             makeStack(Qt::Vertical, smallStackSpacing, {heading, credits}));
}

QString AboutPaneView::creditsText() {
    QStringList credits;
    for (const ThirdPartyCredit& credit : softwareCredits()) {
        credits.append(credit.creditText());
    }
    return credits.join(QStringLiteral(" · "));
}

QString AboutPaneView::footerText() {
    return QStringLiteral(
        "节假日数据来自 holiday-cn (MIT) · 农历依据香港天文台对照表\n节气依据 VSOP87D 行星理论计算");
}

void AboutPaneView::showLicences() {
    // The QPointer turns null when the window is destroyed, so a later click makes a new one;
    // until then the same window is reused.
    if (!m_licences) {
        // Its own window, kept above the settings window.
        m_licences = new LicencesWindow(window());
    }
    // show() alone would not bring forward a window that is already open behind others.
    m_licences->show();
    m_licences->raise();
    m_licences->activateWindow();
}

QStringList AboutPaneView::releaseNotesLines() const {
    QStringList lines;
    // Children come in the order they were added, which refresh() makes the reading order: heading
    // first, then the notes.
    for (const SettingsText* text : m_notes->findChildren<SettingsText*>(Qt::FindDirectChildrenOnly)) {
        lines.append(text->text());
    }
    return lines;
}

void AboutPaneView::refresh() {
    const UpdateStatus status = m_updateVM.status();
    const bool available = status.kind() == UpdateStatus::Kind::available;
    // Every status other than available and checking shares the plain "检查更新" title.
    m_button->setTitle(available                                       ? QStringLiteral("下载更新")
                       : status.kind() == UpdateStatus::Kind::checking ? QStringLiteral("检查中…")
                                                                       : QStringLiteral("检查更新"));
    m_button->setProminent(available);
    QString caption = m_updateVM.statusText();
    // The time of the last check is left out while a new one runs; otherwise it goes on a second
    // line below the status text.
    if (const std::optional<QDateTime> checkedAt = m_updateVM.lastCheckedAt();
        checkedAt && status.kind() != UpdateStatus::Kind::checking) {
        caption += QLatin1Char('\n') + lastCheckText(*checkedAt, m_updateVM.now());
    }
    m_updateRow->label()->setCaption(caption);

    // Deleted at once and not with deleteLater(), so the old lines have left the layout and
    // releaseNotesLines() before new ones are added. Without this step each status change would
    // append another copy of the notes.
    qDeleteAll(m_notes->findChildren<SettingsText*>(Qt::FindDirectChildrenOnly));
    const std::optional<UpdateFeedItem> item = m_updateVM.availableItem();
    const bool hasNotes = item && !item->releaseNotes.isEmpty();
    if (hasNotes) {
        m_notes->layout()->addWidget(captionText(QStringLiteral("更新内容")));
        for (const QString& note : item->releaseNotes) {
            // The note's own marker is replaced by the pane's: "- 修复崩溃" is shown as "· 修复崩溃".
            m_notes->layout()->addWidget(captionText(QStringLiteral("· ") + withoutListMarker(note)));
        }
    }
    // Hidden when there is nothing to list, since an empty but visible widget would still be given
    // its spacing in the stack.
    m_notes->setVisible(hasNotes);
}

void AboutPaneView::act() {
    const UpdateStatus status = m_updateVM.status();
    // The same test as in refresh(), so the action matches the title on the button. Any other
    // status, checking included, leads to checkNow().
    if (status.kind() == UpdateStatus::Kind::available) {
        // Relies on an available status carrying its item; the other kinds are not asked for one.
        m_updateVM.openDownloadPage(*status.item());
    } else {
        m_updateVM.checkNow();
    }
}

} // namespace tembrel
