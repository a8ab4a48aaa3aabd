/*
 * Holds one constant table of meter models and answers two questions from it: which model code a
 * firmware version means, and which row of rules and builder function belongs to a code. An
 * identification text is read into a version, the version is compared with the match lists of the
 * rows, and the resulting code later finds its row again, as BuildReportForModel does to call the
 * builder. Nothing here changes at run time, so a new model needs a match list and a row, and a
 * new family its shared rules as well. Whatever matches no row ends as MODEL_60 or keeps the code
 * known so far.
 */
#include "report/Models.h"

#include "report/Builder60.h"
#include "report/Builder62.h"
#include "report/Builder63.h"
#include "report/enri61/Builder61.h"
#include "report/enri61/Builder61Plus.h"

#include <algorithm>

namespace {

// Takes any version that starts with 62, since neither the second nor the third number is
// restricted.
constexpr VersionMatch kVersions60[] = {{62, kAnyNumber, INT_MIN, INT_MAX}};
constexpr VersionMatch kVersionsOther76[] = {{76, 10, INT_MIN, INT_MAX},
                                             {76, 40, INT_MIN, INT_MAX}};
// The lists for 76.30 split one firmware line by its third number, so their ranges must not
// overlap: the first row that matches wins. Here 76.30.0 to 76.30.2 match.
constexpr VersionMatch kVersions61[] = {{76, 30, INT_MIN, 2}};
// Two single values, not a range from 3 to 8: 4 belongs to the next list, and 5 to 7 match no row.
constexpr VersionMatch kVersions61M[] = {{76, 30, 3, 3}, {76, 30, 8, 8}};
constexpr VersionMatch kVersions61MPlus[] = {{76, 30, 4, 4}};
constexpr VersionMatch kVersions62[] = {{76, 90, 1, 1}};
constexpr VersionMatch kVersions63[] = {{65, 0, 0, 0}};
// Continues the list before it: 65.0.0 is MODEL_63, 65.0.1 and 65.0.2 are MODEL_63M, and 65.0.3 is
// in neither.
constexpr VersionMatch kVersions63M[] = {{65, 0, 1, 2}};

// What a family's models share: print pages, text-table columns, header dialog.
struct FamilyRules {
    ModelFamily family;
    PageSet pages;
    TextColumns textColumns;
    HeaderDialogRule headerDialog;
};

constexpr FamilyRules kFamily60{ModelFamily::Enri60,
                                PageSet::ByForm,
                                TextColumns::ExportedTitles,
                                {.bySystemsOnly = false,
                                 .systemsWhenNone = false,
                                 .coldWaterPressure = true,
                                 .fixedForm = false}};
constexpr FamilyRules kFamily61{ModelFamily::Enri61,
                                PageSet::TwoPerSystem,
                                TextColumns::All,
                                {.bySystemsOnly = true,
                                 .systemsWhenNone = false,
                                 .coldWaterPressure = false,
                                 .fixedForm = true}};
constexpr FamilyRules kFamily62{ModelFamily::Enri62,
                                PageSet::Two,
                                TextColumns::All,
                                {.bySystemsOnly = false,
                                 .systemsWhenNone = true,
                                 .coldWaterPressure = true,
                                 .fixedForm = true}};
constexpr FamilyRules kFamily63{ModelFamily::Enri63,
                                PageSet::TwoAndColdWater,
                                TextColumns::All,
                                {.bySystemsOnly = false,
                                 .systemsWhenNone = false,
                                 .coldWaterPressure = true,
                                 .fixedForm = true}};

// Copies the family's shared rules into the row, so a change to a FamilyRules constant reaches
// every model of that family. The row keeps only a view of `versions`, which therefore has to be
// an array that lives as long as the table.
constexpr ModelRow Row(int code, const char* name, const FamilyRules& rules,
                       std::span<const VersionMatch> versions, ReportBuilder builder,
                       DrawingKind drawing, AccessRule access, CollectorRule collector) {
    return {.code = code,
            .name = name,
            .family = rules.family,
            .versions = versions,
            .builder = builder,
            .drawing = drawing,
            .pages = rules.pages,
            .textColumns = rules.textColumns,
            .access = access,
            .headerDialog = rules.headerDialog,
            .collector = collector};
}

// Access rules: whole archive, readings, Uzel.txt units, daily and monthly report.
constexpr AccessRule kAccess60{true, true, UzelUnits::HeatAndMass, "Типовой_полный_Суточный_ЭНРИ60",
                               "Типовой_полный_Месячный_ЭНРИ60"};

constexpr CollectorRule kCollectorKeepsFirst{
    .dropsFirstRecordOfSameDay = false, .oneDayReadEndsHourLater = false, .namedByCollector = true};
constexpr CollectorRule kCollectorDropsFirst{
    .dropsFirstRecordOfSameDay = true, .oneDayReadEndsHourLater = false, .namedByCollector = true};

// Codes must be unique, as FindModel stops at the first row with the code, and the MODEL_60 row
// must stay, as ModelOrEnri60 falls back on it unchecked.
constexpr ModelRow kModels[] = {
    Row(MODEL_60, "ЭНРИ-60", kFamily60, kVersions60, BuildReport60, DrawingKind::Report60,
        kAccess60, kCollectorKeepsFirst),
    // Firmware lines 76.10 and 76.40 keep a code of their own but are
    // reported as an ЭНРИ-60.
    Row(MODEL_OTHER_76, "ЭНРИ-60 (76.10, 76.40)", kFamily60, kVersionsOther76, BuildReport60,
        DrawingKind::Report60, kAccess60,
        {.dropsFirstRecordOfSameDay = false,
         .oneDayReadEndsHourLater = false,
         .namedByCollector = false}),
    Row(MODEL_61, "ЭНРИ-61", kFamily61, kVersions61, BuildReport61, DrawingKind::Report61,
        {false, false, UzelUnits::HeatAndMass, "Типовой_Суточный_ЭНРИ61_ТС1",
         "Типовой_Месячный_ЭНРИ61_ТС1"},
        kCollectorDropsFirst),
    Row(MODEL_61M, "ЭНРИ-61М", kFamily61, kVersions61M, BuildReport61, DrawingKind::Report61,
        {false, true, UzelUnits::HeatAndMass, "Типовой_Суточный_ЭНРИ61М_ТС1",
         "Типовой_Месячный_ЭНРИ61М_ТС1"},
        kCollectorDropsFirst),
    Row(MODEL_61M_PLUS, "ЭНРИ-61М плюс", kFamily61, kVersions61MPlus, BuildReport61Plus,
        DrawingKind::Report61Plus,
        {false, true, UzelUnits::HeatAndMass, "Типовой_Суточный_ЭНРИ61М_плюс_ТС1",
         "Типовой_Месячный_ЭНРИ61М_плюс_ТС1"},
        kCollectorDropsFirst),
    Row(MODEL_62, "ЭНРИ-62", kFamily62, kVersions62, BuildReport62, DrawingKind::Report62,
        {false, true, UzelUnits::Meter62, "Типовой_Суточный_ЭНРИ62", "Типовой_Месячный_ЭНРИ62"},
        kCollectorDropsFirst),
    Row(MODEL_63, "ЭНРИ-63", kFamily63, kVersions63, BuildReport63, DrawingKind::Report63,
        {false, false, UzelUnits::HeatAndMass63, "Типовой_Суточный_ЭНРИ63",
         "Типовой_Месячный_ЭНРИ63"},
        kCollectorDropsFirst),
    Row(MODEL_63M, "ЭНРИ-63М", kFamily63, kVersions63M, BuildReport63, DrawingKind::Report63,
        {false, true, UzelUnits::HeatAndMass63, "Типовой_Суточный_ЭНРИ63М",
         "Типовой_Месячный_ЭНРИ63М"},
        {.dropsFirstRecordOfSameDay = true,
         .oneDayReadEndsHourLater = true,
         .namedByCollector = true}),
};

// Both ends of the third number's range are included, so equal ends such as {76, 30, 4, 4} accept
// exactly one value.
bool Matches(const VersionMatch& match, const FirmwareVersion& v) {
    return match.a == v.a && (match.b == kAnyNumber || match.b == v.b) && match.cFirst <= v.c &&
           v.c <= match.cLast;
}

// Compares the first two numbers only, to recognise a known line whose third number no row lists.
// An entry open to any second number names no particular line and does not count.
bool SameLine(const VersionMatch& match, const FirmwareVersion& v) {
    return match.a == v.a && match.b != kAnyNumber && match.b == v.b;
}

} // namespace

std::span<const ModelRow> ModelRows() {
    return kModels;
}

// The pointer leads into the constant table and stays valid for the whole run; an unknown code
// gives null.
const ModelRow* FindModel(int code) {
    const auto row = std::find_if(std::begin(kModels), std::end(kModels),
                                  [code](const ModelRow& r) { return r.code == code; });
    return row == std::end(kModels) ? nullptr : &*row;
}

const ModelRow& ModelOrEnri60(int code) {
    const ModelRow* row = FindModel(code);
    return row ? *row : *FindModel(MODEL_60);
}

// 76.30.5 matches no row but shares its line with the 76.30 rows, so `current` is kept; 76.20.1 is
// on no listed line and becomes MODEL_60.
int ModelCodeOfVersion(const FirmwareVersion& version, int current) {
    bool listedLine = false;
    for (const ModelRow& row : kModels)
        for (const VersionMatch& match : row.versions) {
            if (Matches(match, version))
                return row.code;
            // Only noted, not returned, because a later row may still match in full: 76.30.4 meets
            // the line at MODEL_61 before it reaches MODEL_61M_PLUS.
            listedLine = listedLine || SameLine(match, version);
        }
    return listedLine ? current : MODEL_60;
}

// With fewer than two numbers the version decides nothing. Without this test an empty one, 0.0.0,
// would match no row and replace `current` with MODEL_60.
int ModelCodeOfFinalVersion(const FirmwareVersion& version, int current) {
    return version.count < 2 ? current : ModelCodeOfVersion(version, current);
}

// Reads the text twice, the first result serving as `current` for the second. A text without any
// version gives MODEL_60.
int ModelCodeOfIdent(std::string_view identText) {
    // A single number ("65.") reads as 65.0.0 at first and as nothing at the end.
    const int first = ModelCodeOfVersion(ExtractVersion(identText, false), MODEL_60);
    return ModelCodeOfFinalVersion(ExtractVersion(identText, true), first);
}
