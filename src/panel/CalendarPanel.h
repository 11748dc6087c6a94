#pragma once

#include "panel/PanelLayer.h"
#include "panel/PanelPlacement.h"
#include "platform/WindowBackdrop.h"

#include <QPixmap>
#include <QWidget>
#include <optional>

namespace tembrel {

class CalendarPanelView;
class CalendarViewModel;

// The floating panel window: frameless, kept above other windows, off the taskbar, with a
// transparent margin for the card's shadow that the pointer falls through. Without a
// compositor, which alone could blend that margin with the desktop, the window shrinks to the
// card and hosts the view at an offset, so that the frame and the card keep their places
// either way. While the panel
// scales or fades in or out, the window paints a picture of its card taken when the
// transition began, posed by its layer, and the live views wait unseen; once the layer is
// back at rest the live views show again.
class CalendarPanel : public QWidget {
    Q_OBJECT

public:
    CalendarPanel(QSizeF size, CalendarViewModel& vm, QWidget* parent = nullptr);

    // The hosting view: the card and its margins, as large as the window.
    CalendarPanelView* view() const { return m_view; }
    PanelLayer& layer() { return m_layer; }
    const PanelLayer& layer() const { return m_layer; }

    // The card's edge that stays put while the layer scales.
    void setAnchorEdge(PanelEdge edge) { m_anchorEdge = edge; }

    // The size of the hosting view, margins included; fixes the window's size.
    void setPanelSize(QSizeF size);
    QSizeF panelSize() const { return m_panelSize; }
    // The hosting view's top-left corner on screen (the window's own without a compositor
    // lies inside it).
    QPointF frameOrigin() const;
    void setFrameOrigin(QPointF origin);
    // The card on screen.
    QRectF contentRectInScreen() const;

    // Pictures the live card for the transition that is beginning.
    void takeSnapshot();
    // Paints the views once while nothing shows, so that the first opening finds the fonts,
    // glyphs and shadows it needs ready.
    void warmUp();
    const QPixmap& snapshot() const { return m_snapshot; }
    bool isShowingSnapshot() const { return m_showingSnapshot; }
    // The transform the picture is drawn with for a pose.
    QTransform transform(const PanelPose& pose) const;

    // Asks the desktop again for what the window needs of it (off the taskbar; call before
    // showing).
    void prepareToShow();
    // What the desktop offers behind the window, asked again after each show: the blur
    // behind the card, the click-through margin, and without a compositor a window cut to
    // the card.
    void updateBackdrop();
    BackdropSupport backdrop() const;
    // Tests pretend a desktop with or without a compositor; nullopt asks the desktop again.
    static void setBackdropForTesting(std::optional<BackdropSupport> backdrop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layerChanged();
    QPointF anchorPoint() const;
    // The card in the hosting view.
    QRectF card() const;
    // Where the window lies within the hosting view.
    QPointF windowOffset() const;
    void layOut();

    CalendarPanelView* m_view;
    PanelLayer m_layer;
    PanelEdge m_anchorEdge = PanelEdge::top;
    QSizeF m_panelSize;
    QPixmap m_snapshot;
    bool m_showingSnapshot = false;
};

} // namespace tembrel
