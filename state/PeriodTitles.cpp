/*
 * Builds Russian period titles by picking the month's entry from a table of twelve, after checking
 * that the month can serve as an index.
 */
#include "state/PeriodTitles.h"

#include "platform/Format.h"

#include <array>

namespace {

// Each entry ends with a space because the year is appended straight after it.
const std::array<const char*, 12> kMonthTitles = {
    "за Январь ", "за Февраль ", "за Март ",     "за Апрель ",  "за Май ",    "за Июнь ",
    "за Июль ",   "за Август ",  "за Сентябрь ", "за Октябрь ", "за Ноябрь ", "за Декабрь "};

// Each format takes the day first and the year second, the argument order FormatDayTitle uses.
const std::array<const char*, 12> kDayTitles = {
    "за %d Января %d г.",   "за %d Февраля %d г.", "за %d Марта %d г.",  "за %d Апреля %d г.",
    "за %d Мая %d г.",      "за %d Июня %d г.",    "за %d Июля %d г.",   "за %d Августа %d г.",
    "за %d Сентября %d г.", "за %d Октября %d г.", "за %d Ноября %d г.", "за %d Декабря %d г."};

bool IsMonth(int month) {
    return month >= 1 && month <= 12;
}

} // namespace

std::string FormatMonthTitle(int month, int year) {
    if (!IsMonth(month))
        return {};
    return kMonthTitles[static_cast<std::size_t>(month - 1)] + platform::Format("%d г.", year);
}

std::string FormatDayTitle(int day, int month, int year) {
    if (!IsMonth(month))
        return {};
    return platform::Format(kDayTitles[static_cast<std::size_t>(month - 1)], day, year);
}
