/*
 * Turns millimetre positions into device pixels and draws what the report pages share: title,
 * header block, column rules and footer. The title and header steps take a y in pixels and return
 * the y they reached, so the result of one is the start of the next. Texts come from the global
 * report state, and Tabbed also rewrites the global tab stops. Lines are measured through the
 * device, so the font selected at that moment decides line heights and centring.
 */
#include "view/PageFrame.h"

#include "state/ReportState.h"
#include "state/WebAddress.h"

#include <algorithm>

namespace view {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kFallbackDpi = 96.0;

// Without a usable size the dots per inch decide: 600 gives 600 / 25.4 = 23.6 pixels per
// millimetre, and 0 or less gives 96 / 25.4 = 3.78.
double PixelsPerMm(int resolution, int sizeMm, int logPixels) {
    if (resolution > 0 && sizeMm > 0)
        return static_cast<double>(resolution) / sizeMm;
    return (logPixels > 0 ? logPixels : kFallbackDpi) / kMmPerInch;
}

} // namespace

Scale DeviceScale(const platform::DeviceContext& dc) {
    using platform::DeviceCap;
    const int logPixels = dc.GetDeviceCaps(DeviceCap::LogPixelsY);
    return {.x = PixelsPerMm(dc.GetDeviceCaps(DeviceCap::HorzRes),
                             dc.GetDeviceCaps(DeviceCap::HorzSize), logPixels),
            .y = PixelsPerMm(dc.GetDeviceCaps(DeviceCap::VertRes),
                             dc.GetDeviceCaps(DeviceCap::VertSize), logPixels)};
}

// Members are initialised in the order the class declares them, so the font exists before it is
// selected and previous_ keeps what it replaced.
ScopedFont::ScopedFont(platform::DeviceContext& dc, int tenthsOfPoint)
    : dc_(dc), font_(dc.CreatePointFont(tenthsOfPoint, g_Header.PrintFont)),
      previous_(dc.SelectFont(font_)) {}

ScopedFont::~ScopedFont() {
    // The font has to be out of the device before it is deleted.
    dc_.SelectFont(previous_);
    dc_.DeleteFont(font_);
}

PageFrame::PageFrame(platform::DeviceContext& device) : dc(device), scale(DeviceScale(device)) {}

int PageFrame::PageTop(int screenIndex, Orientation orientation) const {
    const double pageMm = orientation == Orientation::Landscape ? 210.0 : 297.0;
    // Truncated once, after the product, so rounding does not add up over pages: at 3.78 pixels
    // per millimetre, portrait index 2 starts at 2245.
    return static_cast<int>(scale.y * pageMm * screenIndex);
}

int PageFrame::Tabbed(int x, int y, const std::string& text, std::initializer_list<int> stops) {
    // Only the leading entries change; later ones keep what an earlier call left, so `stops`
    // should cover each tab in the text.
    std::copy_n(stops.begin(), std::min(stops.size(), g_TabStops.size()), g_TabStops.begin());
    return dc.TabbedTextOut(x, y, text, g_TabStops, 0).cy;
}

int PageFrame::NextLine(int y, const std::string& text) {
    return static_cast<int>(1.2 * TextHeight(text) + y);
}

int PageFrame::DrawTitle(int y) {
    // Each line is centred at 105 mm by the width of its own words, which
    // for the one-line form leaves out "Отчет" and the period.
    auto centred = [&](const std::string& line, const std::string& measured) {
        // The tab carries the line to its left edge: with X(105) = 420 and a measured width of 200
        // the stop is 320.
        Tabbed(0, y, "\t" + line, {X(105) - TextWidth(measured) / 2});
        y = NextLine(y, measured);
    };
    // Cuts the first word and its blank off by length, so kTitleLine has to begin with exactly
    // this text.
    const std::string words = std::string(kTitleLine).substr(std::string("Отчет ").size());
    if (g_Report.FormName == kFormA0) {
        centred("Отчет", "Отчет");
        centred(words, words);
        centred(g_Report.PeriodTitle, g_Report.PeriodTitle);
        y = NextLine(y, g_Report.PeriodTitle);
    } else {
        centred(std::string(kTitleLine) + " " + g_Report.PeriodTitle, words);
    }
    return y;
}

int PageFrame::DrawHeaderRow(int y, const std::string& leftLabel, const std::string& leftValue,
                             const std::string& rightLabel, const std::string& rightValue) {
    const std::string text = leftLabel + rightLabel;
    Tabbed(X(20), y, text, {X(105), X(145)});
    // The width of one fixed label sets the value column, so left values line up whatever their
    // own label.
    const int valueX = X(20) + static_cast<int>(1.1 * TextWidth("Расчетные формулы:"));
    if (!leftValue.empty())
        Text(valueX, y, leftValue);
    if (!rightValue.empty())
        Text(X(145), y, rightValue);
    return NextLine(y, text);
}

int PageFrame::DrawHeaderBlock(int y, const HeaderOptions& options) {
    const bool a0 = g_Report.FormName == kFormA0;
    const ReportHeader& h = g_Header;
    // A label stands only beside a value; a missing one is a blank.
    auto left = [](const std::string& label, const std::string& value) {
        // The tab stays even without a value; otherwise the right label would lose its place at
        // 105 mm.
        return value.empty() ? std::string(" \t") : label + "\t";
    };
    auto right = [](const std::string& label, const std::string& value) {
        return value.empty() ? std::string(" ") : label;
    };
    if (!h.Consumer.empty() || !h.DeviceType.empty())
        y = DrawHeaderRow(y, left("Потребитель:", h.Consumer), h.Consumer,
                          right("Тип прибора:", h.DeviceType), h.DeviceType);
    if (!h.Address.empty() || !g_Meter.Number.empty())
        y = DrawHeaderRow(y, left("Адрес:", h.Address), h.Address,
                          right("Номер прибора:", g_Meter.Number), g_Meter.Number);
    if (!options.row3OnlyWithContract || !h.Contract.empty())
        y = DrawHeaderRow(y, left("Договор:", h.Contract), h.Contract,
                          options.row3Label.empty() ? " " : options.row3Label, options.row3Value);
    if (a0)
        y = NextLine(y, " ");
    if (!h.Addendum1.empty()) {
        Text(X(20), y, h.Addendum1);
        y = NextLine(y, h.Addendum1);
    }
    // Pressure has no line of its own: without a temperature it is not drawn.
    if (!h.ColdWaterTemp.empty()) {
        std::string line = "\tТемпература холодной воды, °C:   " + h.ColdWaterTemp;
        if (options.pressureUnit && !h.ColdWaterPressure.empty())
            line +=
                "\tДавление холодной воды, " + *options.pressureUnit + ":   " + h.ColdWaterPressure;
        Tabbed(0, y, line, {X(20), X(145)});
        y = NextLine(y, line);
    }
    if (!h.Addendum2.empty()) {
        Text(X(20), y, h.Addendum2);
        y = NextLine(y, h.Addendum2);
    }
    if (a0)
        y = NextLine(y, " ");
    return y;
}

double FooterProgramMm(int screenIndex, Orientation orientation) {
    // The page heights 210 and 297 match those in PageTop and have to change together with them;
    // landscape index 1 gives 193 + 210 = 403.
    return orientation == Orientation::Landscape ? 193.0 + 210.0 * screenIndex
                                                 : 270.0 + 297.0 * screenIndex;
}

void PageFrame::DrawFooter(double programMm, Orientation orientation) {
    const int stop = X(orientation == Orientation::Landscape ? 237 : 150);
    Tabbed(X(20), RowY(programMm), kProgramLine, {stop});
    Tabbed(X(20), RowY(programMm + 5.0), "\t" + WebAddress(), {stop});
}

void PageFrame::DrawPageFooter(int screenIndex, Orientation orientation) {
    DrawFooter(FooterProgramMm(screenIndex, orientation), orientation);
}

void PageFrame::RuleAcross(std::span<const std::uint16_t> columns, int y) {
    if (!columns.empty())
        HLine(X(columns.front()), X(columns.back()), y);
}

int PageFrame::ColumnX(std::span<const std::uint16_t> columns, std::size_t j,
                       double offsetMm) const {
    // Two truncations: at 3.78 pixels per millimetre, column 20 with offset 1.5 gives 75 + 5 = 80,
    // where 21.5 in one go gives 81.
    return X(ColumnMm(columns, j)) + X(offsetMm);
}

std::string ShortDate(const std::string& cell, bool hourlyRows) {
    const std::size_t blank = cell.find(' ');
    if (blank == std::string::npos)
        return {};
    const std::string date = cell.substr(0, blank);
    const std::size_t lastDot = date.rfind('.');
    if (lastDot == std::string::npos)
        return {};
    const std::string year = date.substr(lastDot + 1);
    std::string text =
        date.substr(0, lastDot + 1) + year.substr(year.size() > 2 ? year.size() - 2 : 0);
    // A cell that ends in the blank adds no digits but does not throw, since substr accepts a
    // start equal to the length.
    if (hourlyRows)
        text += " " + cell.substr(blank + 1, 2);
    return text;
}

int ColumnMm(std::span<const std::uint16_t> columns, std::size_t j) {
    return j < columns.size() ? columns[j] : 0;
}

} // namespace view
