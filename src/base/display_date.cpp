/*
 * Formats moments for display in local time, choosing the date pattern from a process-wide
 * setting.
 */
#include "base/display_date.h"

#include <atomic>

namespace base {

namespace {

// Atomic, so any thread can read or change the format without a lock.
std::atomic<DateFormat> currentFormat{DateFormat::MonthDayYear};

std::string formatted(std::time_t moment, const char* pattern)
{
    std::tm tm{};
    localtime_r(&moment, &tm);
    char text[32];
    std::strftime(text, sizeof text, pattern, &tm);
    return text;
}

} // namespace

DateFormat displayDateFormat() { return currentFormat.load(); }

void setDisplayDateFormat(DateFormat format) { currentFormat.store(format); }

std::string displayDate(std::time_t moment)
{
    // One form writes a four-digit year first; the other writes a two-digit year last.
    return formatted(moment, displayDateFormat() == DateFormat::YearMonthDay ? "%Y/%m/%d" : "%m/%d/%y");
}

std::string clockTime(std::time_t moment) { return formatted(moment, "%H:%M:%S"); }

} // namespace base
