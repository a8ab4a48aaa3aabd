/*
 * Keeps the fixed millimetre positions of table columns and heading rules and copies them into the
 * global lists that drawing code looks up by number. FillColumnLayout has to run before lists are
 * read, and ColumnList then hands out a view of one of them without copying.
 */
#include "view/ColumnLayout.h"

#include "state/ReportState.h"

#include <initializer_list>

namespace {

struct LayoutList {
    // The slot to fill in the global lists. It is not checked while filling, so it must stay below
    // kColumnLayoutLists.
    int index;
    std::initializer_list<std::uint16_t> mm;
};

// Column lists hold the x of each column's left rule (the last value is the
// table's right rule); rule lists the offsets of a heading's horizontal rules
// below the table top. Lists 0, 22, 23 and 28 stay empty.
const LayoutList kLayoutLists[] = {
    {.index = 1, .mm = {0, 4, 9, 14}},
    {.index = 2,
     .mm = {12, 34, 50, 66, 76, 88, 104, 120, 130, 142, 158, 174, 184, 196, 212, 228, 238, 250}},
    {.index = 3, .mm = {0, 4}},
    {.index = 4, .mm = {12, 34, 44, 60, 76, 92, 102}},
    {.index = 5, .mm = {0, 4}},
    {.index = 6, .mm = {65, 89, 113, 133, 153, 173, 193, 223, 243}},
    {.index = 7, .mm = {0, 9}},
    {.index = 8,
     .mm = {7, 31, 47, 63, 79, 95, 111, 127, 143, 159, 175, 191, 207, 223, 239, 255, 271, 287}},
    {.index = 9, .mm = {0, 9}},
    {.index = 10, .mm = {7, 63, 119, 175, 231, 287}},
    {.index = 11, .mm = {0, 9}},
    {.index = 12, .mm = {12, 34, 44, 60, 76, 92, 108, 124, 140, 150, 166, 182, 192, 208, 224}},
    {.index = 13, .mm = {0, 4, 9}},
    {.index = 14, .mm = {12,  34,  50,  60,  72,  88,  98,  110, 126, 136,
                         148, 164, 174, 186, 202, 212, 224, 240, 250, 262}},
    {.index = 15, .mm = {0, 4, 9}},
    {.index = 16, .mm = {12, 26, 38, 55, 64, 79, 91, 108, 117, 132, 144, 156, 173, 190}},
    {.index = 17, .mm = {0, 5, 14}},
    {.index = 18, .mm = {12, 31, 45, 68, 90, 113, 127, 150, 172, 195, 209, 231, 254, 277}},
    {.index = 19, .mm = {0, 5, 10}},
    {.index = 20, .mm = {12,  30,  47,  58,  71,  88,  99,  112, 129, 140,
                         153, 170, 181, 194, 212, 222, 235, 253, 264, 277}},
    {.index = 21, .mm = {0, 5}},
    {.index = 24, .mm = {20, 65, 90, 115, 140, 165, 190}},
    {.index = 25, .mm = {12, 45, 70, 95, 120}},
    {.index = 26, .mm = {12, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240}},
    {.index = 27, .mm = {65, 110, 135, 160, 185, 210}},
    {.index = 29, .mm = {12, 45, 65, 85, 105, 125, 145, 165, 185, 205, 225, 245, 265, 285}},
    {.index = 30, .mm = {20, 65, 90, 115, 140, 165, 190, 215}},
};

} // namespace

void FillColumnLayout() {
    // Clears every slot, including those without an entry below, so the unused ones end up empty
    // whatever they held before.
    for (WordList& list : g_ColumnLayout.Lists)
        list.clear();
    for (const LayoutList& list : kLayoutLists)
        g_ColumnLayout.Lists[static_cast<std::size_t>(list.index)].assign(list.mm);
}

// The span points into the global list itself, so it should not be kept across a FillColumnLayout
// call, which rewrites that list.
std::span<const std::uint16_t> ColumnList(int index) {
    // Tested while still signed: cast to size_t, a negative index would turn into a huge one.
    // Callers get an empty span and their loops over it do nothing.
    if (index < 0 || index >= kColumnLayoutLists)
        return {};
    return g_ColumnLayout.Lists[static_cast<std::size_t>(index)];
}
