/*
 * Takes apart archive lines, in which form feeds separate the cells and tabs the parts of a cell,
 * and puts them together again with a formatted stamp. The string views returned here point into
 * the caller's text, which must outlive them. A stamp comes from the first cell; the second is
 * read only when the first did not complete it.
 */
#include "report/enri61/RecordLine61.h"

#include "platform/TextCodec.h"

#include <array>

std::vector<std::string_view> CutParts(std::string_view cell) {
    std::vector<std::string_view> parts;
    while (!cell.empty()) {
        const std::size_t end = cell.find('\t');
        const std::string_view piece = cell.substr(0, end);
        // Leading, doubled and trailing tabs give no part, so part numbers count only pieces with
        // text.
        if (!piece.empty())
            parts.push_back(piece);
        if (end == std::string_view::npos)
            break;
        cell.remove_prefix(end + 1);
    }
    return parts;
}

std::optional<std::string_view> FirstPartOf(std::string_view cell) {
    std::size_t start = 0;
    while (start < cell.size()) {
        std::size_t end = start;
        while (end < cell.size() && cell[end] != '\t')
            ++end;
        if (end > start)
            return cell.substr(start, end - start);
        start = end + 1;
    }
    // Reached by an empty cell and by one that holds nothing but tabs.
    return std::nullopt;
}

namespace {

// Appends the parts of one stamp cell, numbered from 1; true when a sixth
// part completed the stamp.
bool ReadStampCell(std::string_view cell, report::TimeStamp& stamp) {
    // Parts 5, 3, 2024, 7, 30 and 15 give the text 05.03.2024 07:30 and the clock values 7, 30 and
    // 15.
    static constexpr std::array<const char*, 5> kAfter{".", ".", " ", ":", ""};
    std::array<int*, 3> clock{&stamp.hour, &stamp.minute, &stamp.second};
    const std::vector<std::string_view> parts = CutParts(cell);
    for (std::size_t i = 0; i < parts.size() && i < 6; ++i) {
        if (i >= 3)
            report::ParseInt(parts[i], *clock[i - 3]);
        // Seconds go to the clock but not into the text. Leaving here also keeps i within the five
        // entries of kAfter.
        if (i == 5)
            return true;
        if (platform::Utf8Length(parts[i]) < 2)
            stamp.text += '0';
        stamp.text += parts[i];
        stamp.text += kAfter[i];
    }
    return false;
}

} // namespace

report::TimeStamp ReadStamp61(std::span<const std::string_view> cells) {
    report::TimeStamp stamp;
    if (!cells.empty() && !ReadStampCell(cells[0], stamp) && cells.size() > 1)
        ReadStampCell(cells[1], stamp);
    return stamp;
}

std::string RewriteRecordLine(std::string_view line, std::string_view stampText) {
    std::string_view rest = line;
    if (const std::size_t end = rest.find('\f'); end != std::string_view::npos) {
        rest.remove_prefix(end + 1);
        // The second form feed stays as the separator behind the new stamp: cells A, B, C with
        // stamp S become S, C.
        if (const std::size_t next = rest.find('\f'); next != std::string_view::npos)
            rest.remove_prefix(next);
    }
    std::string result(stampText);
    result += rest;
    return result;
}

std::string_view StampOfRow(std::string_view line) {
    const std::size_t end = line.find('\f');
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end);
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
