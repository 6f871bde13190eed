#pragma once

#include "models/azkar_section.h"
#include "services/pdf_module.h"
#include "services/pdf_page_flow.h"

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class ShareSheet;

// An A4 PDF of one section, right to left in Amiri, and its hand-over to the
// share sheet. What is here is the document's content: its blocks, in
// order. The PDF module (pdf_module.h, loaded at the first build) sets them:
// Pango shapes, breaks and justifies the text (the typesetter), the page
// flow places it under the running header and above the footer, and Cairo
// writes the document with subset fonts and a text layer that copies back
// as the original Arabic.
//
// Threads: build() may run on any thread and is what callers move off the
// user-interface thread; the module serialises builds with a lock, because
// each one sets up fontconfig and Pango state of its own and these
// libraries' shared caches are not worth betting on. handOver() and share()
// talk to the share sheet and belong on the user-interface thread.
class PdfExporter final
{
public:
    PdfExporter() = delete;

    static inline const QString kRegularFont = QStringLiteral(":/assets/fonts/ArbFONTS-Amiri.ttf");
    static inline const QString kBoldFont
        = QStringLiteral(":/assets/fonts/ArbFONTS-Amiri-Bold.ttf");
    static inline const QString kMimeType = QStringLiteral("application/pdf");

    static constexpr QRgb kAccent = PdfLook::kAccent;
    static constexpr QRgb kMuted = PdfLook::kMuted;
    static constexpr QRgb kRule = PdfLook::kRule;
    static constexpr QRgb kInk = PdfLook::kInk;

    // Called with "" once the share sheet has taken the file, or with the
    // error that ended the export.
    using Done = std::function<void(const QString &error)>;

    // The finished document. Throws PdfExportError on any failure, a PDF
    // module that is missing or does not load among them.
    // textScale sets the zikr text and its note that many times their
    // usual size, so that a reader who reads large prints large too
    // (textScaleFor gives it from the reading size).
    [[nodiscard]] static QByteArray build(const AzkarSection &section, double textScale = 1.0);

    // The scale of a reading size: 1 at the default reading size, kept
    // within what the reading size can be (anything else reads as 1).
    [[nodiscard]] static double textScaleFor(double fontSize);

    // Builds here and now, then hands over. Catches every failure and gives
    // it to onDone, which is always called exactly once.
    static void share(const AzkarSection &section, ShareSheet *sheet, Done onDone);
    // The second half of share() for a document built elsewhere.
    static void handOver(
        const QByteArray &pdf, const QString &title, ShareSheet *sheet, Done onDone);

    // The name the document is shared under: the title with \ / : * ? " < > |
    // each replaced by "_", and ".pdf". Beyond that, so that the name is
    // safe on every file system: tabs and line breaks become spaces, other
    // control and bidi-override characters "_", leading dots and blanks go (no hidden file, no
    // "..") as do trailing blanks, the name is cut to 150 bytes of UTF-8 at a character boundary, a
    // Windows device name (CON, NUL, COM1 …) gets a "_" in front, and a title that leaves nothing
    // is named "أذكار".
    [[nodiscard]] static QString fileNameFor(const QString &title);

    // The text that goes with the shared file.
    [[nodiscard]] static QString shareText(const QString &title);

private:
    [[nodiscard]] static QByteArray _build(const AzkarSection &section, const QString &regularFont,
        const QString &boldFont, double textScale = 1.0);
    // The title block: title, count line and the space below them.
    [[nodiscard]] static QList<PdfElement> _titleBlock(
        const QString &title, int azkarCount, const PdfFont &bold);
    // One zikr: its number row, text, reduced note and rule.
    [[nodiscard]] static QList<PdfElement> _zikrBlock(int number, const QString &text, int count,
        const QString &info, const PdfFont &bold, double textScale = 1.0);
    // The note trimmed, every labelled link reduced to its label.
    [[nodiscard]] static QString _reducedInfo(const QString &info);

    friend class TestPdfExporter;
};
