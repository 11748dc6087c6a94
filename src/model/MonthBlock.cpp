/*
 * Formats a block's title from its year and month through MonthLayoutIndex.
 */
#include "model/MonthBlock.h"

#include "model/MonthLayoutIndex.h"

namespace tembrel {

QString MonthBlock::title() const {
    return MonthLayoutIndex::monthTitle(year, month);
}

} // namespace tembrel
