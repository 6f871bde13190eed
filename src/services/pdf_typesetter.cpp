#include "services/pdf_typesetter.h"

#include "services/pdf_module.h"

#include <QDir>
#include <QFile>

#include <pango/pangofc-fontmap.h>

namespace {

struct FontDescriptionFree
{
    void operator()(PangoFontDescription *d) const { pango_font_description_free(d); }
};
struct LayoutIterFree
{
    void operator()(PangoLayoutIter *i) const { pango_layout_iter_free(i); }
};

} // namespace

PdfExportFonts::PdfExportFonts(const QString &regularAsset, const QString &boldAsset)
    : _dir(QDir::tempPath() + QStringLiteral("/tazora-pdf-XXXXXX"))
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

QString PdfExportFonts::_add(const QString &asset, const QString &name)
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

PdfTypesetter::PdfTypesetter(const PdfExportFonts &fonts, cairo_t *cr)
    : _fonts(fonts)
{
    PangoFontMap *map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map)
        throw PdfExportError(QStringLiteral("Pango has no FreeType font map"));
    _map.reset(map);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), fonts.config());
    _rtl.reset(_context(cr, PANGO_DIRECTION_RTL));
    _ltr.reset(_context(cr, PANGO_DIRECTION_LTR));
}

std::unique_ptr<PdfShaped> PdfTypesetter::shape(
    const PdfText &t, PangoAlignment alignment, PangoDirection direction, double spaceExtra)
{
    auto s = std::make_unique<PdfShaped>();
    s->color = t.color;
    PangoLayout *layout
        = pango_layout_new(direction == PANGO_DIRECTION_RTL ? _rtl.get() : _ltr.get());
    s->layout.reset(layout);
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_width(layout, pango_units_from_double(PdfPage::kContentWidth));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, alignment);
    pango_layout_set_justify(layout, t.justify);
    pango_layout_set_spacing(layout, pango_units_from_double(t.lineSpacing));

    const bool bold = !t.font.family.isEmpty() && t.font.family == _fonts.bold.family;
    const QString family = t.font.family.isEmpty() ? _fonts.regular.family : t.font.family;
    std::unique_ptr<PangoFontDescription, FontDescriptionFree> desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), family.toUtf8().constData());
    pango_font_description_set_weight(desc.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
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
        s->lines.push_back(
            { pango_units_to_double(logical.y), pango_units_to_double(logical.y + logical.height),
                pango_units_to_double(pango_layout_iter_get_baseline(iter.get())),
                pango_units_to_double(logical.x) });
    } while (pango_layout_iter_next_line(iter.get()));
    return s;
}

PangoContext *PdfTypesetter::_context(cairo_t *cr, PangoDirection direction)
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
