/*
 * Widens the edit's range to a stored day; an entered day outside the allowed range survives only
 * on that widened end.
 */
#include "ScheduleDateRules.h"

#include <algorithm>

namespace ScheduleDateRules {

Range ShownRange(const QDate& day, const Range& allowed)
{
    return {std::min(allowed.first, day), std::max(allowed.last, day)};
}

QDateTime KeptEntry(const QDateTime& entered, const Range& shown, const Range& allowed)
{
    const QDate day = entered.date();
    // Allowed from day 100 and shown from day 40: an entry on day 40 stays, while day 41 becomes
    // day 100.
    const bool storedDay =
        (day == shown.first && day < allowed.first) || (day == shown.last && day > allowed.last);
    if (storedDay)
        return entered;
    return QDateTime(std::clamp(day, allowed.first, allowed.last), entered.time());
}

}  // namespace ScheduleDateRules
