/*
 * Turns the global report state into the lines of the header and report files, and reads header
 * lines back into a ReportHeader. Both files start with HeaderFileLines, whose order
 * ApplyHeaderLines repeats by index, so the two must change together. SaveLastReport writes the
 * report file under the program folder and leaves its outcome for LastReportKept.
 */
#include "report/ReportFile.h"

#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "report/FontSearch.h"
#include "report/NumberHelpers.h"

#include <span>
#include <utility>

namespace {

// Joins two values in one header line: "5$$$0.4" reads back as temperature "5" and pressure "0.4".
constexpr std::string_view kPressureMark = "$$$";

// "%d" into a 0/1 field: a line that does not scan keeps the old value; the
// result is limited to 0 or 1.
void ReadFlag(const std::string& line, int& field) {
    report::ParseInt(line, field);
    // A scanned 2 becomes 0, not 1; so does an out-of-range value the field already held when the
    // line does not scan.
    if (field != 0 && field != 1)
        field = 0;
}

bool WriteLines(const std::filesystem::path* file, const std::vector<std::string>& lines) {
    return file && platform::WriteTextLines(*file, lines);
}

} // namespace

std::vector<std::string> HeaderFileLines() {
    // The position of each entry is the file format, and their number must stay equal to
    // kHeaderFileLines.
    const ReportHeader& h = g_Header;
    return {h.Consumer,
            h.Address,
            h.Contract,
            h.DeviceType,
            h.PrintFont,
            h.Addendum1,
            h.Addendum2,
            h.ColdWaterTemp + std::string(kPressureMark) + h.ColdWaterPressure,
            h.Systems[0],
            h.Systems[1],
            h.Systems[2],
            platform::Format("%d", h.HeatUnit),
            platform::Format("%d", h.HeatScale),
            platform::Format("%d", h.Layout)};
}

std::string MetaLine() {
    const auto& u = g_Meter.Units;
    // Six fields parted by tabs; the eight units form a single field, joined by double
    // underscores.
    return platform::Format("%d\t%d__%d__%d__%d__%d__%d__%d__%d", g_Meter.ArchiveKind, u[0], u[1],
                            u[2], u[3], u[4], u[5], u[6], u[7]) +
           "\t" + g_Report.FormName + "\t" + g_Report.PeriodTitle + "\t" + g_Meter.IdentText +
           "\t" + g_Meter.Number;
}

namespace {

// The lines before the archive's own: the header lines, then, when
// ArchiveLines exists, the kind and the meta line.
std::vector<std::string> ReportHeadLines() {
    std::vector<std::string> lines = HeaderFileLines();
    if (g_Tables.ArchiveLines) {
        lines.push_back(platform::Format("%d", g_Report.Kind));
        lines.push_back(MetaLine());
    }
    return lines;
}

// The archive lines after its line 0, which the meta line replaces.
std::span<const std::string> ArchiveRecordLines() {
    if (!g_Tables.ArchiveLines || g_Tables.ArchiveLines->empty())
        return {};
    return std::span(*g_Tables.ArchiveLines).subspan(1);
}

} // namespace

std::vector<std::string> ReportFileLines() {
    std::vector<std::string> lines = ReportHeadLines();
    const auto records = ArchiveRecordLines();
    lines.insert(lines.end(), records.begin(), records.end());
    return lines;
}

// Must give the same lines in the same order as ReportFileLines.
std::string ReportFileBytes() {
    // Encoded where they are: a year's archive is not copied for the file.
    return platform::EncodeTextLines(ReportHeadLines()) +
           platform::EncodeTextLines(ArchiveRecordLines());
}

bool ApplyHeaderLines(const std::vector<std::string>& lines, ReportHeader& header) {
    std::string* const texts[] = {&header.Consumer,   &header.Address,   &header.Contract,
                                  &header.DeviceType, &header.PrintFont, &header.Addendum1,
                                  &header.Addendum2};
    // Lines past the fourteenth, such as the kind and archive lines of a report file, are ignored.
    const std::size_t count = std::min(lines.size(), kHeaderFileLines);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = lines[i];
        if (i < std::size(texts)) {
            // An empty font line keeps the font already set, while the other texts are overwritten
            // even by an empty line.
            if (texts[i] != &header.PrintFont || !line.empty())
                *texts[i] = line;
        } else if (i == 7) {
            const std::size_t mark = line.find(kPressureMark);
            // Without the mark, substr up to npos takes the whole line as the temperature and the
            // pressure keeps its old value.
            header.ColdWaterTemp = line.substr(0, mark);
            if (mark != std::string::npos)
                header.ColdWaterPressure = line.substr(mark + kPressureMark.size());
        } else if (i <= 10) {
            // Indexes 8 to 10 fill Systems[0] to Systems[2]; 11 to 13 fill the three flags.
            header.Systems[i - 8] = line;
        } else {
            int* const flags[] = {&header.HeatUnit, &header.HeatScale, &header.Layout};
            ReadFlag(line, *flags[i - 11]);
        }
    }
    return count == kHeaderFileLines;
}

int ReadHeaderFile(ReportWindow* window, const std::filesystem::path* file) {
    if (!file)
        return 2;
    // Read into a local first, so a failed read leaves g_Header untouched.
    std::vector<std::string> lines;
    if (!platform::ReadTextLines(*file, lines).ok())
        return 2;
    // A file with fewer lines still counts as read: its values are stored and the result is 0, but
    // the form rule does not run.
    if (ApplyHeaderLines(lines, g_Header))
        ApplyFormRule();
    // Reached with an empty font only when neither the file nor the earlier header named one.
    if (g_Header.PrintFont.empty())
        g_Header.PrintFont = ChoosePrintFont(window);
    return 0;
}

int WriteHeaderFile(const std::filesystem::path* file) {
    return WriteLines(file, HeaderFileLines()) ? 0 : 1;
}

int WriteReportFile(const std::filesystem::path* file) {
    return file && platform::WriteFileAtomically(*file, ReportFileBytes()) ? 0 : 1;
}

std::filesystem::path LastReportPath() {
    return std::filesystem::path(platform::CutTrailingSeparator(g_Settings.RootDir)) /
           "LastRep.rpt";
}

namespace {
// Starts true, so nothing counts as lost before the first save.
bool g_lastReportKept = true;
} // namespace

int SaveLastReport(ReportWindow*) {
    // Without a program folder there is no place for the last report.
    int result = 1;
    if (!g_Settings.RootDir.empty()) {
        // Just loaded from LastRep.rpt and writing as read: the file is current.
        if (std::exchange(g_Tables.LastReportCurrent, false)) {
            result = 0;
        } else {
            const std::filesystem::path file = LastReportPath();
            result = WriteReportFile(&file);
        }
    }
    // A missing program folder also counts as not kept, since result is then still 1.
    g_lastReportKept = result == 0;
    return result;
}

bool LastReportKept() {
    return g_lastReportKept;
}
