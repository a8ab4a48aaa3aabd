/*
 * Carries the header data between the report and its edit dialog, and decides what the dialog may
 * change and when it may close. A dialog run first copies the header into HeaderFields, then
 * applies the model's rule to get the control states, and on OK asks for a refusal text before the
 * fields are stored back. The font part is separate: it runs the font search, sorts the names
 * found and picks the entry to select.
 */
#include "app/HeaderDialogLogic.h"

#include "report/FontSearch.h"
#include "report/Models.h"

#include <algorithm>
#include <cctype>

namespace {

// Used both to enable the boxes on opening and to refuse OK, so the two agree on what "none
// ticked" means.
bool NoSystemTicked(const HeaderFields& fields) {
    return std::none_of(fields.Systems.begin(), fields.Systems.end(), [](bool on) { return on; });
}

// Font names are Latin; a byte-wise fold is enough and keeps UTF-8 intact.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    // The three-iterator std::equal below reads as many characters from text as prefix has, so a
    // shorter text must be turned away first.
    if (prefix.size() > text.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which bytes of UTF-8 text can be where char is signed.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The fields the dialog edits as they are, both ways between the header and
// the dialog; the systems' ticks differ in type and are copied apart.
template <class From, class To> void CopyEditedFields(const From& from, To& to) {
    // A field added to both types must be added here too, or the dialog will drop it in both
    // directions.
    to.Consumer = from.Consumer;
    to.Address = from.Address;
    to.Contract = from.Contract;
    to.DeviceType = from.DeviceType;
    to.PrintFont = from.PrintFont;
    to.Addendum1 = from.Addendum1;
    to.Addendum2 = from.Addendum2;
    to.ColdWaterTemp = from.ColdWaterTemp;
    to.ColdWaterPressure = from.ColdWaterPressure;
    to.HeatUnit = from.HeatUnit;
    to.HeatScale = from.HeatScale;
    to.Layout = from.Layout;
}

} // namespace

HeaderFields HeaderFieldsFrom(const ReportHeader& header) {
    HeaderFields fields;
    CopyEditedFields(header, fields);
    // A system counts as ticked just when its text is exactly "1"; other text loads as unticked
    // and is stored back as "0".
    for (std::size_t k = 0; k < fields.Systems.size(); ++k)
        fields.Systems[k] = header.Systems[k] == "1";
    return fields;
}

void StoreHeaderFields(const HeaderFields& fields, ReportHeader& header) {
    CopyEditedFields(fields, header);
    for (std::size_t k = 0; k < fields.Systems.size(); ++k)
        header.Systems[k] = fields.Systems[k] ? "1" : "0";
}

bool SystemsEnabledForLayout(int layout) {
    return layout != LAYOUT_SUMMARY;
}

HeaderControlStates OpenHeaderDialog(int modelCode, HeaderFields& fields) {
    const HeaderDialogRule& rule = ModelOrEnri60(modelCode).headerDialog;
    // The forced layout has to be set before the states are worked out, because the systems' state
    // is derived from it.
    if (rule.bySystemsOnly)
        fields.Layout = LAYOUT_BY_SYSTEMS;
    HeaderControlStates states;
    states.systems = SystemsEnabledForLayout(fields.Layout);
    // An ЭНРИ-62 report keeps its systems fixed, except when "by systems" has
    // none ticked: OK could never succeed then.
    if (rule.systemsWhenNone)
        states.systems = fields.Layout == LAYOUT_BY_SYSTEMS && NoSystemTicked(fields);
    states.coldWaterPressure = rule.coldWaterPressure;
    // A fixed form locks the scale, the unit and the layout together.
    states.scaleAndUnit = !rule.fixedForm;
    states.layout = !rule.fixedForm;
    return states;
}

std::vector<std::string> HeatUnitList(int heatScale) {
    switch (heatScale) {
    case 0:
        return {"ГДж", "Гкал"};
    case 1:
        return {"ТДж", "Ткал"};
    default:
        return {};
    }
}

// The summary layout passes even with no system ticked.
std::string HeaderOkRefusal(const HeaderFields& fields) {
    if (fields.Layout == LAYOUT_BY_SYSTEMS && NoSystemTicked(fields))
        return kNoSystemsMessage;
    return {};
}

int ChooseFontEntry(const std::vector<std::string>& names, const std::string& printFont) {
    if (names.empty())
        return -1;
    if (printFont.empty()) {
        // These two names must match exactly, letter case included, unlike the prefix search
        // below.
        for (const char* preferred : {"Arial", "Times New Roman"})
            if (const int index = IndexOf(names, preferred); index >= 0)
                return index;
        return 0;
    }
    // With sorted names the shorter one comes first: for "arial" and the list "Arial", "Arial
    // Black" the result is 0. A print font that matches nothing gives -1, with no fallback to the
    // preferred names.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (StartsWithIgnoringCase(names[i], printFont))
            return static_cast<int>(i);
    return -1;
}

void SortFontNames(std::vector<std::string>& names, std::size_t count) {
    // Clamping keeps the index i + 1 inside the vector when count is too large; names past count
    // stay where they are.
    count = std::min(count, names.size());
    // Neighbours swapped in passes, each one shorter than the last.
    for (std::size_t end = count; end > 1; --end)
        for (std::size_t i = 0; i + 1 < end; ++i)
            if (names[i + 1] < names[i])
                std::swap(names[i], names[i + 1]);
}

std::vector<std::string> PrintFontNames() {
    RunFontSearch();
    std::vector<std::string> names = *g_FontCandidates.Names;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With Found = 3 and ten names in the list, the first three are kept.
    const auto found = static_cast<std::size_t>(std::max(g_FontCandidates.Found, 0));
    names.resize(std::min(found, names.size()));
    // The names were copied above, so the candidates can be released before sorting.
    FreeFontCandidates();
    SortFontNames(names, names.size());
    return names;
}
