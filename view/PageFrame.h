#pragma once

#include "platform/DeviceContext.h"
#include "report/RowCells.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

// The page frame shared by the five drawing routines: millimetres to device
// pixels, page tops, fonts, title, header block, grid, date cell, footer.

namespace view {

// Page kind of a drawing routine: every page, one below the other; 1 .. 6
// are printed pages.
constexpr int PAGE_SCREEN = 14;

// The pages a page kind asks for: on the screen every page, one below the
// other; printed, page `pageKind` alone. Calls draw(page index, screen index).
template <class DrawPage> void DrawPagesOfKind(int pageKind, std::size_t pageCount, DrawPage draw) {
    if (pageKind == PAGE_SCREEN) {
        for (std::size_t page = 0; page < pageCount; ++page)
            draw(page, static_cast<int>(page));
    } else if (pageKind >= 1 && pageKind <= static_cast<int>(pageCount)) {
        draw(static_cast<std::size_t>(pageKind - 1), 0);
    }
}

enum class Orientation { Landscape, Portrait };

// Pixels per millimetre of a device.
struct Scale {
    double x = 0.0;
    double y = 0.0;
};

// HORZRES / HORZSIZE and VERTRES / VERTSIZE. A device that reports no
// physical size (0, negative, unknown) gets its pixels per millimetre from
// LOGPIXELSY, and one without even that from 96 dpi: nothing divides by zero.
Scale DeviceScale(const platform::DeviceContext& dc);

inline constexpr const char* kTitleLine = "Отчет о потреблении тепловой энергии и теплоносителя";
inline constexpr const char* kSignatureResponsible =
    "Ответственный за учет тепловой энергии: __________________  /___________________/";
inline constexpr const char* kSignatureAccepted =
    "Отчет принят   ________________ 200  г.  __________________  /___________________/";
inline constexpr const char* kProgramLine = "\tПрограмма ЗАО \"КВЕРН\"";

// Selects a point font of the header's print face for as long as it lives,
// then selects the previous font back and deletes it.
class ScopedFont {
public:
    ScopedFont(platform::DeviceContext& dc, int tenthsOfPoint);
    ~ScopedFont();
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    platform::DeviceContext& dc_;
    platform::FontHandle font_;
    platform::FontHandle previous_;
};

constexpr int kTitleFontTenths = 140;
constexpr int kBodyFontTenths = 80;

// What a family puts into the header block beyond the frame's rows.
struct HeaderOptions {
    // Right side of row 3: label at 105 mm and value at 145 mm.
    std::string row3Label{};
    std::string row3Value{};
    // Row 3 is drawn always, or only when the contract is filled in.
    bool row3OnlyWithContract = false;
    // The cold-water line's pressure part with this unit text; none, no part.
    std::optional<std::string> pressureUnit{};
};

// One page on one device: every millimetre term is converted on its own and
// truncated toward zero.
class PageFrame {
public:
    explicit PageFrame(platform::DeviceContext& dc);

    platform::DeviceContext& dc;
    Scale scale;

    int X(double mm) const { return static_cast<int>(scale.x * mm); }
    int Y(double mm) const { return static_cast<int>(scale.y * mm); }
    // Vertical terms of table rows, of what lies below a table and of the
    // footer lines go with the horizontal scale.
    int RowY(double mm) const { return static_cast<int>(scale.x * mm); }

    // Top of the page with screen index i (pages actually drawn, from 0).
    int PageTop(int screenIndex, Orientation orientation) const;

    void Text(int x, int y, const std::string& text) { dc.TextOut(x, y, text); }
    // Whether a paint can show the 4-mm table rows whose texts start from
    // `firstTextY` to `lastTextY`: a part-view paint leaves the others out.
    bool ShowsRows(int firstTextY, int lastTextY) const {
        return !dc.MissesRows(firstTextY, lastTextY + RowY(4));
    }
    bool ShowsRow(int textY) const { return ShowsRows(textY, textY); }
    void HLine(int x1, int x2, int y) { dc.Line(x1, y, x2, y); }
    void VLine(int x, int y1, int y2) { dc.Line(x, y1, x, y2); }
    int TextWidth(const std::string& text) { return dc.GetTextExtent(text).cx; }
    int TextHeight(const std::string& text) { return dc.GetTextExtent(text).cy; }

    // TabbedTextOut with g_TabStops (18 positions, origin 0) after setting
    // its first entries to `stops`; returns the drawn height.
    int Tabbed(int x, int y, const std::string& text, std::initializer_list<int> stops);

    // The title lines by the form name, from y; returns the y reached.
    int DrawTitle(int y);
    // The header block by the form name, from y; returns the table top.
    int DrawHeaderBlock(int y, const HeaderOptions& options);
    // The program line and the web line, `programMm` below the device top
    // and 5 mm lower.
    void DrawFooter(double programMm, Orientation orientation);
    // Footer of the page with screen index i (0 for a printed page).
    void DrawPageFooter(int screenIndex, Orientation orientation);

    // A horizontal rule across a column list, from its first to its last x.
    void RuleAcross(std::span<const std::uint16_t> columns, int y);
    // Column j's rule of a column list plus an offset, each term converted
    // on its own.
    int ColumnX(std::span<const std::uint16_t> columns, std::size_t j, double offsetMm) const;

private:
    // Advances y by 1.2 times the height of `text`.
    int NextLine(int y, const std::string& text);
    int DrawHeaderRow(int y, const std::string& leftLabel, const std::string& leftValue,
                      const std::string& rightLabel, const std::string& rightValue);
};

// Program line y of a page in mm: 193 (landscape) or 270 (portrait) below
// the top of the page with screen index i.
double FooterProgramMm(int screenIndex, Orientation orientation);

// The drawing reads the report rows' cells as the builders wrote them.
using report::WithoutTabs;

// The date cell of a data row: "15.01.2009 07:00" → "15.01.09 07" with hourly
// rows, "15.01.09" without; a cell without a blank, or whose date part holds
// no ".", gives an empty text.
std::string ShortDate(const std::string& cell, bool hourlyRows);

// Value j of a column list, or 0 past its end.
int ColumnMm(std::span<const std::uint16_t> columns, std::size_t j);

} // namespace view
