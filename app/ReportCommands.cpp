/*
 * Starts the daily and hourly reports from the date pickers and handles the names of files chosen
 * for loading. Both commands share the same path: prepare g_Report and g_Link, settle the period,
 * apply the form rule, then build from the collector image or open the link. The host supplies the
 * pickers and the actions, while the results of the checks are left in the global state.
 */
#include "app/ReportCommands.h"

#include "platform/Environment.h"
#include "platform/TextCodec.h"
#include "state/PeriodTitles.h"
#include "state/ReportState.h"

#include <algorithm>
#include <cctype>

namespace {

// The common start of both report commands; false while a link is open.
bool PrepareReport(ReportCommandHost& host, int kind) {
    if (g_Link.Busy)
        return false;
    // Set again for each report, so that a period clipped by an earlier run does not carry over.
    g_Report.EndFromPicker = true;
    host.ResetReportView();
    g_Link.PendingOperation = OP_BUILD_REPORT;
    g_Report.Kind = kind;
    return true;
}

void BuildOrOpenLink(ReportCommandHost& host) {
    // The image counts just when the collector is the chosen link; otherwise the data has to come
    // through OpenLink.
    if (g_Settings.Choice == LINK_COLLECTOR && host.HasCollectorImage())
        host.BuildCollectorReport();
    else
        host.OpenLink();
}

} // namespace

void RunReportDays(ReportCommandHost& host) {
    if (!PrepareReport(host, REPORT_MONTHLY))
        return;
    const platform::OleDate start = host.StartPickerDate();
    const long days = (host.EndPickerDate() - start).WholeDays();
    // The same day in both pickers, or an end before the start, is refused.
    if (days <= 0) {
        platform::ShowMessage(kBadPeriodMessage);
        return;
    }
    // From 1 March to 31 March is 30 days and passes as it is; an end on 1 April gives 31 and is
    // clipped to 31 March. EndFromPicker then tells that ClippedEnd holds the end.
    if (days > kLongestPeriodDays) {
        g_Report.ClippedEnd = start + platform::OleDateSpan(kLongestPeriodDays);
        g_Report.EndFromPicker = false;
    }
    ApplyFormRule();
    BuildOrOpenLink(host);
}

void RunReportHourly(ReportCommandHost& host) {
    if (!PrepareReport(host, REPORT_DAILY))
        return;
    // The end picker is not read, since the report covers one day.
    const platform::OleDate start = host.StartPickerDate();
    g_Report.PeriodTitle = FormatDayTitle(start.GetDay(), start.GetMonth(), start.GetYear());
    ApplyFormRule();
    BuildOrOpenLink(host);
}

bool IsHeaderFilePath(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // Without this test size() - 3 would wrap around and substr would throw.
    if (name.size() < 3)
        return false;
    std::string suffix = name.substr(name.size() - 3);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix == "hdr";
}

std::string HeaderLoadedQuestion(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::size_t length = platform::Utf8Length(name);
    // Lengths are in characters, not bytes: "12345.hdr" has 9, so 5 are kept and the number is
    // "12345". A name of four characters or fewer gives an empty number instead of a wrapped
    // subtraction.
    const std::string number = platform::Utf8Left(name, length > 4 ? length - 4 : 0);
    return "Загружены данные для шапки прибора № " + number + ".\nОткрыть окно редактирования?";
}

std::string FolderOfFile(const std::filesystem::path& file) {
    return platform::CutTrailingSeparator(file.parent_path().string());
}
