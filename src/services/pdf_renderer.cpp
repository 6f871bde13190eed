// The PDF module (tazora_pdf): one document drawn with Pango and Cairo. It
// is built apart from the app and loaded at the first export
// (PdfModule::renderFunction), so only what crosses over is in
// pdf_module.h.
#include "services/pdf_module.h"
#include "services/pdf_text_layer.h"
#include "services/pdf_typesetter.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <cairo-pdf.h>
#include <cairo.h>

#include <exception>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr double kHeaderSize = 11;
constexpr double kHeaderGap = 12;
constexpr double kFooterSize = 10;
constexpr double kFooterRule = 1;
constexpr double kFooterGap = 8;
constexpr double kPageNumberSpaceExtra = 2.5;

const QString kFooterText = QStringLiteral("تطبيق تازورا");

struct CairoDestroy
{
    void operator()(cairo_t *cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};

QString cairoError(cairo_status_t status)
{
    return QString::fromUtf8(cairo_status_to_string(status));
}

void setSource(cairo_t *cr, QRgb color)
{
    cairo_set_source_rgb(cr, qRed(color) / 255.0, qGreen(color) / 255.0, qBlue(color) / 255.0);
}

void drawLines(cairo_t *cr, const PdfShaped &s, int first, int last, double y)
{
    setSource(cr, s.color);
    const double top = s.lines[size_t(first)].top;
    for (int i = first; i < last; ++i) {
        const PdfTextBlock::Line &line = s.lines[size_t(i)];
        PdfTextLayer::showLine(cr, pango_layout_get_line_readonly(s.layout.get(), i),
            PdfPage::kMarginLeft + line.x, y + line.baseline - top);
    }
}

void drawAll(cairo_t *cr, const PdfShaped &s, double y)
{
    drawLines(cr, s, 0, int(s.lines.size()), y);
}

void drawRule(cairo_t *cr, double y, double thickness, QRgb color)
{
    setSource(cr, color);
    cairo_rectangle(cr, PdfPage::kMarginLeft, y, PdfPage::kContentWidth, thickness);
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

// Sets the texts of the elements, up front: a row looks ahead at the first
// line of its text. What is set is kept in `kept` for as long as the pages.
void shapeAll(PdfTypesetter &typesetter, const QList<PdfElement> &elements,
    std::vector<std::unique_ptr<PdfShaped>> &kept, std::vector<const PdfTextBlock *> &texts,
    std::vector<const PdfTextBlock *> &ends)
{
    texts.assign(size_t(elements.size()), nullptr);
    ends.assign(size_t(elements.size()), nullptr);
    const auto keep = [&kept](std::unique_ptr<PdfShaped> s) {
        kept.push_back(std::move(s));
        return kept.back().get();
    };
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const PdfElement &e = elements[i];
        if (e.kind == PdfElement::Kind::Paragraph || e.kind == PdfElement::Kind::Row)
            texts[size_t(i)] = keep(typesetter.shape(e.text, PANGO_ALIGN_RIGHT));
        if (e.kind == PdfElement::Kind::Row && e.end)
            ends[size_t(i)] = keep(typesetter.shape(*e.end, PANGO_ALIGN_LEFT));
    }
}

// The flow places the typesetter's own blocks, which carry the glyphs.
const PdfShaped &shaped(const PdfTextBlock *block)
{
    return static_cast<const PdfShaped &>(*block);
}

QByteArray render(const PdfRenderRequest &request)
{
    const QMutexLocker lock(&g_buildLock);
    // Read afresh, every export.
    const PdfExportFonts fonts(request.regularFont, request.boldFont);
    const QString &title = request.title;

    QByteArray bytes;
    std::unique_ptr<cairo_surface_t, CairoDestroy> surface(
        cairo_pdf_surface_create_for_stream(&appendTo, &bytes, PdfPage::kWidth, PdfPage::kHeight));
    if (const cairo_status_t status = cairo_surface_status(surface.get()))
        throw PdfExportError(QStringLiteral("cannot start the PDF: %1").arg(cairoError(status)));
    cairo_pdf_surface_set_metadata(
        surface.get(), CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(
        surface.get(), CAIRO_PDF_METADATA_CREATOR, PdfLook::kAppName.toUtf8().constData());
    std::unique_ptr<cairo_t, CairoDestroy> crOwner(cairo_create(surface.get()));
    cairo_t *cr = crOwner.get();

    {
        PdfTypesetter typesetter(fonts, cr);

        // Header (pages 2 on) and footer are shaped once; only the page
        // numbers differ from page to page.
        const auto header = typesetter.shape(
            { title, fonts.regular, kHeaderSize, PdfLook::kMuted, false, 0 }, PANGO_ALIGN_RIGHT);
        const auto footer = typesetter.shape(
            { kFooterText, fonts.regular, kFooterSize, PdfLook::kMuted, false, 0 },
            PANGO_ALIGN_RIGHT);
        const double footerHeight = kFooterRule + kFooterGap + footer->height();

        PdfPageFlow flow(header->height() + kHeaderGap, footerHeight);
        std::vector<std::unique_ptr<PdfShaped>> kept;
        std::vector<const PdfTextBlock *> texts;
        std::vector<const PdfTextBlock *> ends;
        for (const QList<PdfElement> &elements : request.blocks(fonts.bold)) {
            shapeAll(typesetter, elements, kept, texts, ends);
            flow.add(elements, texts, ends);
        }

        const auto &pages = flow.pages();
        const int pageCount = int(pages.size());
        const double footerTop = flow.bottom();
        for (int p = 0; p < pageCount; ++p) {
            if (p > 0)
                drawAll(cr, *header, PdfPage::kMarginTop);
            for (const PdfPlaced &placed : pages[size_t(p)]) {
                switch (placed.kind) {
                case PdfPlaced::Kind::Lines:
                    drawLines(cr, shaped(placed.text), placed.first, placed.last, placed.y);
                    break;
                case PdfPlaced::Kind::Row:
                    drawAll(cr, shaped(placed.text),
                        placed.y + (placed.height - placed.text->height()) / 2);
                    if (placed.end)
                        drawAll(cr, shaped(placed.end),
                            placed.y + (placed.height - placed.end->height()) / 2);
                    break;
                case PdfPlaced::Kind::Rule:
                    drawRule(cr, placed.y + (placed.height - placed.thickness) / 2,
                        placed.thickness, placed.color);
                    break;
                }
            }
            drawRule(cr, footerTop, kFooterRule, PdfLook::kRule);
            const double textTop = footerTop + kFooterRule + kFooterGap;
            drawAll(cr, *footer, textTop);
            // Digits read left to right, "2 / 5", at the left end of the row.
            // The spaces are a little wider than the font's: with gaps that
            // narrow, poppler reads the three pieces as one word ("2/5").
            const auto numbers
                = typesetter.shape({ QStringLiteral("%1 / %2").arg(p + 1).arg(pageCount),
                                       fonts.regular, kFooterSize, PdfLook::kMuted, false, 0 },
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

} // namespace

// No exception crosses into the app: every failure comes back as a text.
extern "C" Q_DECL_EXPORT void tazora_pdf_render_v1(
    const PdfRenderRequest &request, PdfRenderResult &result)
{
    const QString failed = QStringLiteral("the PDF export failed");
    try {
        result.pdf = render(request);
        result.error.clear();
    } catch (const std::exception &e) {
        result.pdf.clear();
        const QString text = QString::fromUtf8(e.what());
        result.error = text.isEmpty() ? failed : text;
    } catch (...) {
        result.pdf.clear();
        result.error = failed;
    }
}
static_assert(std::is_same_v<decltype(&tazora_pdf_render_v1), PdfRenderFunction>);
