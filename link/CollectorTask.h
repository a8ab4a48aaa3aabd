#pragma once

#include "link/PriyomApi.h"
#include "platform/OleDate.h"

#include <optional>
#include <string>

// The reading task of the НАКО-70 as the main frame keeps it between
// commands and the task dialog edits it.
struct TaskSettings {
    platform::OleDate Start;
    platform::OleDate End;
    int EndHour = 0;
    int StartHour = 0;
    int Daily = 1;
    int Hourly = 1;
    int ByDepth = 0; // 0 by period, 1 by depth
    int Depth = 30;  // days before the meter's current time
};

inline constexpr int kLargestTaskDepth = 127;

// The main frame's start values: the period ends a day before `now` and
// starts 35 days earlier.
TaskSettings DefaultTaskSettings(const platform::OleDate& now);

// Year - 2000 from 2000 on, year - 1900 for 1901 to 1999, else the year.
int TaskShortYear(int year);
// "5.03.24 10:00:00": day, month, short year, the hour; -1 parts for an
// invalid date.
std::string TaskTimeText(const platform::OleDate& date, int hour);

// The record the library writes into the collector.
CollectorTask FillCollectorTask(const TaskSettings& task);

// What the task dialog's OK refuses, in the order it checks; none when the
// values pass.
std::optional<std::string> CheckTaskDialog(const TaskSettings& values);

inline constexpr const char* kTaskQuestion =
    "При записи задания все накопленные в устройстве\nданные будут потеряны. Продолжить?";
// The library's answer to the task write, as the user reads it.
std::string TaskWriteResultText(int result);
