#pragma once

#include "design/ColorScheme.h"
#include "platform/WindowBackdrop.h"

#include <QWidget>

namespace tembrel {

class PanelTitleBarView;

// The panel's root view, as large as the panel window: the rounded card with its outline,
// its translucent background and, where a compositor blends windows, its soft shadow in the
// transparent margin around it. The title bar row sits at the card's top; below it the card
// hosts its body (the month list and what goes with it) in body(). Without a compositor the
// margin is not part of the window and the card is drawn opaque.
class CalendarPanelView : public QWidget {
    Q_OBJECT

public:
    explicit CalendarPanelView(QWidget* parent = nullptr);

    PanelTitleBarView* titleBar() const { return m_titleBar; }
    // The card below the title bar; its layout is the body's to choose.
    QWidget* body() const { return m_body; }

    void setBackdrop(BackdropSupport backdrop);
    BackdropSupport backdrop() const { return m_backdrop; }
    // The card in this view's coordinates.
    QRectF cardRect() const;
    // The colour scheme the card draws in: the user's theme, or the system's.
    OptionalColorScheme scheme() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PanelTitleBarView* m_titleBar;
    QWidget* m_body;
    BackdropSupport m_backdrop = BackdropSupport::translucent;
};

} // namespace tembrel
