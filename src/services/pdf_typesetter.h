#pragma once

#include "services/pdf_page_flow.h"

#include <QTemporaryDir>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <memory>

// Owners for the C libraries' objects, so that every way out of a build
// releases them in the right order.
struct GObjectUnref
{
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref>;

struct FcConfigDestroyer
{
    void operator()(FcConfig *c) const { FcConfigDestroy(c); }
};

// Both faces, copied out of the assets into a folder of this export alone and
// known to a fontconfig configuration that holds nothing else: the document
// can only be set in Amiri, whatever the system has installed. Throws
// PdfExportError when a face cannot be read or is no TrueType font.
class PdfExportFonts
{
public:
    PdfExportFonts(const QString &regularAsset, const QString &boldAsset);

    [[nodiscard]] FcConfig *config() const { return _config.get(); }

    PdfFont regular;
    PdfFont bold;

private:
    QString _add(const QString &asset, const QString &name);

    QTemporaryDir _dir;
    std::unique_ptr<FcConfig, FcConfigDestroyer> _config;
};

// A text shaped by Pango and broken into lines for the content width.
struct PdfShaped : PdfTextBlock
{
    GPtr<PangoLayout> layout;
    QRgb color = 0;
};

// Sets texts in the export's fonts, right to left or left to right, with
// hinting off: the outlines as designed.
class PdfTypesetter
{
public:
    PdfTypesetter(const PdfExportFonts &fonts, cairo_t *cr);

    // alignment is absolute: right is the start of a right-to-left line.
    // spaceExtra widens every space by that many points.
    [[nodiscard]] std::unique_ptr<PdfShaped> shape(const PdfText &t, PangoAlignment alignment,
        PangoDirection direction = PANGO_DIRECTION_RTL, double spaceExtra = 0);

private:
    PangoContext *_context(cairo_t *cr, PangoDirection direction);

    const PdfExportFonts &_fonts;
    GPtr<PangoFontMap> _map;
    GPtr<PangoContext> _rtl;
    GPtr<PangoContext> _ltr;
};
