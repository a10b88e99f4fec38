#pragma once
// The date form every printout, log line and report of a run shows. It starts as MM/DD/YY;
// once a formatted report has been asked for, the rest of the run writes YYYY/MM/DD.

#include <ctime>
#include <string>

namespace base {

enum class DateFormat { MonthDayYear, YearMonthDay };

DateFormat displayDateFormat();
void setDisplayDateFormat(DateFormat format);

// A moment as "MM/DD/YY" or "YYYY/MM/DD", by the format in force.
std::string displayDate(std::time_t moment);
// "HH:MM:SS", 24 hours.
std::string clockTime(std::time_t moment);

} // namespace base
