#pragma once
// The system's date-times as doubles: whole days since 1899-12-30, the fraction being the time
// of day, local time. Values of that form still arrive from older data and tools.

#include <QDateTime>

// The local date-time of a double; a negative value counts days before 1899-12-30 and its
// fraction is still the time of day (-1.25 is 1899-12-29 06:00).
QDateTime DateTimeFromDouble(double value);

// The double form of a local date-time, to the millisecond.
double DateTimeToDouble(const QDateTime& value);
