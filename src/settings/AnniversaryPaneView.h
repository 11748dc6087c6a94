#pragma once

#include <QWidget>

namespace tembrel {

class AnniversaryBook;
class AnniversaryEditorView;
class SettingsActionButton;
class SettingsGroup;
class SettingsText;

// The 纪念日 pane: the user's anniversaries, each with its date and when it falls next, to edit or
// remove (a second click confirms a removal); a button that opens the form for a new one; and
// the rules by which lunar and Gregorian dates fall, stated briefly. It follows the book, so an
// edit from the terminal shows at once.
class AnniversaryPaneView : public QWidget {
    Q_OBJECT

public:
    explicit AnniversaryPaneView(AnniversaryBook& book, QWidget* parent = nullptr);
    AnniversaryPaneView();

    AnniversaryEditorView* editor() const { return m_editor; }
    SettingsActionButton* addButton() const { return m_add; }
    // The list's rows, one per anniversary, in the book's order.
    QList<QWidget*> rows() const;
    SettingsText* emptyText() const { return m_empty; }
    SettingsText* problemText() const { return m_problem; }

private:
    void rebuildList();
    // The form for the anniversary of that identifier, or for a new one.
    void openEditor(const QString& id);
    void closeEditor();
    QWidget* makeRow(int index);

    AnniversaryBook& m_book;
    QWidget* m_list;
    SettingsText* m_empty;
    SettingsText* m_problem;
    SettingsActionButton* m_add;
    SettingsGroup* m_editorGroup;
    AnniversaryEditorView* m_editor;
};

} // namespace tembrel
