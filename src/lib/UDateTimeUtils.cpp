#include "UDateTimeUtils.h"

#include <cmath>

namespace {

constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;

QDate Epoch()
{
    return QDate(1899, 12, 30);
}

}  // namespace

QDateTime DateTimeFromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    double whole = 0;
    const double fraction = std::fabs(std::modf(value, &whole));
    auto days = static_cast<qint64>(whole);
    auto msecs = static_cast<qint64>(std::llround(fraction * static_cast<double>(kMsecsPerDay)));
    // A time of day that rounds up to midnight belongs to the next calendar day, before the
    // epoch too.
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        days += 1;
    }
    return QDateTime(Epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

double DateTimeToDouble(const QDateTime& value)
{
    const QDateTime local = value.toLocalTime();
    const auto days = static_cast<double>(Epoch().daysTo(local.date()));
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / static_cast<double>(kMsecsPerDay);
    // Before the epoch the whole part counts down but the time of day still adds to it
    // in absolute value: 1899-12-29 06:00 is -1.25.
    return days < 0 ? days - fraction : days + fraction;
}
