#include "services/pdf_text_layer.h"

#include <QByteArray>
#include <QString>

#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

namespace {

// True when every character of the UTF-8 text is a combining mark (or a
// joiner): the vowel marks and Quranic signs that sit on a letter.
bool onlyMarks(const char *utf8, int length)
{
    const QString text = QString::fromUtf8(utf8, length);
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const QChar::Category cat = c.category();
        if (cat != QChar::Mark_NonSpacing && cat != QChar::Mark_Enclosing
            && cat != QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

namespace PdfTextLayer {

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
            Cluster c { gs->log_clusters[i], 0, i, i, -1, false, {} };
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
                const cairo_glyph_t glyph { g.glyph, x + pango_units_to_double(g.geometry.x_offset),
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

} // namespace PdfTextLayer
