/*
 * Turns the report's form-feed separated lines into a semicolon separated text table with padded
 * columns. The titles decide which record cells are exported, then the records are read once to
 * rewrite their dates and widen the columns, and once more to pad and join the fields. The two
 * passes are needed because a late record may widen a column that earlier lines use as well. Dates
 * follow the user's short date pattern and numbers the user's decimal separator.
 */
#include "export/TextTable.h"

#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/OleDate.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "report/Models.h"
#include "report/NumberHelpers.h"
#include "report/RowCells.h"
#include "state/ReportState.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using report::WithoutTabs;

// The texts one of which a title of the ЭНРИ-60 family must hold to be
// exported; "СС" is Cyrillic, the single letters are Latin.
constexpr std::array<std::string_view, 7> kExportedTitleParts{"W", "m",  "t",    "T",
                                                              "P", "СС", "Текст"};

constexpr std::string_view kDateTitle = "ДатаВремя";
// The nine letters of the date title and one place for the semicolon; longer dates widen the
// column later.
constexpr std::size_t kDateColumnWidth = 10;

// `cell` is the index in the record, with 0 for the date; `width` counts characters and includes
// one place for the semicolon.
struct Column {
    std::size_t cell = 0;
    std::size_t width = 0;
};

// The search is a case-sensitive substring test, so a title passes if a listed letter stands
// anywhere in it.
bool IsExportedTitle(int modelCode, std::string_view title) {
    if (ModelOrEnri60(modelCode).textColumns == TextColumns::All)
        return true;
    for (const std::string_view part : kExportedTitleParts)
        if (title.find(part) != std::string_view::npos)
            return true;
    return false;
}

// Reads "day.month.year hour:minute" as the C run-time's scanf reads
// "%2d.%2d.%d %2d:%2d", without signs; the year may have any number of digits.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    // A run of digits after blanks, at most `maxDigits` of them. A value
    // past every year reads as kBeyondAnyYear, so a run of any length reads
    // without overflow and gives no date.
    std::optional<int> Number(std::size_t maxDigits) {
        // Skipped blanks do not count towards `maxDigits`, because `start` is taken after them.
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
        const std::size_t start = pos_;
        int value = 0;
        while (pos_ < text_.size() && pos_ - start < maxDigits && text_[pos_] >= '0' &&
               text_[pos_] <= '9') {
            // The cap is applied at each digit, so the largest value before it is 100000 * 10 + 9,
            // which fits an int. A capped year is over 9999 and fails IsValidTime.
            value = std::min(value * 10 + (text_[pos_] - '0'), kBeyondAnyYear);
            ++pos_;
        }
        if (start == pos_)
            return std::nullopt;
        return value;
    }

    // Unlike Number, this skips no blanks: "5 .3.24" fails at the first point. On a mismatch the
    // position stays where it was.
    bool Literal(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

private:
    static constexpr int kBeyondAnyYear = 100000;
    static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    std::string_view text_;
    std::size_t pos_ = 0;
};

struct CellTime {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
};

// Text after the minute is not looked at, so "05.03.24 07:05:30" scans as 07:05. The ranges are
// left to IsValidTime.
std::optional<CellTime> ScanCellTime(std::string_view cell) {
    constexpr std::size_t kAnyLength = std::string_view::npos;
    DateScanner scan(cell);
    const auto day = scan.Number(2);
    if (!day || !scan.Literal('.'))
        return std::nullopt;
    const auto month = scan.Number(2);
    if (!month || !scan.Literal('.'))
        return std::nullopt;
    const auto year = scan.Number(kAnyLength);
    if (!year)
        return std::nullopt;
    const auto hour = scan.Number(2);
    if (!hour || !scan.Literal(':'))
        return std::nullopt;
    const auto minute = scan.Number(2);
    if (!minute)
        return std::nullopt;
    CellTime t{.day = *day, .month = *month, .year = *year, .hour = *hour, .minute = *minute};
    // Short years turn at 32: 24 becomes 2024 and 31 becomes 2031, but 32 becomes 1932 and 99
    // becomes 1999.
    if (t.year < 1900)
        t.year += t.year < 32 ? 2000 : 1900;
    return t;
}

bool IsValidTime(const CellTime& t) {
    // The month is tested before the day so that DaysInMonth is asked about months 1 to 12 alone.
    // Hours and minutes need no lower bound, as the scanner reads no sign.
    return t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= platform::DaysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59;
}

// A record's date and time in the user's short date form and as 24-hour
// time with seconds; anything that is no valid date and time stays as it is.
std::string RewriteDateCell(const std::string& cell, const std::string& datePattern) {
    // With the pattern "dd.MM.yyyy" the cell "5.3.24 7:05" becomes "05.03.2024 07:05:00", while
    // "31.02.24 7:05" is returned unchanged.
    const std::optional<CellTime> t = ScanCellTime(cell);
    if (!t || !IsValidTime(*t))
        return cell;
    return FormatShortDate(t->year, t->month, t->day, datePattern) +
           platform::Format(" %02d:%02d:00", t->hour, t->minute);
}

void SetDecimalSeparator(std::string& field, char separator) {
    const char other = separator == ',' ? '.' : ',';
    for (char& c : field)
        if (c == other)
            c = separator;
}

std::string AppendNumber(int value, bool twoDigits) {
    return twoDigits ? platform::Format("%02d", value) : platform::Format("%d", value);
}

} // namespace

// Walks the pattern in runs of one repeated character, whose length picks the form. For 5 March
// 2024, "d/MM/yy" gives "5/03/24"; other characters are copied as they stand.
std::string FormatShortDate(int year, int month, int day, std::string_view pattern) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted text; two quotes stand for one, inside quotes or out.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Starts behind the opening quote and stops on the closing one. A quote that is not
            // closed takes the rest of the pattern as text.
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] != '\'')
                    out += pattern[i];
                else if (i + 1 < pattern.size() && pattern[i + 1] == '\'')
                    out += pattern[++i];
                else
                    break;
            }
            // Steps over the closing quote; without this it would be read again as an opening one.
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == 'd')
            out += AppendNumber(day, run >= 2);
        else if (c == 'M')
            out += AppendNumber(month, run >= 2);
        else if (c == 'y')
            out += run >= 4 ? platform::Format("%04d", year) : AppendNumber(year % 100, true);
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

std::vector<std::string> FormatTextTable(const std::vector<std::string>& table,
                                         NumericCellTest numericCells) {
    if (table.size() < 3)
        return {};

    // The date column is put in first, whatever the titles are, so `columns` is not empty when
    // back() is called below.
    std::vector<Column> columns{{.cell = 0, .width = kDateColumnWidth}};
    std::vector<std::vector<std::string>> rows(1, {std::string(kDateTitle)});
    const std::vector<std::string> titles = report::CutCells<std::string>(table[1]);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        std::string title = WithoutTabs(titles[i]);
        if (!IsExportedTitle(g_Meter.ModelCode, title))
            continue;
        // The title line holds no title for the date, so title i belongs to record cell i + 1. The
        // width is taken before the title is moved away.
        columns.push_back({.cell = i + 1, .width = platform::Utf8Length(title) + 1});
        rows[0].push_back(std::move(title));
    }

    // A cell's column, by its index in the record; -1 for a cell not exported.
    std::vector<int> columnOfCell(columns.back().cell + 1, -1);
    for (std::size_t c = 0; c < columns.size(); ++c)
        columnOfCell[columns[c].cell] = static_cast<int>(c);

    const std::string datePattern = platform::Env().locale->ShortDateFormat();
    for (std::size_t line = 2; line < table.size(); ++line) {
        std::vector<std::string> cells = report::CutCells<std::string>(table[line]);
        std::vector<std::string>& row = rows.emplace_back();
        // Cells past the last exported one are dropped. The rest are visited in ascending order,
        // as the columns were added, so row[c] belongs to columns[c], and a short record gives a
        // shorter row.
        for (std::size_t i = 0; i < cells.size() && i < columnOfCell.size(); ++i) {
            if (columnOfCell[i] < 0)
                continue;
            Column& column = columns[static_cast<std::size_t>(columnOfCell[i])];
            std::string text =
                i == 0 ? RewriteDateCell(cells[i], datePattern) : std::move(cells[i]);
            // Takes characters rather than bytes, since a Cyrillic letter has two bytes in UTF-8
            // and would make the column too wide.
            column.width = std::max(column.width, platform::Utf8Length(text) + 1);
            row.push_back(std::move(text));
        }
    }

    const char separator = GetDecimalSeparator();
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            std::string field = row[c];
            // Compared with the number of columns, not of the row's cells: a short record still
            // ends its last field with a semicolon, and a full one does not.
            if (c + 1 < columns.size())
                field += ';';
            // Padding comes after the semicolon, so the filling blanks stand in front of the next
            // field: "12.5;" in a column of 8 gets three blanks behind it.
            field = platform::PadRight(field, columns[c].width);
            // The date column is left out because its points are not decimal ones. The test is
            // given the cell's index in the record, which differs from `c` once a title has been
            // skipped.
            if (c != 0 && (!numericCells || numericCells(columns[c].cell)))
                SetDecimalSeparator(field, separator);
            line += field;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

TextTableResult WriteTextTable(const std::filesystem::path& file,
                               const std::vector<std::string>& table,
                               NumericCellTest numericCells) {
    const std::vector<std::string> lines = FormatTextTable(table, numericCells);
    // A table that is too short ends here, before the file is touched, so an earlier export stays.
    if (lines.empty())
        return TEXT_TABLE_TOO_SHORT;
    return platform::WriteTextLines(file, lines) ? TEXT_TABLE_WRITTEN : TEXT_TABLE_WRITE_FAILED;
}
