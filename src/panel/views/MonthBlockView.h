#pragma once

#include "design/ColorScheme.h"
#include "model/MonthBlock.h"
#include "panel/views/ListEdgeFade.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <climits>
#include <vector>

namespace tembrel {

class CalendarViewModel;
class DayCellView;

// A built month: its title and week rows, one day cell per real day, each fed its selection,
// press and range state from the view model, with the range band capped at the ends of each
// row's run of in-range days. Blank days of the neighbouring months draw nothing.
// The grid keeps its drawing in an image at the screen's pixel density and redraws only the
// parts whose cells changed (or all of it for another month, colour scheme, size or density),
// so that a scroll frame only copies it, and of it only the parts that hold ink.
class MonthBlockView : public QWidget {
    Q_OBJECT

public:
    // The leftmost and rightmost in-range column of one week row; (INT_MAX, −1) when none.
    struct RowCaps {
        int lo = INT_MAX;
        int hi = -1;
        friend bool operator==(const RowCaps&, const RowCaps&) = default;
    };

    explicit MonthBlockView(CalendarViewModel& vm, QWidget* parent = nullptr);

    // A block of the month already shown keeps its cells' state; another month starts afresh.
    void setBlock(const MonthBlock& block, int pulse, bool showSubtext);
    const MonthBlock& block() const { return m_block; }
    // Forgets the month, so that the next block starts with fresh cells.
    void clear();
    // Lets go of the kept drawing, as a grid out of sight does; the next paint draws afresh.
    void dropDrawing() { m_drawing = QImage(); }
    bool holdsDrawing() const { return !m_drawing.isNull(); }

    // Placeholders never count, so a range that runs on into the next month is capped at the
    // row's last real in-range day.
    static std::vector<RowCaps> caps(const MonthBlock& block, const CalendarViewModel& vm);
    // The title row and the week rows, without the gap below the month.
    static double height(const MonthBlock& block);
    // The cell of a real day, or nullptr.
    DayCellView* cell(int row, int column) const;
    // Fades what the grid draws near the top and bottom edges of `viewport`, an ancestor.
    void fadeAtEdgesOf(const QWidget* viewport) { m_edgeFade.setViewport(viewport); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshCells();
    // Marks an area of the grid (all of it when empty) to be drawn anew.
    void invalidate(const QRect& area = {});
    void bringDrawingUpToDate(ColorScheme scheme, qreal ratio);
    void paintGrid(QPainter& painter, const QRectF& area, ColorScheme scheme) const;

    QPointer<CalendarViewModel> m_vm;
    MonthBlock m_block;
    int m_pulse = 0;
    bool m_showSubtext = true;
    std::vector<DayCellView*> m_cells; // row-major, 7 per row, reused from month to month
    ListEdgeFade m_edgeFade;
    QImage m_drawing; // transparent where the grid draws nothing
    ColorScheme m_drawingScheme = ColorScheme::light;
    QRegion m_stale; // what m_drawing does not show yet
    QRegion m_ink;   // where m_drawing is not transparent (ImageInk)
};

} // namespace tembrel
