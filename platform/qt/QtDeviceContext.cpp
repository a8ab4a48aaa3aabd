#include "platform/qt/QtDeviceContext.h"

#include "platform/qt/PrintTarget.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPen>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fonts are sized in points at the widget's logical resolution, so the
// millimetres come from it too, never from the monitor's physical size.
DeviceCaps ScreenCaps(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    const QSize pixels = screen ? screen->geometry().size() : QSize();
    return LogicalScreenCaps(pixels.width(), pixels.height(), widget->logicalDpiX(),
                             widget->logicalDpiY());
}

// The family the system's font matching draws a face in that no installed
// font has (Arial drawn in a metric stand-in, say), as Qt itself finds it.
// Qt would search it again for every script a text holds; named at once, the
// font gives the same glyphs without those searches.
QString InstalledFamily(const QString& face) {
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(face); found != known.cend())
        return *found;
    QString family = face;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = face.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* matched = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
            const QString installed = QString::fromUtf8(reinterpret_cast<const char*>(matched));
            if (installed.compare(face, Qt::CaseInsensitive) != 0 &&
                QFontDatabase::families().contains(installed))
                family = installed;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    known.insert(face, family);
    return family;
}

// More than a report has: a cache that grows past it starts over. Shaped
// runs weigh more than an extent; tens of screens' worth of them are kept.
constexpr std::size_t kMostCachedExtents = 100000;
constexpr std::size_t kMostCachedRuns = 20000;

// A text the glyph runs of one line draw as drawText draws it: nothing that
// lays out as a tab or a control.
bool ShapesAsOneRun(const std::string& text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

} // namespace

TextCache::FontTexts& TextCache::Of(const std::string& resolutionAndFont) {
    FontTexts& texts = fonts_[resolutionAndFont];
    if (texts.extents.size() >= kMostCachedExtents)
        texts.extents.clear();
    if (texts.runs.size() >= kMostCachedRuns)
        texts.runs.clear();
    return texts;
}

QtDeviceContext::QtDeviceContext(QWidget* widget, QPainter* painter, TextCache* texts)
    : device_(widget), painter_(painter), caps_(ScreenCaps(widget)), startFont_(widget->font()),
      texts_(texts) {
    ApplyFont();
    ApplyPen();
}

QtDeviceContext::QtDeviceContext(PrintTarget& printer)
    : device_(&printer.Pages()), painter_(nullptr),
      printer_(&printer), caps_{.horzRes = device_->width(),
                                .horzSize = device_->widthMM(),
                                .vertRes = device_->height(),
                                .vertSize = device_->heightMM(),
                                .logPixelsY = device_->logicalDpiY()} {
    ApplyFont();
}

QtDeviceContext::~QtDeviceContext() {
    if (ownPainter_ && ownPainter_->isActive())
        ownPainter_->end();
}

int QtDeviceContext::GetDeviceCaps(DeviceCap cap) const {
    return caps_.Get(cap);
}

FontHandle QtDeviceContext::CreatePointFont(int tenthsOfPoint, const std::string& face) {
    QFont font(InstalledFamily(Q(face)));
    font.setPointSizeF(tenthsOfPoint / 10.0);
    return fonts_.Add(font);
}

FontHandle QtDeviceContext::SelectFont(FontHandle font) {
    const FontHandle previous = fonts_.Select(font);
    ApplyFont();
    return previous;
}

void QtDeviceContext::DeleteFont(FontHandle font) {
    if (font != fonts_.SelectedHandle()) {
        fonts_.Erase(font);
        measures_.erase(font);
    }
}

const QFont& QtDeviceContext::SelectedFont() const {
    const QFont* font = fonts_.Selected();
    return font ? *font : startFont_;
}

void QtDeviceContext::ApplyFont() {
    const QFont& font = SelectedFont();
    auto found = measures_.find(fonts_.SelectedHandle());
    if (found == measures_.end()) {
        const QFontMetrics metrics(font, device_);
        TextCache::FontTexts* texts =
            texts_ ? &texts_->Of(std::to_string(device_->logicalDpiX()) + ' ' +
                                 std::to_string(device_->logicalDpiY()) + ' ' +
                                 font.key().toStdString())
                   : nullptr;
        found = measures_
                    .emplace(fonts_.SelectedHandle(),
                             FontMeasures{metrics, metrics.height(), metrics.ascent(), texts})
                    .first;
    }
    selected_ = &found->second;
    if (painter_)
        painter_->setFont(font);
}

// Black, whatever pen the widget's palette gave the painter.
void QtDeviceContext::ApplyPen() {
    if (painter_)
        painter_->setPen(QPen(Qt::black, 0));
}

bool QtDeviceContext::MissesClip(const QRect& box) const {
    // A glyph may reach a line height beyond its box.
    const int margin = selected_->height;
    return !clip_.isNull() && !box.adjusted(-margin, -margin, margin, margin).intersects(clip_);
}

bool QtDeviceContext::MissesRows(int top, int bottom) const {
    // Only a painter shows anything; measuring keeps every row.
    return painter_ && MissesClip(QRect(clip_.left(), top, std::max(1, clip_.width()),
                                        std::max(1, bottom - top + 1)));
}

Size QtDeviceContext::GetTextExtent(const std::string& text) {
    TextCache::Sizes* const known = selected_->texts ? &selected_->texts->extents : nullptr;
    if (known)
        if (const auto found = known->find(text); found != known->end())
            return found->second;
    const Size size{.cx = selected_->metrics.horizontalAdvance(Q(text)), .cy = selected_->height};
    if (known)
        known->emplace(text, size);
    return size;
}

int QtDeviceContext::GetAverageCharWidth() {
    return selected_->metrics.averageCharWidth();
}

void QtDeviceContext::TextOut(int x, int y, const std::string& text) {
    if (!painter_ || text.empty())
        return;
    // The width is not measured for the test: a text reaches to the right edge at most.
    if (MissesClip(QRect(x, y, clip_.isNull() ? 1 : std::max(1, clip_.right() - x + 1),
                         selected_->height)))
        return;
    // Placed by its top-left corner, as the drawing routines expect.
    const QPoint baseline(x, y + selected_->ascent);
    if (const QList<QGlyphRun>* runs = ShapedRuns(text)) {
        for (const QGlyphRun& run : *runs)
            painter_->drawGlyphRun(baseline, run);
        return;
    }
    painter_->drawText(baseline, Q(text));
}

// The glyph runs of a text in the selected font, shaped at its first draw.
// A printer is given the text itself, so that its document keeps the text.
const QList<QGlyphRun>* QtDeviceContext::ShapedRuns(const std::string& text) {
    if (printer_ || !selected_->texts || !ShapesAsOneRun(text))
        return nullptr;
    TextCache::Runs& runs = selected_->texts->runs;
    if (const auto found = runs.find(text); found != runs.end())
        return &found->second;
    QTextLayout layout(Q(text), SelectedFont(), device_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // On the baseline at 0, where drawText puts the text.
    line.setPosition(QPointF(0, -line.ascent()));
    return &runs.emplace(text, layout.glyphRuns()).first->second;
}

void QtDeviceContext::Line(int x1, int y1, int x2, int y2) {
    if (!painter_ || MissesClip(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                      QPoint(std::max(x1, x2), std::max(y1, y2)))))
        return;
    if (FillsLikeAPen(x1, y1, x2, y2)) {
        // The pixels the pen would set, both ends included, without the stroker.
        painter_->fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                 QPoint(std::max(x1, x2), std::max(y1, y2))),
                           Qt::black);
        return;
    }
    painter_->drawLine(x1, y1, x2, y2);
}

// On a pixel grid that is not scaled, an axis-parallel cosmetic line is a
// one-pixel strip; a printer keeps its hairlines.
bool QtDeviceContext::FillsLikeAPen(int x1, int y1, int x2, int y2) const {
    return !printer_ && (x1 == x2 || y1 == y2) &&
           painter_->deviceTransform().type() <= QTransform::TxTranslate &&
           !painter_->testRenderHint(QPainter::Antialiasing);
}

bool QtDeviceContext::StartDoc(const std::string& documentName) {
    if (!printer_)
        return true;
    printer_->SetDocumentName(Q(documentName));
    ownPainter_ = std::make_unique<QPainter>();
    if (!ownPainter_->begin(&printer_->Pages()))
        return false;
    painter_ = ownPainter_.get();
    pagesStarted_ = 0;
    ApplyFont();
    ApplyPen();
    return true;
}

bool QtDeviceContext::StartPage() {
    if (!printer_)
        return true;
    if (!painter_ || !painter_->isActive())
        return false;
    // The painter opens on the first page already.
    return pagesStarted_++ == 0 || printer_->Pages().newPage();
}

bool QtDeviceContext::EndPage() {
    return !printer_ || (painter_ && painter_->isActive());
}

bool QtDeviceContext::EndDoc() {
    if (!printer_)
        return true;
    const bool ended = painter_ && painter_->end();
    painter_ = nullptr;
    return ended && !printer_->Failed();
}

} // namespace platform
