// The reading task: its record, the dialog's checks and the write through the
// stand-in communication library.

#include "link/CollectorTask.h"
#include "link/LinkTexts.h"
#include "tests/link/CollectorFixture.h"

#include <gtest/gtest.h>

namespace {

using linktest::CollectorTest;
using platform::Notifier;
using platform::OleDate;

// A period task that passes the dialog's checks as it stands, so each test changes only the field
// it is about. The dates carry 14:20 and 9:00 while the hour fields say 10 and 18: a record that
// took its hour from a date would not give the "10:00:00" and "18:00:00" expected below.
TaskSettings ByPeriod(int hourly, int daily) {
    TaskSettings task;
    task.Start = OleDate(2024, 3, 5, 14, 20, 0);
    task.End = OleDate(2024, 3, 6, 9, 0, 0);
    task.StartHour = 10;
    task.EndHour = 18;
    task.Hourly = hourly;
    task.Daily = daily;
    return task;
}

// The day is printed without a leading zero and the month with two digits, and minutes and seconds
// are zero whatever the date holds. ArchiveKinds is a sum sent as text: hourly counts 1 and daily
// 2, so both give "3".
TEST(CollectorTaskRecordTest, PeriodTextsAndArchiveKinds) {
    const CollectorTask both = FillCollectorTask(ByPeriod(1, 1));
    EXPECT_EQ(both.Start, "5.03.24 10:00:00");
    EXPECT_EQ(both.StartCopy, "5.03.24 10:00:00");
    EXPECT_EQ(both.End, "6.03.24 18:00:00");
    EXPECT_EQ(both.EndCopy, "6.03.24 18:00:00");
    EXPECT_EQ(both.Depth, 0);
    EXPECT_EQ(both.Reserved4, 0);
    EXPECT_EQ(both.EntryCount, 0);
    EXPECT_TRUE(both.Texts.empty());
    EXPECT_EQ(both.ArchiveKinds, "3");
    EXPECT_EQ(FillCollectorTask(ByPeriod(1, 0)).ArchiveKinds, "1");
    EXPECT_EQ(FillCollectorTask(ByPeriod(0, 1)).ArchiveKinds, "2");
}

// The settings still hold both dates here. With ByDepth set they must not reach the record,
// neither in Start and End nor in their copies; only the depth goes out.
TEST(CollectorTaskRecordTest, ByDepthLeavesThePeriodEmpty) {
    TaskSettings task = ByPeriod(1, 1);
    task.ByDepth = 1;
    task.Depth = 127;
    const CollectorTask record = FillCollectorTask(task);
    EXPECT_EQ(record.Depth, 127);
    EXPECT_TRUE(record.Start.empty());
    EXPECT_TRUE(record.End.empty());
    EXPECT_TRUE(record.StartCopy.empty());
    EXPECT_TRUE(record.EndCopy.empty());
}

// The expected years fit two ranges: 2024 loses 2000 and gives 24, 1999 loses 1900 and gives 99.
// 1900 itself comes back whole, so the lower range begins at 1901.
TEST(CollectorTaskRecordTest, ShortYearsAndInvalidDates) {
    EXPECT_EQ(TaskShortYear(2024), 24);
    EXPECT_EQ(TaskShortYear(2000), 0);
    EXPECT_EQ(TaskShortYear(1999), 99);
    EXPECT_EQ(TaskShortYear(1901), 1);
    EXPECT_EQ(TaskShortYear(1900), 1900);
    // Hour 24 is printed as given and does not roll over to 1 January.
    EXPECT_EQ(TaskTimeText(OleDate(1999, 12, 31, 0, 0, 0), 24), "31.12.99 24:00:00");
    // An invalid date is not refused at this level: day, month and year each print as -1, while
    // the hour still comes from the second argument.
    EXPECT_EQ(TaskTimeText(OleDate::Invalid(), 3), "-1.-1.-1 3:00:00");
}

// The period ends one day before the given moment and starts 35 days before that end: from 9 March
// back over the 29 days of February 2024 to 3 February. The clock time of 12:00 is kept in both.
TEST(CollectorTaskRecordTest, StartValuesOfTheMainFrame) {
    const TaskSettings task = DefaultTaskSettings(OleDate(2024, 3, 10, 12, 0, 0));
    EXPECT_EQ(task.End, OleDate(2024, 3, 9, 12, 0, 0));
    EXPECT_EQ(task.Start, OleDate(2024, 2, 3, 12, 0, 0));
    EXPECT_EQ(task.Hourly, 1);
    EXPECT_EQ(task.Daily, 1);
    EXPECT_EQ(task.ByDepth, 0);
    EXPECT_EQ(task.Depth, 30);
}

TEST(CollectorTaskDialogTest, ChecksInTheirOrder) {
    // Applies one change to a fresh valid task and returns the message of the check, or "" when
    // the check has none. An expected "" therefore means that the dialog accepts the task.
    const auto with = [](auto change) {
        TaskSettings task = ByPeriod(1, 1);
        change(task);
        return CheckTaskDialog(task).value_or("");
    };
    EXPECT_EQ(with([](TaskSettings&) {}), "");
    EXPECT_EQ(with([](TaskSettings& t) { t.EndHour = 25; }),
              "Неверно указано время окончания периода");
    EXPECT_EQ(with([](TaskSettings& t) { t.EndHour = -1; }),
              "Неверно указано время окончания периода");
    // The start hour is only looked at once the end hour has passed.
    EXPECT_EQ(with([](TaskSettings& t) { t.StartHour = 25; }),
              "Неверно указано время начала периода");
    // Both hours are wrong, yet only the end hour is reported: the check stops at its first
    // failure.
    EXPECT_EQ(with([](TaskSettings& t) { t.StartHour = t.EndHour = 25; }),
              "Неверно указано время окончания периода");
    EXPECT_EQ(with([](TaskSettings& t) { std::swap(t.Start, t.End); }),
              "Неверно заданы границы считывания");
    // Hours are never compared with each other.
    EXPECT_EQ(with([](TaskSettings& t) {
                  // Equal dates pass as well, so the limits are refused only when the start is
                  // later than the end. A task from 20 to 2 on the same date is accepted.
                  t.End = t.Start;
                  t.StartHour = 20;
                  t.EndHour = 2;
              }),
              "");
    EXPECT_EQ(with([](TaskSettings& t) { t.Hourly = t.Daily = 0; }),
              "Не указан вид данныхдля считывания");
    EXPECT_EQ(with([](TaskSettings& t) {
                  // By depth, neither the hours nor the dates are checked: 99 as end hour and
                  // swapped dates both pass. The depth is not set here, so the value TaskSettings
                  // starts with has to be a valid one.
                  t.ByDepth = 1;
                  t.EndHour = 99;
                  std::swap(t.Start, t.End);
              }),
              "");
    EXPECT_EQ(with([](TaskSettings& t) {
                  // Zero is below the range and gets the general depth message; too large a depth
                  // has its own text, which names the limit.
                  t.ByDepth = 1;
                  t.Depth = 0;
              }),
              "Неверно задана глубина считывания");
    EXPECT_EQ(with([](TaskSettings& t) {
                  t.ByDepth = 1;
                  // 127 is 0x7F, the largest value seven bits can hold, and is still accepted.
                  t.Depth = 127;
              }),
              "");
    // Written as 200 AND 0x7F it would ask for 72 days: refused instead.
    EXPECT_EQ(with([](TaskSettings& t) {
                  t.ByDepth = 1;
                  t.Depth = 200;
              }),
              "Неверно задана глубина считывания: не более 127 суток");
}

// Only 0 and 2 have texts of their own. Other codes, here 1 and 21, are reported as a device that
// does not answer.
TEST(CollectorTaskDialogTest, WriteResultTexts) {
    EXPECT_EQ(TaskWriteResultText(0), "Задание загружено");
    EXPECT_EQ(TaskWriteResultText(2), "Задание загрузить не удалось");
    EXPECT_EQ(TaskWriteResultText(1), "Устройство не отвечает");
    EXPECT_EQ(TaskWriteResultText(21), "Устройство не отвечает");
}

TEST_F(CollectorTest, TaskIsWrittenAfterYes) {
    collector.Task() = ByPeriod(1, 0);
    // Has to be set before the session runs, because it turns the session from reading the
    // collector to writing the task.
    g_Link.PendingOperation = OP_WRITE_TASK;
    Connect(link);
    collector.RunCollectorSession();
    Disconnect(link);
    // Exactly two boxes, in this order: the question before anything is sent, then the outcome. No
    // answer is scripted here, so the notifier's own default has to count as Yes.
    ASSERT_EQ(environment.notifier.shown.size(), 2u);
    const auto& question = environment.notifier.shown[0];
    EXPECT_EQ(question.text, kTaskQuestion);
    EXPECT_EQ(question.caption, "Svod_6X");
    EXPECT_EQ(question.buttons, Notifier::Buttons::YesNo);
    EXPECT_EQ(environment.notifier.shown[1].text, "Задание загружено");
    EXPECT_EQ(folder.CallsOf("SetNAKOTaskNewStyleGlub"),
              std::vector<std::string>{"SetNAKOTaskNewStyleGlub 100 3 115200 kinds=1 depth=0 "
                                       "start=5.03.24 10:00:00 end=6.03.24 18:00:00"});
    // A task session never reads the collector.
    EXPECT_TRUE(folder.CallsOf("GetNKAddInformationNewStyle").empty());
}

// The result tells whether the library was called, not whether the device took the task: 0 after a
// call, even a refused one, 1 when the user declines, 2 when the entry point is missing. A refusal
// shows only in the message.
TEST_F(CollectorTest, TaskWriteOutcomes) {
    const struct {
        const char* why;
        const char* scenario;
        Notifier::Answer answer;
        int result;
        const char* message; // "" none
        std::size_t writes;
    } cases[] = {
        {"refused", "nk_task = 2", Notifier::Answer::Yes, 0, "Задание загрузить не удалось", 1},
        {"no answer", "nk_task = 9", Notifier::Answer::Yes, 0, "Устройство не отвечает", 1},
        {"declined", "", Notifier::Answer::No, 1, "", 0},
        {"entry point missing", "missing = SetNAKOTaskNewStyleGlub", Notifier::Answer::Yes, 2,
         kPriyomEntryMissing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Scenario(c.scenario);
        environment.notifier.Clear();
        environment.notifier.answers = {c.answer};
        // The cases share one program folder and its log, so only the growth of the count belongs
        // to this case.
        const std::size_t before = Count("SetNAKOTaskNewStyleGlub");
        Connect(link);
        EXPECT_EQ(collector.WriteCollectorTask(), c.result);
        // After a call the frame hangs up and clears it, as for every link.
        EXPECT_EQ(g_Link.Busy, c.result == 0);
        Disconnect(link);
        // The question is expected in every case, also with the entry point missing: the user is
        // asked before the function is looked up.
        std::vector<std::string> texts{kTaskQuestion};
        if (*c.message)
            texts.push_back(c.message);
        EXPECT_EQ(Texts(), texts);
        EXPECT_EQ(Count("SetNAKOTaskNewStyleGlub") - before, c.writes);
    }
}

} // namespace
