#pragma once

#include "services/pdf_page_flow.h"

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

// Why an export stopped: a font asset that cannot be read, the PDF module
// missing or failing, or the share sheet refusing the file. what() is UTF-8.
class PdfExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit PdfExportError(const QString &message)
        : std::runtime_error(message.toStdString())
    { }
};

// What the document looks like where both sides draw: the blocks (made by
// the app) and the running header and footer (made by the module).
namespace PdfLook {
constexpr QRgb kAccent = 0xFF0E6B5C;
constexpr QRgb kMuted = 0xFF58645F;
constexpr QRgb kRule = 0xFFE2DCCD;
constexpr QRgb kInk = 0xFF000000;
inline const QString kAppName = QStringLiteral("تازورا");
} // namespace PdfLook

// One document, as the app hands it to the PDF module.
struct PdfRenderRequest
{
    QString title; // the document's title and its running header
    QString regularFont; // the faces' files (Qt paths, resources too)
    QString boldFont;
    // The blocks in order, made once the faces are read: a block names the
    // bold face by the family its file declares.
    std::function<QList<QList<PdfElement>>(const PdfFont &bold)> blocks;
};

// The document's bytes, or the text of what went wrong (then no bytes).
struct PdfRenderResult
{
    QByteArray pdf;
    QString error;
};

// The typesetting and drawing (Pango, Cairo, fontconfig) live in a module
// of their own, tazora_pdf, loaded at the first export, so that a start of
// the app maps none of those libraries. The module exports one function,
// by this name; the name changes whenever the structs above do, so a module
// of another build is refused rather than misread.
inline constexpr char kPdfRenderEntry[] = "tazora_pdf_render_v1";
using PdfRenderFunction = void (*)(const PdfRenderRequest &request, PdfRenderResult &result);

namespace PdfModule {

// The module's file name on this system (tazora_pdf.so, tazora_pdf.dll).
[[nodiscard]] QString fileName();

// Where the module is looked for, in order: the file TAZORA_PDF_MODULE
// names, if set (and then nothing else); beside the program (a build tree,
// Windows); the installed place relative to the program
// (../lib/x86_64-linux-gnu/tazora on Debian).
[[nodiscard]] QStringList candidates();

// The render function of the first candidate that exists, loaded once and
// kept for the life of the process. Throws PdfExportError naming the file
// and the cause: not found, not a loadable library, no entry point.
[[nodiscard]] PdfRenderFunction renderFunction();

// The same for one file.
[[nodiscard]] PdfRenderFunction load(const QString &file);

} // namespace PdfModule
