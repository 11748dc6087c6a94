#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tembrel {

// Packs the hero's short subtitle items into lines by their measured width.
namespace HeroSubtitlePacker {

// Greedy, in item order: an item joins the current line (after the separator) while the line
// still fits `maxWidth`, else it starts the next line. An item wider than the width on its own
// still gets a line of its own; nothing is cut here.
QStringList pack(const QStringList& items, QStringView separator, double maxWidth, const QFont& font);
// The advance width of a string set in the font.
double width(const QString& text, const QFont& font);

} // namespace HeroSubtitlePacker

} // namespace tembrel
