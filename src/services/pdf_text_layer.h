#pragma once

#include <cairo.h>
#include <pango/pango.h>

// The text layer of the PDF: how a set line goes out to Cairo.
namespace PdfTextLayer {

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
void showLine(cairo_t *cr, PangoLayoutLine *line, double x, double baseline);

} // namespace PdfTextLayer
