#include "services/pdf_exporter.h"

#include "core/labels.h"
#include "core/linkified_text.h"
#include "platform/share_sheet.h"
#include "services/app_settings.h"
#include "services/pdf_text_layer.h"
#include "services/pdf_typesetter.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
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

constexpr double kHeaderSize = 11;
constexpr double kHeaderGap = 12;
constexpr double kFooterSize = 10;
constexpr double kFooterRule = 1;
constexpr double kFooterGap = 8;
constexpr double kPageNumberSpaceExtra = 2.5;

const QString kAppName = QStringLiteral("تازورا");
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

} // namespace

QByteArray PdfExporter::build(const AzkarSection &section, double textScale)
{
    return _build(section, kRegularFont, kBoldFont, textScale);
}

double PdfExporter::textScaleFor(double fontSize)
{
    if (!std::isfinite(fontSize) || fontSize < AppSettings::kMinFontSize
        || fontSize > AppSettings::kMaxFontSize)
        return 1.0;
    return fontSize / AppSettings::kDefaultFontSize;
}

QByteArray PdfExporter::_build(const AzkarSection &section, const QString &regularFont,
    const QString &boldFont, double textScale)
{
    const QMutexLocker lock(&g_buildLock);
    const PdfExportFonts fonts(regularFont, boldFont); // read afresh, every export
    const QString title = section.title().trimmed();

    QByteArray bytes;
    std::unique_ptr<cairo_surface_t, CairoDestroy> surface(
        cairo_pdf_surface_create_for_stream(&appendTo, &bytes, PdfPage::kWidth, PdfPage::kHeight));
    if (const cairo_status_t status = cairo_surface_status(surface.get()))
        throw PdfExportError(QStringLiteral("cannot start the PDF: %1").arg(cairoError(status)));
    cairo_pdf_surface_set_metadata(
        surface.get(), CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(
        surface.get(), CAIRO_PDF_METADATA_CREATOR, kAppName.toUtf8().constData());
    std::unique_ptr<cairo_t, CairoDestroy> crOwner(cairo_create(surface.get()));
    cairo_t *cr = crOwner.get();

    {
        PdfTypesetter typesetter(fonts, cr);

        // Header (pages 2 on) and footer are shaped once; only the page
        // numbers differ from page to page.
        const auto header = typesetter.shape(
            { title, fonts.regular, kHeaderSize, kMuted, false, 0 }, PANGO_ALIGN_RIGHT);
        const auto footer = typesetter.shape(
            { kFooterText, fonts.regular, kFooterSize, kMuted, false, 0 }, PANGO_ALIGN_RIGHT);
        const double footerHeight = kFooterRule + kFooterGap + footer->height();

        PdfPageFlow flow(header->height() + kHeaderGap, footerHeight);
        std::vector<std::unique_ptr<PdfShaped>> kept;
        std::vector<const PdfTextBlock *> texts;
        std::vector<const PdfTextBlock *> ends;
        const auto place = [&](const QList<PdfElement> &elements) {
            shapeAll(typesetter, elements, kept, texts, ends);
            flow.add(elements, texts, ends);
        };
        place(_titleBlock(title, section.azkarCount(), fonts.bold));
        int number = 0;
        for (const Zikr &zikr : section.azkar())
            place(_zikrBlock(
                ++number, zikr.text(), zikr.count(), zikr.info(), fonts.bold, textScale));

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
            drawRule(cr, footerTop, kFooterRule, kRule);
            const double textTop = footerTop + kFooterRule + kFooterGap;
            drawAll(cr, *footer, textTop);
            // Digits read left to right, "2 / 5", at the left end of the row.
            // The spaces are a little wider than the font's: with gaps that
            // narrow, poppler reads the three pieces as one word ("2/5").
            const auto numbers
                = typesetter.shape({ QStringLiteral("%1 / %2").arg(p + 1).arg(pageCount),
                                       fonts.regular, kFooterSize, kMuted, false, 0 },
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

QList<PdfElement> PdfExporter::_zikrBlock(int number, const QString &text, int count,
    const QString &info, const PdfFont &bold, double textScale)
{
    QList<PdfElement> out;

    PdfElement row;
    row.kind = PdfElement::Kind::Row;
    row.text = { QString::number(number) + u'.', bold, 12, kAccent, false, 0 };
    if (count > 1)
        row.end = PdfText { QStringLiteral("التكرار: ") + Labels::times(count), bold, 11, kAccent,
            false, 0 };
    out.append(row);

    out.append({ PdfElement::Kind::Space, {}, {}, 0, 4 });

    PdfElement body;
    body.kind = PdfElement::Kind::Paragraph;
    body.text = { text.trimmed(), {}, 16 * textScale, kInk, true, 6 * textScale };
    out.append(body);

    const QString note = _reducedInfo(info);
    // A label of blanks alone would only print an empty paragraph.
    if (!note.trimmed().isEmpty()) {
        PdfElement n;
        n.kind = PdfElement::Kind::Paragraph;
        n.text = { note, {}, 11 * textScale, kMuted, true, 3 * textScale };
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
            const qsizetype len
                = (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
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
    static const QRegularExpression kDevice(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9¹²³]|LPT[0-9¹²³])(\\..*)?$"),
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
