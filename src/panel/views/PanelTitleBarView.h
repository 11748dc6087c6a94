#pragma once

#include "design/ColorScheme.h"

#include <QWidget>

namespace tembrel {

class CloseButton;
class DragPill;
class TitleBarItem;

// The slim row at the top of the card: while the panel is pinned, a red close button at the
// leading edge and the drag pill in the middle; while it is not, both fade away and the row
// lets every click through to what lies under it. What its items ask of the panel it passes on
// as requests.
class PanelTitleBarView : public QWidget {
    Q_OBJECT

public:
    explicit PanelTitleBarView(QWidget* parent = nullptr);

    CloseButton* closeButton() const { return m_closeButton; }
    DragPill* dragPill() const { return m_dragPill; }
    bool itemsVisible() const;
    // The colour scheme the row draws in: the user's theme, or the system's.
    OptionalColorScheme scheme() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The close button was clicked.
    void closeRequested();
    // The drag pill's cursor may have to change.
    void cursorRefreshRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followPinState();
    void followScheme();

    CloseButton* m_closeButton;
    DragPill* m_dragPill;
    TitleBarItem* m_closeItem;
    TitleBarItem* m_pillItem;
};

} // namespace tembrel
