#pragma once

#include "state/ReportState.h"

#include <array>
#include <string>
#include <vector>

// What the header dialog edits, and which of its controls a meter model lets
// the user change; the dialog itself only maps controls to these fields.

struct HeaderFields {
    std::string Consumer;
    std::string Address;
    std::string Contract;
    std::string DeviceType = "ЭНРИ-6Х";
    std::string PrintFont;
    std::string Addendum1;
    std::string Addendum2;
    std::string ColdWaterTemp;
    std::string ColdWaterPressure;
    std::array<bool, 3> Systems{};
    int HeatUnit = 0;
    int HeatScale = 0;
    int Layout = LAYOUT_SUMMARY;
};

HeaderFields HeaderFieldsFrom(const ReportHeader& header);
void StoreHeaderFields(const HeaderFields& fields, ReportHeader& header);

struct HeaderControlStates {
    bool systems = true;           // check boxes 1067 .. 1069
    bool coldWaterPressure = true; // edit 1047
    bool scaleAndUnit = true;      // combos 1065 and 1066
    bool layout = true;            // radios 1009 and 1010
};

// The dialog's opening state for the shown report's model; may force the
// layout "by systems" into the fields.
HeaderControlStates OpenHeaderDialog(int modelCode, HeaderFields& fields);
// The boxes follow the layout radios: enabled exactly for "by systems".
bool SystemsEnabledForLayout(int layout);

// "ГДж", "Гкал" for scale 0; "ТДж", "Ткал" for scale 1; empty otherwise.
std::vector<std::string> HeatUnitList(int heatScale);

inline constexpr const char* kHeaderHeatScales[] = {"1 : 1", "1 : 1000"};
inline constexpr const char* kNoSystemsMessage = "Необходимо указать теплосистемы";
inline constexpr const char* kNoFontsMessage =
    "Необходимо установить шрифты Arial или Times New Roman";

// Empty when OK may close the dialog, else the message to show.
std::string HeaderOkRefusal(const HeaderFields& fields);

// The font entry the dialog selects: with no print font "Arial", else
// "Times New Roman", else the first; otherwise the first name that begins with
// the print font, letter case ignored. -1 when nothing is selected.
int ChooseFontEntry(const std::vector<std::string>& names, const std::string& printFont);

// The installed print fonts the dialog offers (the font search), sorted.
std::vector<std::string> PrintFontNames();
// Sorts the first `count` names in ascending order.
void SortFontNames(std::vector<std::string>& names, std::size_t count);
