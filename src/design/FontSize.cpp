/*
 * Converts design sizes to the point sizes QFont expects, also for the platform's interface font.
 */
#include "design/FontSize.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace tembrel {

namespace {

double logicalDotsPerInch() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96;
}

} // namespace

void setDesignSize(QFont& font, double size) {
    // At 96 dpi a design size of 12 becomes 9 points, which is 12 pixels again; at 72 dpi it stays
    // 12.
    font.setPointSizeF(size * 72.0 / logicalDotsPerInch());
}

QFont systemFont(double size, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    setDesignSize(font, size);
    font.setWeight(weight);
    return font;
}

} // namespace tembrel
