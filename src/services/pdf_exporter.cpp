#include "services/pdf_exporter.h"

#include "core/labels.h"
#include "platform/share_sheet.h"
#include "widgets/linkified_text.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

QString errorText(const std::exception &e)
{
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("the PDF export failed") : text;
}

// Page geometry in PDF points: A4 portrait and the margins.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMarginLeft = 48;
constexpr double kMarginTop = 44;
constexpr double kMarginRight = 48;
constexpr double kMarginBottom = 40;
constexpr double kContentWidth = kPageWidth - kMarginLeft - kMarginRight;

constexpr double kHeaderSize = 11;
constexpr double kHeaderGap = 12;
constexpr double kFooterSize = 10;
constexpr double kFooterRule = 1;
constexpr double kFooterGap = 8;
constexpr double kPageNumberSpaceExtra = 2.5;

const QString kAppName = QStringLiteral("تازورا");
const QString kFooterText = QStringLiteral("تطبيق تازورا");

// Owners for the C libraries' objects, so that every way out of a build
// releases them in the right order.
struct GObjectUnref
{
    void operator()(gpointer p) const { g_object_unref(p); }
};
template<typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

struct CairoDestroy
{
    void operator()(cairo_t *cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};
struct FcConfigDestroyer
{
    void operator()(FcConfig *c) const { FcConfigDestroy(c); }
};
struct FontDescriptionFree
{
    void operator()(PangoFontDescription *d) const { pango_font_description_free(d); }
};
struct LayoutIterFree
{
    void operator()(PangoLayoutIter *i) const { pango_layout_iter_free(i); }
};

QString cairoError(cairo_status_t status)
{
    return QString::fromUtf8(cairo_status_to_string(status));
}

void setSource(cairo_t *cr, QRgb color)
{
    cairo_set_source_rgb(cr, qRed(color) / 255.0, qGreen(color) / 255.0, qBlue(color) / 255.0);
}

// Both faces, copied out of the assets into a folder of this export alone and
// known to a fontconfig configuration that holds nothing else: the document
// can only be set in Amiri, whatever the system has installed.
class ExportFonts
{
public:
    ExportFonts(const QString &regularAsset, const QString &boldAsset)
    {
        if (!_dir.isValid())
            throw PdfExportError(
                QStringLiteral("cannot make a folder for the fonts: %1").arg(_dir.errorString()));
        _config.reset(FcConfigCreate());
        if (!_config)
            throw PdfExportError(QStringLiteral("cannot set up fontconfig"));
        regular.family = _add(regularAsset, QStringLiteral("regular.ttf"));
        bold.family = _add(boldAsset, QStringLiteral("bold.ttf"));
    }

    [[nodiscard]] FcConfig *config() const { return _config.get(); }

    PdfFont regular;
    PdfFont bold;

private:
    QString _add(const QString &asset, const QString &name)
    {
        QFile in(asset);
        if (!in.open(QIODevice::ReadOnly))
            throw PdfExportError(
                QStringLiteral("cannot read font %1: %2").arg(asset, in.errorString()));
        const QByteArray bytes = in.readAll();
        if (bytes.isEmpty())
            throw PdfExportError(QStringLiteral("font %1 is empty").arg(asset));

        const QString path = _dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
            throw PdfExportError(
                QStringLiteral("cannot copy font %1: %2").arg(asset, out.errorString()));
        out.close();

        const QByteArray file = QFile::encodeName(path);
        const auto *fcFile = reinterpret_cast<const FcChar8 *>(file.constData());
        FcConfigAppFontAddFile(_config.get(), fcFile);
        // The family the file declares, which is how Pango will ask for it.
        if (FcFontSet *set = FcConfigGetFonts(_config.get(), FcSetApplication)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8 *f = nullptr;
                FcChar8 *family = nullptr;
                FcChar8 *format = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &f) != FcResultMatch
                    || FcStrCmp(f, fcFile) != 0)
                    continue;
                if (FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch
                    && FcStrCmp(format, reinterpret_cast<const FcChar8 *>("TrueType")) != 0)
                    break;
                if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                    return QString::fromUtf8(reinterpret_cast<const char *>(family));
            }
        }
        throw PdfExportError(QStringLiteral("font %1 is not a TrueType font").arg(asset));
    }

    QTemporaryDir _dir { QDir::tempPath() + QStringLiteral("/tazora-pdf-XXXXXX") };
    std::unique_ptr<FcConfig, FcConfigDestroyer> _config;
};

// A text element shaped and broken into lines for the content width.
struct Shaped
{
    struct Line
    {
        double top; // logical top, from the layout's top
        double bottom;
        double baseline;
        double x; // left end of the line, alignment included
    };

    GPtr<PangoLayout> layout;
    std::vector<Line> lines;
    QRgb color = 0;

    [[nodiscard]] double height() const
    {
        return lines.empty() ? 0 : lines.back().bottom - lines.front().top;
    }
};

// One thing on one page, at y (its top).
struct Placed
{
    enum class Kind { Lines, Row, Rule };
    Kind kind = Kind::Lines;
    double y = 0;
    const Shaped *shaped = nullptr; // Lines, Row (start)
    int first = 0; // Lines: [first, last)
    int last = 0;
    const Shaped *end = nullptr; // Row
    double height = 0; // Row, Rule
    double thickness = 0; // Rule
    QRgb color = 0; // Rule
};

class Typesetter
{
public:
    Typesetter(FcConfig *config, const ExportFonts &fonts, cairo_t *cr)
        : _fonts(fonts)
    {
        PangoFontMap *map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!map)
            throw PdfExportError(QStringLiteral("Pango has no FreeType font map"));
        _map.reset(map);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        _rtl.reset(_context(cr, PANGO_DIRECTION_RTL));
        _ltr.reset(_context(cr, PANGO_DIRECTION_LTR));
    }

    // alignment is absolute: right is the start of a right-to-left line.
    // spaceExtra widens every space by that many points.
    std::unique_ptr<Shaped> shape(const PdfText &t, PangoAlignment alignment,
        PangoDirection direction = PANGO_DIRECTION_RTL, double spaceExtra = 0)
    {
        auto s = std::make_unique<Shaped>();
        s->color = t.color;
        PangoLayout *layout
            = pango_layout_new(direction == PANGO_DIRECTION_RTL ? _rtl.get() : _ltr.get());
        s->layout.reset(layout);
        pango_layout_set_auto_dir(layout, FALSE);
        pango_layout_set_width(layout, pango_units_from_double(kContentWidth));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, alignment);
        pango_layout_set_justify(layout, t.justify);
        pango_layout_set_spacing(layout, pango_units_from_double(t.lineSpacing));

        const bool bold = !t.font.family.isEmpty() && t.font.family == _fonts.bold.family;
        const QString family = t.font.family.isEmpty() ? _fonts.regular.family : t.font.family;
        std::unique_ptr<PangoFontDescription, FontDescriptionFree> desc(
            pango_font_description_new());
        pango_font_description_set_family(desc.get(), family.toUtf8().constData());
        pango_font_description_set_weight(
            desc.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(desc.get(), pango_units_from_double(t.size));
        pango_layout_set_font_description(layout, desc.get());

        const QByteArray utf8 = t.text.toUtf8();
        pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
        if (spaceExtra > 0) {
            PangoAttrList *attrs = pango_attr_list_new();
            for (int i = 0; i < int(utf8.size()); ++i) {
                if (utf8[i] != ' ')
                    continue;
                PangoAttribute *a = pango_attr_letter_spacing_new(pango_units_from_double(spaceExtra));
                a->start_index = guint(i);
                a->end_index = guint(i + 1);
                pango_attr_list_insert(attrs, a);
            }
            pango_layout_set_attributes(layout, attrs);
            pango_attr_list_unref(attrs);
        }

        std::unique_ptr<PangoLayoutIter, LayoutIterFree> iter(pango_layout_get_iter(layout));
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
            s->lines.push_back({ pango_units_to_double(logical.y),
                pango_units_to_double(logical.y + logical.height),
                pango_units_to_double(pango_layout_iter_get_baseline(iter.get())),
                pango_units_to_double(logical.x) });
        } while (pango_layout_iter_next_line(iter.get()));
        return s;
    }

private:
    PangoContext *_context(cairo_t *cr, PangoDirection direction)
    {
        PangoContext *context = pango_font_map_create_context(_map.get());
        pango_cairo_update_context(cr, context);
        // Outlines as designed: no hinting and no rounding, which would only
        // shift glyphs on a page that is never rasterised at one size.
        cairo_font_options_t *options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_context_set_base_dir(context, direction);
        pango_context_set_language(context, pango_language_from_string("ar"));
        return context;
    }

    const ExportFonts &_fonts;
    GPtr<PangoFontMap> _map;
    GPtr<PangoContext> _rtl;
    GPtr<PangoContext> _ltr;
};

// Lays the elements out over as many pages as they need, keeping what it
// shaped alive until the pages are drawn.
class PageFlow
{
public:
    PageFlow(Typesetter &typesetter, double headerHeight, double footerHeight)
        : _typesetter(typesetter)
        , _headerHeight(headerHeight)
        , _bottom(kPageHeight - kMarginBottom - footerHeight)
    {
        _newPage();
    }

    void add(const QList<PdfElement> &elements)
    {
        // Shaped up front: a row looks ahead at the first line of its text.
        std::vector<const Shaped *> shaped(size_t(elements.size()), nullptr);
        std::vector<const Shaped *> ends(size_t(elements.size()), nullptr);
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const PdfElement &e = elements[i];
            if (e.kind == PdfElement::Kind::Paragraph || e.kind == PdfElement::Kind::Row)
                shaped[size_t(i)] = _keep(_typesetter.shape(e.text, PANGO_ALIGN_RIGHT));
            if (e.kind == PdfElement::Kind::Row && e.end)
                ends[size_t(i)] = _keep(_typesetter.shape(*e.end, PANGO_ALIGN_LEFT));
        }

        for (qsizetype i = 0; i < elements.size(); ++i) {
            const PdfElement &e = elements[i];
            switch (e.kind) {
            case PdfElement::Kind::Space:
                if (_y + e.height > _bottom)
                    _newPage(); // the space is the page break
                else
                    _y += e.height;
                break;
            case PdfElement::Kind::Rule:
                // Drawn if its line still fits; at a page break it is not needed.
                if (_y + (e.height + e.thickness) / 2 <= _bottom)
                    _pages.back().push_back({ Placed::Kind::Rule, _y, nullptr, 0, 0, nullptr,
                        e.height, e.thickness, e.color });
                if (_y + e.height > _bottom)
                    _newPage();
                else
                    _y += e.height;
                break;
            case PdfElement::Kind::Row: {
                // A number row never stays behind alone at the foot of a
                // page: it needs room for the space after it and the first
                // line of its text.
                const Shaped *start = shaped[size_t(i)];
                const Shaped *end = ends[size_t(i)];
                const double height = std::max(start->height(), end ? end->height() : 0.0);
                double needed = height;
                for (qsizetype j = i + 1; j < elements.size(); ++j) {
                    if (elements[j].kind == PdfElement::Kind::Space) {
                        needed += elements[j].height;
                        continue;
                    }
                    const Shaped *next = shaped[size_t(j)];
                    if (elements[j].kind == PdfElement::Kind::Paragraph && !next->lines.empty())
                        needed += next->lines.front().bottom - next->lines.front().top;
                    break;
                }
                if (_y + needed > _bottom && !_atPageTop())
                    _newPage();
                _pages.back().push_back({ Placed::Kind::Row, _y, start, 0, 0, end, height, 0, 0 });
                _y += height;
                break;
            }
            case PdfElement::Kind::Paragraph:
                _paragraph(e, shaped[size_t(i)]);
                break;
            }
        }
    }

    [[nodiscard]] const std::vector<std::vector<Placed>> &pages() const { return _pages; }

private:
    [[nodiscard]] double _pageTop() const
    {
        return _pages.size() == 1 ? kMarginTop : kMarginTop + _headerHeight;
    }
    [[nodiscard]] bool _atPageTop() const { return _y <= _pageTop(); }

    void _newPage()
    {
        _pages.emplace_back();
        _y = _pageTop();
    }

    const Shaped *_keep(std::unique_ptr<Shaped> s)
    {
        _shaped.push_back(std::move(s));
        return _shaped.back().get();
    }

    void _paragraph(const PdfElement &e, const Shaped *s)
    {
        if (e.spaceBefore > 0) {
            if (_y + e.spaceBefore > _bottom)
                _newPage();
            else
                _y += e.spaceBefore;
        }
        const int count = int(s->lines.size());
        int first = 0;
        while (first < count) {
            const double top = s->lines[size_t(first)].top;
            int last = first;
            while (last < count && _y + (s->lines[size_t(last)].bottom - top) <= _bottom)
                ++last;
            if (last == first) {
                if (!_atPageTop()) {
                    _newPage();
                    continue;
                }
                last = first + 1; // taller than a page: set it anyway
            }
            _pages.back().push_back(
                { Placed::Kind::Lines, _y, s, first, last, nullptr, 0, 0, 0 });
            _y += s->lines[size_t(last - 1)].bottom - top;
            first = last;
            if (first < count)
                _newPage();
        }
    }

    Typesetter &_typesetter;
    double _headerHeight;
    double _bottom;
    double _y = 0;
    std::vector<std::vector<Placed>> _pages;
    std::vector<std::unique_ptr<Shaped>> _shaped;
};

// True when every character of the UTF-8 text is a combining mark (or a
// joiner): the vowel marks and Quranic signs that sit on a letter.
bool onlyMarks(const char *utf8, int length)
{
    const QString text = QString::fromUtf8(utf8, length);
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const QChar::Category cat = c.category();
        if (cat != QChar::Mark_NonSpacing && cat != QChar::Mark_Enclosing && cat != QChar::Other_Format)
            return false;
    }
    return true;
}

// Draws one line with its left end at x, so that its text copies and
// searches as the words it shows.
//
// pango_cairo_show_layout_line would hand Cairo each right-to-left run in
// the order of its characters, and Cairo then writes every Arabic glyph as
// a step to the left: text extraction (poppler, and the viewers built on
// it) takes each letter for a word of its own, and every vowel mark, set a
// little above or below the line, starts a line of its own, so a copied
// verse comes out in scrambled pieces. Here glyphs go out left to right, as
// they stand on the page. Each letter carries the characters of its marks
// (mapped through ToUnicode or an ActualText span), and the marks
// themselves are drawn with an empty text, which extraction passes over:
// the text layer lies on the baseline and reads "بِسْمِ" with its marks.
void showLine(cairo_t *cr, PangoLayoutLine *line, double x, double baseline)
{
    struct Cluster
    {
        int start;
        int end;
        int firstGlyph;
        int lastGlyph; // one past
        int carrier = -1; // the glyph that carries the text
        bool mark = false;
        QByteArray text;
    };
    const char *text = pango_layout_get_text(line->layout);
    std::vector<int> starts;
    std::vector<Cluster> clusters;
    std::vector<int> logical;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> textClusters;
    QByteArray utf8;

    for (GSList *l = line->runs; l; l = l->next) {
        const auto *run = static_cast<const PangoGlyphItem *>(l->data);
        const PangoItem *item = run->item;
        const PangoGlyphString *gs = run->glyphs;
        const char *itemText = text + item->offset;

        // The run's clusters as they stand, left to right.
        starts.assign(gs->log_clusters, gs->log_clusters + gs->num_glyphs);
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        clusters.clear();
        for (int i = 0; i < gs->num_glyphs;) {
            Cluster c { gs->log_clusters[i], 0, i, i };
            int widest = 0;
            for (; i < gs->num_glyphs && gs->log_clusters[i] == c.start; ++i) {
                const PangoGlyphInfo &g = gs->glyphs[i];
                const bool drawn
                    = g.glyph != PANGO_GLYPH_EMPTY && !(g.glyph & PANGO_GLYPH_UNKNOWN_FLAG);
                if (drawn && (c.carrier < 0 || g.geometry.width > widest)) {
                    c.carrier = i;
                    widest = g.geometry.width;
                }
            }
            c.lastGlyph = i;
            const auto next = std::upper_bound(starts.begin(), starts.end(), c.start);
            c.end = next == starts.end() ? item->length : *next;
            c.text = QByteArray(itemText + c.start, c.end - c.start);
            c.mark = onlyMarks(c.text.constData(), int(c.text.size()));
            clusters.push_back(std::move(c));
        }

        // In reading order, marks hand their characters to the letter before.
        logical.resize(clusters.size());
        for (size_t i = 0; i < clusters.size(); ++i)
            logical[i] = int(i);
        std::sort(logical.begin(), logical.end(),
            [&](int a, int b) { return clusters[size_t(a)].start < clusters[size_t(b)].start; });
        int letter = -1;
        for (const int i : logical) {
            Cluster &c = clusters[size_t(i)];
            if (c.mark && letter >= 0) {
                clusters[size_t(letter)].text += c.text;
                c.text.clear();
                c.carrier = -1;
            } else if (c.carrier >= 0) {
                letter = i;
            }
        }

        glyphs.clear();
        textClusters.clear();
        utf8.clear();
        for (const Cluster &c : clusters) {
            for (int i = c.firstGlyph; i < c.lastGlyph; ++i) {
                const PangoGlyphInfo &g = gs->glyphs[i];
                const cairo_glyph_t glyph { g.glyph,
                    x + pango_units_to_double(g.geometry.x_offset),
                    baseline + pango_units_to_double(g.geometry.y_offset) };
                x += pango_units_to_double(g.geometry.width);
                if (g.glyph == PANGO_GLYPH_EMPTY || (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                    continue;
                if (i == c.carrier) {
                    glyphs.push_back(glyph);
                    textClusters.push_back({ int(c.text.size()), 1 });
                    utf8 += c.text;
                } else {
                    // Drawn, but with no text of its own (an empty
                    // ActualText): its characters went with the letter.
                    glyphs.push_back(glyph);
                    textClusters.push_back({ 0, 1 });
                }
            }
            // Characters with no glyph of their own to carry them.
            if (c.carrier < 0 && !c.text.isEmpty()) {
                textClusters.push_back({ int(c.text.size()), 0 });
                utf8 += c.text;
            }
        }

        cairo_scaled_font_t *font = item->analysis.font
            ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item->analysis.font))
            : nullptr;
        if (!font)
            continue;
        cairo_set_scaled_font(cr, font);
        if (!glyphs.empty())
            cairo_show_text_glyphs(cr, utf8.constData(), int(utf8.size()), glyphs.data(),
                int(glyphs.size()), textClusters.data(), int(textClusters.size()),
                cairo_text_cluster_flags_t(0));
    }
}

void drawLines(cairo_t *cr, const Shaped &s, int first, int last, double y)
{
    setSource(cr, s.color);
    const double top = s.lines[size_t(first)].top;
    for (int i = first; i < last; ++i) {
        const Shaped::Line &line = s.lines[size_t(i)];
        showLine(cr, pango_layout_get_line_readonly(s.layout.get(), i), kMarginLeft + line.x,
            y + line.baseline - top);
    }
}

void drawAll(cairo_t *cr, const Shaped &s, double y)
{
    drawLines(cr, s, 0, int(s.lines.size()), y);
}

void drawRule(cairo_t *cr, double y, double thickness, QRgb color)
{
    setSource(cr, color);
    cairo_rectangle(cr, kMarginLeft, y, kContentWidth, thickness);
    cairo_fill(cr);
}

cairo_status_t appendTo(void *closure, const unsigned char *data, unsigned int length)
{
    try {
        static_cast<QByteArray *>(closure)->append(reinterpret_cast<const char *>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc &) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

// Pango and fontconfig keep caches shared by the whole process; one build at
// a time keeps them out of each other's way.
QMutex g_buildLock;

} // namespace

QByteArray PdfExporter::build(const AzkarSection &section)
{
    return _build(section, kRegularFont, kBoldFont);
}

QByteArray PdfExporter::_build(
    const AzkarSection &section, const QString &regularFont, const QString &boldFont)
{
    const QMutexLocker lock(&g_buildLock);
    const ExportFonts fonts(regularFont, boldFont); // read afresh, every export
    const QString title = section.title().trimmed();

    QByteArray bytes;
    std::unique_ptr<cairo_surface_t, CairoDestroy> surface(
        cairo_pdf_surface_create_for_stream(&appendTo, &bytes, kPageWidth, kPageHeight));
    if (const cairo_status_t status = cairo_surface_status(surface.get()))
        throw PdfExportError(QStringLiteral("cannot start the PDF: %1").arg(cairoError(status)));
    cairo_pdf_surface_set_metadata(
        surface.get(), CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(
        surface.get(), CAIRO_PDF_METADATA_CREATOR, kAppName.toUtf8().constData());
    std::unique_ptr<cairo_t, CairoDestroy> crOwner(cairo_create(surface.get()));
    cairo_t *cr = crOwner.get();

    {
        Typesetter typesetter(fonts.config(), fonts, cr);

        // Header (pages 2 on) and footer are shaped once; only the page
        // numbers differ from page to page.
        const auto header = typesetter.shape(
            { title, fonts.regular, kHeaderSize, kMuted, false, 0 }, PANGO_ALIGN_RIGHT);
        const auto footer = typesetter.shape(
            { kFooterText, fonts.regular, kFooterSize, kMuted, false, 0 }, PANGO_ALIGN_RIGHT);
        const double footerHeight = kFooterRule + kFooterGap + footer->height();

        PageFlow flow(typesetter, header->height() + kHeaderGap, footerHeight);
        flow.add(_titleBlock(title, section.azkarCount(), fonts.bold));
        int number = 0;
        for (const Zikr &zikr : section.azkar())
            flow.add(_zikrBlock(++number, zikr.text(), zikr.count(), zikr.info(), fonts.bold));

        const auto &pages = flow.pages();
        const int pageCount = int(pages.size());
        const double footerTop = kPageHeight - kMarginBottom - footerHeight;
        for (int p = 0; p < pageCount; ++p) {
            if (p > 0)
                drawAll(cr, *header, kMarginTop);
            for (const Placed &placed : pages[size_t(p)]) {
                switch (placed.kind) {
                case Placed::Kind::Lines:
                    drawLines(cr, *placed.shaped, placed.first, placed.last, placed.y);
                    break;
                case Placed::Kind::Row:
                    drawAll(cr, *placed.shaped,
                        placed.y + (placed.height - placed.shaped->height()) / 2);
                    if (placed.end)
                        drawAll(cr, *placed.end,
                            placed.y + (placed.height - placed.end->height()) / 2);
                    break;
                case Placed::Kind::Rule:
                    drawRule(cr, placed.y + (placed.height - placed.thickness) / 2,
                        placed.thickness, placed.color);
                    break;
                }
            }
            drawRule(cr, footerTop, kFooterRule, kRule);
            const double textTop = footerTop + kFooterRule + kFooterGap;
            drawAll(cr, *footer, textTop);
            // Digits read left to right, "2 / 5", at the left end of the row.
            // The spaces are a little wider than the font's: with gaps that
            // narrow, poppler reads the three pieces as one word ("2/5").
            const auto numbers = typesetter.shape(
                { QStringLiteral("%1 / %2").arg(p + 1).arg(pageCount), fonts.regular,
                    kFooterSize, kMuted, false, 0 },
                PANGO_ALIGN_LEFT, PANGO_DIRECTION_LTR, kPageNumberSpaceExtra);
            drawAll(cr, *numbers, textTop + (footer->height() - numbers->height()) / 2);

            if (const cairo_status_t status = cairo_status(cr))
                throw PdfExportError(
                    QStringLiteral("cannot draw page %1: %2").arg(p + 1).arg(cairoError(status)));
            cairo_show_page(cr);
        }
    }

    crOwner.reset();
    // Fonts are subset and the file is written out here, while the font
    // files still exist.
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get()))
        throw PdfExportError(QStringLiteral("cannot write the PDF: %1").arg(cairoError(status)));
    if (!bytes.startsWith("%PDF-"))
        throw PdfExportError(QStringLiteral("the PDF came out empty"));
    return bytes;
}

QList<PdfElement> PdfExporter::_titleBlock(
    const QString &title, int azkarCount, const PdfFont &bold)
{
    QList<PdfElement> out;
    PdfElement t;
    t.kind = PdfElement::Kind::Paragraph;
    t.text = { title, bold, 26, kAccent, false, 0 };
    out.append(t);
    out.append({ PdfElement::Kind::Space, {}, {}, 0, 4 });
    PdfElement c;
    c.kind = PdfElement::Kind::Paragraph;
    c.text = { Labels::azkarCount(azkarCount), {}, 12, kMuted, false, 0 };
    out.append(c);
    out.append({ PdfElement::Kind::Space, {}, {}, 0, 18 });
    return out;
}

QList<PdfElement> PdfExporter::_zikrBlock(
    int number, const QString &text, int count, const QString &info, const PdfFont &bold)
{
    QList<PdfElement> out;

    PdfElement row;
    row.kind = PdfElement::Kind::Row;
    row.text = { QString::number(number) + u'.', bold, 12, kAccent, false, 0 };
    if (count > 1)
        row.end = PdfText { QStringLiteral("التكرار: ") + Labels::times(count), bold, 11,
            kAccent, false, 0 };
    out.append(row);

    out.append({ PdfElement::Kind::Space, {}, {}, 0, 4 });

    PdfElement body;
    body.kind = PdfElement::Kind::Paragraph;
    body.text = { text.trimmed(), {}, 16, kInk, true, 6 };
    out.append(body);

    const QString note = _reducedInfo(info);
    // A label of blanks alone would only print an empty paragraph.
    if (!note.trimmed().isEmpty()) {
        PdfElement n;
        n.kind = PdfElement::Kind::Paragraph;
        n.text = { note, {}, 11, kMuted, true, 3 };
        n.spaceBefore = 6;
        out.append(n);
    }

    PdfElement rule;
    rule.kind = PdfElement::Kind::Rule;
    rule.height = 24;
    rule.thickness = 1;
    rule.color = kRule;
    out.append(rule);
    return out;
}

QString PdfExporter::_reducedInfo(const QString &info)
{
    QString out = info.trimmed();
    const QRegularExpression &pattern = LinkifiedText::labelledPattern();
    QString reduced;
    qsizetype from = 0;
    for (auto it = pattern.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        reduced += QStringView(out).mid(from, m.capturedStart() - from);
        reduced += m.capturedView(1);
        from = m.capturedEnd();
    }
    reduced += QStringView(out).mid(from);
    return reduced;
}

QString PdfExporter::shareText(const QString &title)
{
    return title + QStringLiteral(" — من تطبيق ") + kAppName;
}

QString PdfExporter::fileNameFor(const QString &title)
{
    static const QString kUnsafe = QStringLiteral("\\/:*?\"<>|");
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        const char16_t u = c.unicode();
        const bool control = c.category() == QChar::Other_Control;
        // Embeddings, overrides and isolates can make a name display as
        // something else ("…fdp.exe").
        const bool bidiOverride = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (control && c.isSpace())
            name += u' '; // a line break or tab in a title reads as a space
        else
            name += (kUnsafe.contains(c) || control || bidiOverride) ? QChar(u'_') : c;
    }

    // No hidden file and nothing that reads as "." or "..".
    auto trimmable = [](QChar c) { return c.isSpace() || c == u'.'; };
    qsizetype start = 0;
    while (start < name.size() && trimmable(name[start]))
        ++start;
    name = name.mid(start);
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);

    // Most file systems allow 255 bytes; Arabic letters take two in UTF-8.
    constexpr qsizetype kMaxBytes = 150;
    if (name.toUtf8().size() > kMaxBytes) {
        QString cut;
        qsizetype bytes = 0;
        for (qsizetype i = 0; i < name.size();) {
            const qsizetype len = (name[i].isHighSurrogate() && i + 1 < name.size()
                                      && name[i + 1].isLowSurrogate())
                ? 2
                : 1;
            const qsizetype b = QStringView(name).mid(i, len).toUtf8().size();
            if (bytes + b > kMaxBytes)
                break;
            cut += QStringView(name).mid(i, len);
            bytes += b;
            i += len;
        }
        name = cut;
        while (!name.isEmpty() && name.back().isSpace())
            name.chop(1);
    }

    if (name.isEmpty())
        name = QStringLiteral("أذكار");

    // Windows keeps these names for devices, whatever the extension.
    static const QRegularExpression kDevice(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    QString stem = name;
    while (!stem.isEmpty() && (stem.back().isSpace() || stem.back() == u'.'))
        stem.chop(1);
    if (kDevice.match(stem).hasMatch())
        name.prepend(u'_');

    return name + QStringLiteral(".pdf");
}

void PdfExporter::share(const AzkarSection &section, ShareSheet *sheet, Done onDone)
{
    QByteArray pdf;
    try {
        pdf = build(section);
    } catch (const std::exception &e) {
        if (onDone)
            onDone(errorText(e));
        return;
    }
    handOver(pdf, section.title(), sheet, std::move(onDone));
}

void PdfExporter::handOver(
    const QByteArray &pdf, const QString &title, ShareSheet *sheet, Done onDone)
{
    if (!sheet) {
        if (onDone)
            onDone(QStringLiteral("no share sheet"));
        return;
    }
    // onDone runs once, also if the sheet answered and then threw.
    auto answered = std::make_shared<bool>(false);
    try {
        // What the sheet answers (shared or dismissed) does not matter.
        sheet->shareFile(pdf, kMimeType, fileNameFor(title), shareText(title),
            [onDone, answered](ShareSheet::Result) {
                if (std::exchange(*answered, true))
                    return;
                if (onDone)
                    onDone(QString());
            });
    } catch (const std::exception &e) {
        if (!std::exchange(*answered, true) && onDone)
            onDone(errorText(e));
    }
}
