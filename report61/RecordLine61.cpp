/*
 * Cuts record lines into cells at form feeds and cells into parts at tabs, and builds stamps,
 * rewritten lines and new cells from the pieces. StampReader takes its parts from CutParts and its
 * clock numbers from ScanInteger, and keeps what it has gathered between calls.
 * FindFirstAndLastWithData yields indexes that AppendFirstAndLast turns into copied lines, so both
 * must get the same list. The two cutters return views into the caller's text, which must outlive
 * them.
 */
#include "report61/RecordLine61.h"

#include "platform/Format.h"
#include "platform/TextCodec.h"

#include <charconv>

// Empty cells are kept, so an index in the result is the cell's position in the line: "a\f\fb"
// gives "a" and an empty cell, without the b.
std::vector<std::string_view> CutCells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (std::size_t end = line.find('\f'); end != std::string_view::npos; end = line.find('\f')) {
        cells.push_back(line.substr(0, end));
        line.remove_prefix(end + 1);
    }
    return cells;
}

std::vector<std::string_view> CutParts(std::string_view cell) {
    std::vector<std::string_view> parts;
    while (!cell.empty()) {
        const std::size_t end = cell.find('\t');
        const std::string_view piece = cell.substr(0, end);
        if (!piece.empty())
            parts.push_back(piece);
        // The last piece has no tab behind it. Without this exit npos + 1 would wrap to 0, nothing
        // would be cut off and the loop would not end.
        if (end == std::string_view::npos)
            break;
        cell.remove_prefix(end + 1);
    }
    return parts;
}

// Skips leading white space, takes one sign and reads digits up to the first other character, so "
// +12x" gives 12. On failure the value keeps what it held.
bool ScanInteger(std::string_view text, std::int32_t& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r' || text.front() == '\v' || text.front() == '\f'))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Read in 64 bits because -2147483648 has a magnitude that does not fit 32 bits until the sign
    // is applied.
    std::int64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end == text.data())
        return false;
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result < INT32_MIN || result > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(result);
    return true;
}

// Parts 5, 3, 24, 7, 30 give the text "05.03.24 07:30": one-character parts get a leading zero and
// each part brings its own separator. Parts from the fourth on also go to the clock as numbers; a
// sixth goes only there.
void StampReader::ReadCell(std::string_view cell) {
    static constexpr std::array<const char*, 5> kSeparators{".", ".", " ", ":", ""};
    const std::vector<std::string_view> parts = CutParts(cell);
    for (std::size_t i = 0; i < parts.size() && i < 6; ++i) {
        if (i >= 3)
            ScanInteger(parts[i], clock_[i - 3]);
        if (i == 5) {
            complete_ = true;
            break;
        }
        if (platform::Utf8Length(parts[i]) < 2)
            text_ += '0';
        text_ += parts[i];
        text_ += kSeparators[i];
    }
}

// With the stamp text S, "A\fB\fC\f" becomes "S\fC\f": the form feed kept from cell 1 now closes
// the stamp cell.
std::string RewriteRecordLine(std::string_view line, std::string_view stampText) {
    std::string_view rest = line;
    if (const std::size_t end = rest.find('\f'); end != std::string_view::npos) {
        rest.remove_prefix(end + 1);
        if (const std::size_t next = rest.find('\f'); next != std::string_view::npos)
            rest.remove_prefix(next);
    }
    std::string result(stampText);
    result += rest;
    return result;
}

bool HasNoData(std::string_view line) {
    return line.find("Нет") != std::string_view::npos;
}

FirstLast FindFirstAndLastWithData(const std::vector<std::string>& lines, int from) {
    FirstLast found;
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (HasNoData(lines[static_cast<std::size_t>(i)]))
            continue;
        if (found.first < 0)
            found.first = i;
        found.last = i;
    }
    return found;
}

// Adds two lines in either case, so the output keeps its shape: two empty ones when nothing was
// found, the same line twice when only one has data.
void AppendFirstAndLast(const std::vector<std::string>& lines, FirstLast found,
                        std::vector<std::string>& out) {
    if (!found.found()) {
        out.emplace_back();
        out.emplace_back();
        return;
    }
    out.push_back(lines[static_cast<std::size_t>(found.first)]);
    out.push_back(lines[static_cast<std::size_t>(found.last)]);
}

std::string AccessDateCell(std::string_view line) {
    std::string cell;
    for (const char c : line) {
        if (c == '\t')
            continue;
        cell += c;
        if (c == '\f')
            break;
    }
    return cell;
}

std::string ValueCell(const char* format, double value) {
    return platform::Format(format, value) + '\f';
}
