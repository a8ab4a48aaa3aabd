/*
 * Carries the reading task from the dialog's values to the collector's record and back to a
 * message for the user. CheckTaskDialog judges the values first, since FillCollectorTask formats
 * what it gets without checking again; TaskWriteResultText then words the library's answer.
 */
#include "link/CollectorTask.h"

#include "platform/Format.h"

TaskSettings DefaultTaskSettings(const platform::OleDate& now) {
    TaskSettings task;
    task.End = now - platform::OleDateSpan(1.0);
    task.Start = task.End - platform::OleDateSpan(35.0);
    return task;
}

// 2024 gives 24 and 1999 gives 99, but 1900 lies below both ranges and stays 1900.
int TaskShortYear(int year) {
    if (year >= 2000)
        return year - 2000;
    if (year >= 1901)
        return year - 1900;
    return year;
}

std::string TaskTimeText(const platform::OleDate& date, int hour) {
    // The parts are asked for only when the date is valid; otherwise hour 10 gives "-1.-1.-1
    // 10:00:00".
    const bool valid = date.IsValid();
    const int day = valid ? date.GetDay() : -1;
    const int month = valid ? date.GetMonth() : -1;
    const int year = valid ? TaskShortYear(date.GetYear()) : -1;
    return platform::Format("%d.%02d.%02d %d:00:00", day, month, year, hour);
}

CollectorTask FillCollectorTask(const TaskSettings& task) {
    CollectorTask record;
    record.Reserved4 = 0;
    // Bit 0 is hourly and bit 1 daily, sent as decimal text: both together give "3".
    record.ArchiveKinds = platform::Format("%d", (task.Hourly ? 1 : 0) | (task.Daily ? 2 : 0));
    if (task.ByDepth) {
        // The dialog refuses more than the field holds, never cutting it down.
        record.Depth = task.Depth;
    } else {
        // By period the depth is 0; by depth the four time texts stay as the new record has them.
        record.Depth = 0;
        record.Start = TaskTimeText(task.Start, task.StartHour);
        record.StartCopy = record.Start;
        record.End = TaskTimeText(task.End, task.EndHour);
        record.EndCopy = record.End;
    }
    record.Texts.clear();
    return record;
}

std::optional<std::string> CheckTaskDialog(const TaskSettings& values) {
    if (!values.ByDepth) {
        // Hours 0 and 24 both pass, as either end of a day.
        if (values.EndHour < 0 || values.EndHour > 24)
            return "Неверно указано время окончания периода";
        if (values.StartHour < 0 || values.StartHour > 24)
            return "Неверно указано время начала периода";
        // Equal dates pass, so a period may lie within one day.
        if (values.Start.IsValid() && values.End.IsValid() && values.End < values.Start)
            return "Неверно заданы границы считывания";
    } else {
        if (values.Depth <= 0)
            return "Неверно задана глубина считывания";
        if (values.Depth > kLargestTaskDepth)
            return "Неверно задана глубина считывания: не более 127 суток";
    }
    if (!values.Hourly && !values.Daily)
        return "Не указан вид данныхдля считывания";
    return std::nullopt;
}

std::string TaskWriteResultText(int result) {
    if (result == 0)
        return "Задание загружено";
    if (result == 2)
        return "Задание загрузить не удалось";
    return "Устройство не отвечает";
}
