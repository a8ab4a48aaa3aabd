/*
 * Carries dates between OleDate and QDateTime by their calendar and clock fields, after testing
 * validity.
 */
#include "platform/qt/QtDates.h"

namespace platform {

QDateTime ToQDateTime(const OleDate& value) {
    if (!value.IsValid())
        return {};
    return QDateTime(QDate(value.GetYear(), value.GetMonth(), value.GetDay()),
                     QTime(value.GetHour(), value.GetMinute(), value.GetSecond()));
}

OleDate FromQDateTime(const QDateTime& value) {
    if (!value.isValid())
        return OleDate::Invalid();
    // Milliseconds are dropped, since only the fields down to the second are passed on.
    const QDate date = value.date();
    const QTime time = value.time();
    return OleDate(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                   time.second());
}

} // namespace platform
