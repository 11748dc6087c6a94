/*
 * Shows the book's anniversaries as rows, with one shared editor form below that is hidden until
 * needed. The rows are never patched one by one: the book's changed signal runs rebuildList(),
 * which discards them and makes new ones. The add and edit buttons both go through openEditor(),
 * and the editor's finished signal, sent after a save or a cancel, leads to closeEditor(). The
 * editor works on the same book as the list, so what it saves comes back through that signal.
 */
#include "settings/AnniversaryPaneView.h"

#include "anniversaries/AnniversaryBook.h"
#include "anniversaries/AnniversaryTexts.h"
#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "model/Date.h"
#include "settings/AnniversaryEditorView.h"
#include "settings/ConfirmingRemoveButton.h"
#include "settings/SettingsActionButton.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsRow.h"
#include "settings/SettingsText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal buttonSpacing = 6;

SettingsText* captionText(const QString& text,
                          SettingsText::ColorRole color = &SettingsColors::textSecondary) {
    return new SettingsText(text, Typography::global.cjk(Chrome::captionSize, CJKWeight::regular), color);
}

// At the trailing edge, under the rows' buttons.
QWidget* trailing(QWidget* widget) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, qRound(Chrome::rowVerticalPadding), 0, 0);
    // The stretch takes all the free width and so pushes the widget to the trailing edge.
    layout->addStretch(1);
    layout->addWidget(widget);
    return box;
}

} // namespace

AnniversaryPaneView::AnniversaryPaneView() : AnniversaryPaneView(AnniversaryBook::shared()) {}

AnniversaryPaneView::AnniversaryPaneView(AnniversaryBook& book, QWidget* parent)
    : QWidget(parent), m_book(book), m_list(new QWidget),
      m_empty(captionText(QStringLiteral("还没有纪念日。"))),
      m_problem(captionText(QString(), &SettingsColors::accent)),
      m_add(new SettingsActionButton(QStringLiteral("添加纪念日"), true)),
      m_editor(new AnniversaryEditorView(book)) {
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    auto* rules = captionText(AnniversaryTexts::rulesText());
    m_editorGroup = new SettingsGroup(QStringLiteral("添加纪念日"), false, m_editor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        new SettingsGroup(QStringLiteral("纪念日"), true,
                          makeStack(Qt::Vertical, 0, {m_problem, m_empty, m_list, trailing(m_add)})));
    layout->addWidget(m_editorGroup);
    layout->addWidget(new SettingsGroupSeparator);
    layout->addWidget(new SettingsGroup(QStringLiteral("规则"), false, rules));

    connect(m_add, &QAbstractButton::clicked, this, [this] { openEditor(QString()); });
    connect(m_editor, &AnniversaryEditorView::finished, this, &AnniversaryPaneView::closeEditor);
    connect(&m_book, &AnniversaryBook::changed, this, &AnniversaryPaneView::rebuildList);
    // Sets the starting state, form hidden and add button shown, since the group was created
    // visible to its layout.
    closeEditor();
    rebuildList();
}

QList<QWidget*> AnniversaryPaneView::rows() const {
    // Direct children only, or the labels and buttons inside each row would be taken for rows.
    return m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void AnniversaryPaneView::rebuildList() {
    // Later: the click that asked for this may come from a button of a row.
    for (QWidget* row : rows()) {
        row->hide();
        // Detaching takes the old row out of rows() and the layout at once, while its deletion
        // waits for the event loop.
        row->setParent(nullptr);
        row->deleteLater();
    }
    const std::vector<Anniversary>& anniversaries = m_book.anniversaries();
    for (int i = 0; i < int(anniversaries.size()); ++i)
        m_list->layout()->addWidget(makeRow(i));
    // The empty notice is held back when the book reports a problem, because an empty list then
    // does not mean that there are no anniversaries.
    m_empty->setVisible(anniversaries.empty() && m_book.problem().isEmpty());
    m_problem->setText(m_book.problem());
    m_problem->setVisible(!m_book.problem().isEmpty());
    m_add->setEnabled(!m_book.isReadOnly());
}

QWidget* AnniversaryPaneView::makeRow(int index) {
    const Anniversary& anniversary = m_book.anniversaries()[std::size_t(index)];
    auto* edit = new SettingsActionButton(QStringLiteral("编辑"));
    // Copied for the handlers below, as the reference and the index hold only until the book's
    // list changes: removing entry 0 moves entry 1 to its place. The identifier still finds the
    // right one.
    const QString id = anniversary.id;
    auto* remove = confirmingRemoveButton([this, id] {
        m_book.modify([id](std::vector<Anniversary>& list) {
            // If the entry has already gone, nothing is erased and no error is returned.
            std::erase_if(list, [&](const Anniversary& a) { return a.id == id; });
            return std::optional<QString>();
        });
    });
    edit->setEnabled(!m_book.isReadOnly());
    remove->setEnabled(!m_book.isReadOnly());
    connect(edit, &QAbstractButton::clicked, this, [this, id] { openEditor(id); });
    // The caption is worked out for the date on which the row is built and stays so until the next
    // rebuild.
    return new SettingsRow(anniversary.name,
                           {.caption = AnniversaryTexts::listCaption(anniversary, Date::now().chinaDate()),
                            .labelExpands = true,
                            .alignment = Qt::AlignTrailing},
                           makeStack(Qt::Horizontal, buttonSpacing, {edit, remove}));
}

void AnniversaryPaneView::openEditor(const QString& id) {
    const std::vector<Anniversary>& list = m_book.anniversaries();
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Anniversary& a) { return a.id == id; });
    // An identifier not in the list opens the form for a new anniversary. That covers the add
    // button, and also an entry that has disappeared since its row was built.
    const bool isNew = found == list.end();
    // Reloads the form each time, so pressing edit on another row replaces whatever was typed but
    // not saved.
    m_editor->start(isNew ? std::nullopt : std::optional(*found));
    m_editorGroup->titleText()->setText(isNew ? QStringLiteral("添加纪念日") : QStringLiteral("编辑纪念日"));
    m_editorGroup->setVisible(true);
    m_add->setVisible(false);
    m_editor->nameField()->setFocus();
}

// Only switches visibility; the old input stays in the hidden form until openEditor() loads it
// afresh.
void AnniversaryPaneView::closeEditor() {
    m_editorGroup->setVisible(false);
    m_add->setVisible(true);
}

} // namespace tembrel
