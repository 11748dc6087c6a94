/*
 * Answers a tray host's dbusmenu calls from a live QMenu. GetLayout gives each action an integer
 * id, and later property and click calls find the action again through that id. Changes to the
 * menu arrive through an event filter and are gathered into one deferred LayoutUpdated, whose
 * higher revision tells the host to fetch the layout again. The id maps, revision and pending flag
 * are shared without locks, so calls belong on this object's thread.
 */
#include "platform/linux/DBusMenuExporter.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

namespace tembrel {

namespace {

// dbusmenu marks mnemonics with "_" where Qt uses "&".
QString dbusMenuLabel(QString text) {
    // The order matters: underscores are doubled before mnemonics add their own, and "&&" is
    // parked as \x01 so that the single "&" step misses it. "&Save_as && quit" becomes "_Save__as
    // & quit".
    text.replace(QLatin1Char('_'), QStringLiteral("__"));
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.replace(QLatin1Char('&'), QLatin1Char('_'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Gives one inner list per key combination, modifiers first: Ctrl+Shift+S becomes [[Control,
// Shift, S]], and a sequence of two combinations gives two inner lists.
DBusMenuShortcut dbusMenuShortcut(const QKeySequence& sequence) {
    DBusMenuShortcut shortcut;
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        QStringList keys;
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        if (modifiers & Qt::ControlModifier)
            keys << QStringLiteral("Control");
        if (modifiers & Qt::AltModifier)
            keys << QStringLiteral("Alt");
        if (modifiers & Qt::ShiftModifier)
            keys << QStringLiteral("Shift");
        if (modifiers & Qt::MetaModifier)
            keys << QStringLiteral("Super");
        QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
        if (combination.key() == Qt::Key_Comma)
            key = QStringLiteral("comma");
        keys << key;
        shortcut << keys;
    }
    return shortcut;
}

} // namespace

DBusMenuExporter::DBusMenuExporter(QObject* parent) : QObject(parent) {
    // The menu's structures must be known to QtDBus before they can be sent or received.
    registerDBusTrayTypes();
}

void DBusMenuExporter::setMenu(QMenu* menu) {
    if (m_menu)
        m_menu->removeEventFilter(this);
    m_menu = menu;
    if (m_menu)
        m_menu->installEventFilter(this);
    scheduleLayoutUpdate();
}

QMenu* DBusMenuExporter::menu() const {
    // The cast fails once the menu's destruction has reached QObject, so callers see nullptr, just
    // as when no menu is set.
    return qobject_cast<QMenu*>(m_menu.data());
}

// Ids start at 1, since 0 is the root, and are never reused. An action keeps its id for life, so a
// host may hold on to it between layouts.
int DBusMenuExporter::idOf(QAction* action) {
    auto found = m_ids.constFind(action);
    if (found != m_ids.constEnd())
        return *found;
    const int id = m_nextId++;
    m_ids.insert(action, id);
    m_actions.insert(id, action);
    // Without this clean-up, a new action allocated at the same address would inherit the old id.
    // The captured pointer serves only as a key and is not dereferenced.
    connect(action, &QObject::destroyed, this, [this, action, id] {
        m_ids.remove(action);
        m_actions.remove(id);
    });
    return id;
}

QAction* DBusMenuExporter::actionOf(int id) const {
    return m_actions.value(id).data();
}

// Leaves out properties that have their dbusmenu default, such as enabled or visible being true.
// An empty name list means all properties; otherwise names without a value here are skipped.
QVariantMap DBusMenuExporter::propertiesOf(QAction* action, const QStringList& names) const {
    QVariantMap all;
    if (action->isSeparator()) {
        all.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        all.insert(QStringLiteral("label"), dbusMenuLabel(action->text()));
        if (!action->isEnabled())
            all.insert(QStringLiteral("enabled"), false);
        if (!action->shortcut().isEmpty())
            all.insert(QStringLiteral("shortcut"), QVariant::fromValue(dbusMenuShortcut(action->shortcut())));
        if (action->isCheckable()) {
            all.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            all.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
        }
    }
    if (!action->isVisible())
        all.insert(QStringLiteral("visible"), false);
    if (names.isEmpty())
        return all;
    QVariantMap wanted;
    for (const QString& name : names) {
        if (all.contains(name))
            wanted.insert(name, all.value(name));
    }
    return wanted;
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 DBusMenuLayoutItem& layout) {
    layout = DBusMenuLayoutItem{};
    layout.id = parentId;
    // The context menu is flat: the root holds every item, items have no children.
    if (parentId != 0 || !menu())
        return m_revision;
    layout.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    // Depth 0 asks for the root alone; any other depth, including -1 for no limit, gives the full
    // flat list.
    if (recursionDepth == 0)
        return m_revision;
    // Hidden actions are listed too, carrying visible=false. This is also where an action first
    // gets its id, so property and click calls depend on an earlier layout.
    for (QAction* action : menu()->actions()) {
        DBusMenuLayoutItem child;
        child.id = idOf(action);
        child.properties = propertiesOf(action, propertyNames);
        layout.children.append(child);
    }
    return m_revision;
}

QList<DBusMenuItem> DBusMenuExporter::GetGroupProperties(const QList<int>& ids,
                                                         const QStringList& propertyNames) {
    DBusMenuItemList items;
    for (int id : ids) {
        if (QAction* action = actionOf(id))
            items.append({id, propertiesOf(action, propertyNames)});
    }
    return items;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name) {
    QAction* action = actionOf(id);
    return QDBusVariant(action ? propertiesOf(action, {name}).value(name) : QVariant());
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (eventId != QLatin1String("clicked"))
        return;
    // Triggered after the D-Bus reply, so that a slot that opens a window does not block the host.
    QPointer<QAction> action = actionOf(id);
    // The action may be deleted or disabled before the timer fires, hence the QPointer and the
    // second look at isEnabled().
    QTimer::singleShot(0, this, [action] {
        if (action && action->isEnabled())
            action->trigger();
    });
}

QList<int> DBusMenuExporter::EventGroup(const DBusMenuItemList& events) {
    QList<int> unknown;
    for (const DBusMenuItem& event : events) {
        if (!actionOf(event.id))
            unknown.append(event.id);
    }
    return unknown;
}

bool DBusMenuExporter::AboutToShow(int id) {
    if (id == 0 && menu()) {
        const uint before = m_revision;
        Q_EMIT menu()->aboutToShow(); // lets the owner rebuild the items now
        // Items rebuilt during the signal only mark an update as pending, as the revision rises
        // later from the timer. The flag is therefore what normally reports the change.
        return m_revision != before || m_updatePending;
    }
    return false;
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    QList<int> needUpdate;
    idErrors.clear();
    for (int id : ids) {
        if (AboutToShow(id))
            needUpdate.append(id);
    }
    return needUpdate;
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_menu) {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
            scheduleLayoutUpdate();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DBusMenuExporter::scheduleLayoutUpdate() {
    if (m_updatePending)
        return;
    m_updatePending = true;
    // A burst of changes ends in one signal: ten actions added in a row raise the revision once,
    // say from 1 to 2. The flag is cleared before emitting, so a change made by a receiver
    // schedules a new update. Parent 0 stands for the whole menu.
    QTimer::singleShot(0, this, [this] {
        m_updatePending = false;
        ++m_revision;
        Q_EMIT LayoutUpdated(m_revision, 0);
    });
}

} // namespace tembrel
