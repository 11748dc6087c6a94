#pragma once

#include "design/MenuBarStyle.h"
#include "platform/TrayPresentation.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

namespace tembrel {

class AppSettings;

// tembrel's tray item as the settings window previews it: today's day icon in a style and, where
// the tray shows a label, the date text beside it. Where it is not known whether the tray shows
// the label, the preview shows it, and the caption says when it appears.
struct TraySample {
    int day = 0;
    MenuBarStyle style;
    QString label; // empty: the icon alone

    // Today's item as the settings make it, for a tray that shows `display`.
    static TraySample today(const AppSettings& settings, MenuBarStyle style, TrayDisplay display);

    // The icon and the label at `font`, unfitted.
    QSizeF size(const QFont& font) const;
    // Centred in `bounds`; a label too wide for them shrinks to 80 %, then is truncated.
    void paint(QPainter& painter, const QRectF& bounds, const QFont& font, const QColor& ink) const;
};

// What the date format is for on this tray, in one short sentence.
QString trayFormatCaption(TrayDisplay display);

// The General pane's preview: the tray item as it looks now.
class TrayItemPreview : public QWidget {
    Q_OBJECT

public:
    explicit TrayItemPreview(AppSettings& settings, QWidget* parent = nullptr);

    TraySample sample() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppSettings& m_settings;
};

} // namespace tembrel
