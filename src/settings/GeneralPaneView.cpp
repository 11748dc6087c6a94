/*
 * Assembles the pane from a tray preview, a date format grid, three switches and a list of
 * shortcuts, and keeps what it shows current. The switches are bound to getters and setters on the
 * settings store or the login item and keep no state here. Three events cause redrawing: a
 * settings notification, a change of tray presentation, which also changes the preview's caption,
 * and a change of window activation, which concerns the login switch alone.
 */
#include "settings/GeneralPaneView.h"

#include "design/SettingsChrome.h"
#include "platform/LoginItem.h"
#include "platform/TrayPresentation.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsDateFormatGrid.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsLabel.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsShortcutChip.h"
#include "settings/SettingsSwitch.h"
#include "settings/TrayItemPreview.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal chipSpacing = 6;

// The shared base of the two overloads below: the label takes the spare width and the chips sit at
// the trailing edge.
SettingsRow* shortcutRow(const QString& title, QWidget* chips) {
    return new SettingsRow(title, {.labelExpands = true, .alignment = Qt::AlignTrailing}, chips);
}

SettingsRow* shortcutRow(const QString& title, const QString& key) {
    return shortcutRow(title, new SettingsShortcutChip(key));
}

// A shortcut with two keys that do the same or the opposite thing.
SettingsRow* shortcutRow(const QString& title, const QString& key, const QString& other) {
    return shortcutRow(title, makeStack(Qt::Horizontal, chipSpacing,
                                        {new SettingsShortcutChip(key), new SettingsShortcutChip(other)}));
}

} // namespace

GeneralPaneView::GeneralPaneView() : GeneralPaneView(AppSettings::shared()) {}

// The constructors form a chain, each filling in one shared object: first the settings, then the
// login item. The last one does the work and accepts separate instances of both.
GeneralPaneView::GeneralPaneView(AppSettings& settings, QWidget* parent)
    : GeneralPaneView(settings, LoginItem::shared(), parent) {}

// Members are initialised in the order the header declares them, so m_preview must stay declared
// before m_previewRow, which takes it as its content. The row's caption starts empty and is filled
// by showTrayDisplay().
GeneralPaneView::GeneralPaneView(AppSettings& settings, LoginItem& loginItem, QWidget* parent)
    : QWidget(parent), m_preview(new TrayItemPreview(settings)),
      m_previewRow(new SettingsRow(
          QStringLiteral("托盘预览"),
          {.caption = QString(), .labelExpands = true, .alignment = Qt::AlignTrailing}, m_preview)),
      m_grid(new SettingsDateFormatGrid(settings)) {
    // The lambdas here and below hold the settings and the login item by reference, so both must
    // outlive the pane's switches.
    const SettingsSwitchRow weekday(QStringLiteral("日期后追加星期"),
                                    {[&settings] { return settings.showWeekday(); },
                                     [&settings](bool on) { settings.setShowWeekday(on); }});
    const SettingsSwitchRow autoShow(QStringLiteral("启动时自动展开面板"),
                                     {[&settings] { return settings.autoShowAtLaunch(); },
                                      [&settings](bool on) { settings.setAutoShowAtLaunch(on); }});
    // Bound to the login item instead of the settings, so the settings notification does not cover
    // its changes; changeEvent() does.
    const SettingsSwitchRow login(QStringLiteral("登录时启动"),
                                  {[&loginItem] { return loginItem.isEnabled(); },
                                   [&loginItem](bool on) { loginItem.setEnabled(on); }});
    m_weekday = weekday.control;
    m_autoShow = autoShow.control;
    m_login = login.control;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SettingsGroup(
        QStringLiteral("系统托盘"), true,
        makeStack(Qt::Vertical, Chrome::componentSpacing, {m_previewRow, m_grid, weekday.row})));
    layout->addWidget(new SettingsGroupSeparator);
    layout->addWidget(new SettingsGroup(QStringLiteral("行为"), false,
                                        makeStack(Qt::Vertical, 0, {autoShow.row, login.row})));
    layout->addWidget(new SettingsGroupSeparator);
    // These rows only name the keys; no key is handled in this pane.
    layout->addWidget(new SettingsGroup(
        QStringLiteral("快捷键"), false,
        makeStack(
            Qt::Vertical, 0,
            {shortcutRow(QStringLiteral("回到今天"), QStringLiteral("T"), QStringLiteral("Home")),
             shortcutRow(QStringLiteral("前一天 / 后一天"), QStringLiteral("←"), QStringLiteral("→")),
             shortcutRow(QStringLiteral("上一周 / 下一周"), QStringLiteral("↑"), QStringLiteral("↓")),
             shortcutRow(QStringLiteral("上一月 / 下一月"), QStringLiteral("PgUp"), QStringLiteral("PgDn")),
             shortcutRow(QStringLiteral("扩展选择范围"), QStringLiteral("Shift"), QStringLiteral("方向键")),
             shortcutRow(QStringLiteral("打开系统日历"), QStringLiteral("Enter")),
             shortcutRow(QStringLiteral("关闭面板（未置顶）"), QStringLiteral("ESC"))})));

    // Any setting may change from elsewhere (the tray menu, another pane): redraw from the store.
    connect(&AppNotifications::shared(), &AppNotifications::menuBarSettingsDidChange, this, [this] {
        // A new format or weekday suffix can change the width of the previewed text, so the layout
        // has to ask for its size again. A repaint alone would keep the old geometry.
        m_preview->updateGeometry();
        update();
    });
    connect(&TrayPresentation::shared(), &TrayPresentation::changed, this, &GeneralPaneView::showTrayDisplay);
    // The signal reports later changes only, so the first caption is set here.
    showTrayDisplay();
}

// The caption depends on how the tray displays the item, so caption, size and picture are brought
// up to date together.
void GeneralPaneView::showTrayDisplay() {
    m_previewRow->label()->setCaption(trayFormatCaption(TrayPresentation::shared().display()));
    m_preview->updateGeometry();
    m_preview->update();
}

void GeneralPaneView::changeEvent(QEvent* event) {
    // Sent when the window becomes active and when it stops being so. A user who returns from the
    // system's settings thus sees the switch drawn again, with its getter asking the login item
    // anew.
    if (event->type() == QEvent::ActivationChange)
        m_login->update();
    QWidget::changeEvent(event);
}

} // namespace tembrel
