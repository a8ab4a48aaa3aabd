#pragma once

#include "report/BuildScope.h"
#include "report/FirmwareVersion.h"
#include "state/ModelCodes.h"

#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ReportWindow;

// The meter models the program knows, one row each. Everything that differs
// by model (builder, drawing, printing, text table, Access export, header
// dialog, the firmware versions that select it) is read from the row; a new
// model is a new row and its own files.

enum class ModelFamily { Enri60, Enri61, Enri62, Enri63 };

// The view's drawing routine of a model: the view keeps one routine per value.
enum class DrawingKind { Report60, Report61, Report61Plus, Report62, Report63 };
inline constexpr int kDrawingKinds = 5;

// The pages of a print job and the paper of the screen's draw.
enum class PageSet {
    // Form "А-0": one portrait page per selected heat system on 210 mm wide
    // paper; any other form pages 1 and 2 on 297 x 420 mm.
    ByForm,
    // Pages 2k-1 and 2k for each selected heat system k; 420 mm of paper per
    // system (at least one).
    TwoPerSystem,
    // Pages 1 and 2 on 297 x 420 mm.
    Two,
    // Pages 1 and 2, and page 3 when the cold-water temperature is empty
    // (then 297 x 630 mm, else 297 x 420 mm).
    TwoAndColdWater,
};

// The columns of the report the text table keeps.
enum class TextColumns {
    All,
    // Only the columns whose title names an exported value (ЭНРИ-60 family).
    ExportedTitles,
};

// What Uzel.txt says about units in its last four cells and its eighth.
enum class UzelUnits {
    HeatAndMass,   // the header's heat and mass unit names, two cells empty
    Meter62,       // the meter's own heat, mass, pressure and volume units
    HeatAndMass63, // as HeatAndMass, the eighth cell the meter's pressure unit
};

struct AccessRule {
    bool wholeArchive; // GlArh.txt is written
    bool readings;     // the readings file is written
    UzelUnits units;
    const char* dailyReport;
    const char* monthlyReport;
};

struct HeaderDialogRule {
    bool bySystemsOnly;     // the layout is forced to "by systems"
    bool systemsWhenNone;   // the systems are editable only while "by systems" has none ticked
    bool coldWaterPressure; // the cold-water pressure is editable
    bool fixedForm;         // heat scale, unit and layout are fixed
};

// How a report out of the collector's image reads the model's archive.
struct CollectorRule {
    // A daily report whose two pickers hold the same date leaves out the
    // first record line (the newest) before the builder runs.
    bool dropsFirstRecordOfSameDay;
    // A daily read that spans at most one day ends an hour later.
    bool oneDayReadEndsHourLater;
    // The collector's reading of an identification can name the model; a
    // version of a model it cannot name reads as an ЭНРИ-60.
    bool namedByCollector;
};

// Versions a.b.c with cFirst <= c <= cLast; b may be kAnyNumber.
struct VersionMatch {
    int a;
    int b;
    int cFirst;
    int cLast;
};
inline constexpr int kAnyNumber = INT_MIN;

using ReportBuilder = int (*)(ReportWindow*, const std::vector<std::string>&, BuildScope);

struct ModelRow {
    int code;
    const char* name;
    ModelFamily family;
    std::span<const VersionMatch> versions;
    ReportBuilder builder;
    DrawingKind drawing;
    PageSet pages;
    TextColumns textColumns;
    AccessRule access;
    HeaderDialogRule headerDialog;
    CollectorRule collector;
};

std::span<const ModelRow> ModelRows();

// The row of `code`; null for a code no row lists.
const ModelRow* FindModel(int code);

// The row every part of the program uses for `code`. A code no row lists
// cannot come from a meter or a report file, since both go through the
// version rules below; where one is set all the same, every part of the
// program builds, draws, prints and exports it as an ЭНРИ-60.
const ModelRow& ModelOrEnri60(int code);

// The model a firmware version selects: the row whose rule matches; for a
// version of a listed line (a.b) whose c no row lists, `current` (what the
// link's earlier answers implied); for any other version, MODEL_60.
int ModelCodeOfVersion(const FirmwareVersion& version, int current);

// The same for a version as the identification reads it in the end:
// `current` when it holds fewer than two numbers.
int ModelCodeOfFinalVersion(const FirmwareVersion& version, int current);

// The model of the version inside an identification text, read as the link
// reads the meter's answer: the first reading's version, then the final
// reading, which keeps that model when it finds fewer than two numbers. The
// report file reader uses it.
int ModelCodeOfIdent(std::string_view identText);
