// The PDF export: build time and size of the morning section's document and
// of a 1,000-zikr section, and side by side in the same run the same content
// printed to PDF by headless Chromium from an HTML page (fonts, page size,
// margins, colours and sizes alike), the way a web-based peer would do it.
// Chromium's time includes starting the browser, so a one-line page is
// printed too, as the floor of that way.
//
//   build/bench/bench_pdf [runs]     (Chromium: CHROMIUM=/path, else found on PATH)
#include "bench_support.h"
#include "core/labels.h"
#include "data/default_sections.h"
#include "models/azkar_section.h"
#include "services/pdf_exporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figure
{
    double ms = 0;
    qint64 bytes = 0;
    int pages = 0;
};

int pagesOf(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), { path });
    p.waitForFinished();
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s*(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

Figure ours(const AzkarSection &section, int runs)
{
    std::vector<double> times;
    QByteArray pdf;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        pdf = PdfExporter::build(section);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return { bench::median(times), pdf.size(), pagesOf(pdf) };
}

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// The same document as an HTML page for Chromium's print-to-PDF.
QString html(const AzkarSection &section, const QString &regular, const QString &bold)
{
    QString out
        = QStringLiteral(R"(<!doctype html><html lang="ar" dir="rtl"><head><meta charset="utf-8">
<title>%1</title><style>
@font-face { font-family: AmiriR; src: url("%2"); }
@font-face { font-family: AmiriB; src: url("%3"); }
@page { size: A4; margin: 44pt 48pt 40pt 48pt; }
body { margin: 0; font-family: AmiriR; color: #000; }
h1 { font-family: AmiriB; font-weight: normal; color: #0E6B5C; font-size: 26pt; margin: 0 0 4pt; }
.count { color: #58645F; font-size: 12pt; margin-bottom: 18pt; }
.row { display: flex; justify-content: space-between; align-items: center;
       font-family: AmiriB; color: #0E6B5C; font-size: 12pt; margin-bottom: 4pt; }
.row .rep { font-size: 11pt; }
.text { font-size: 16pt; text-align: justify; white-space: pre-line; margin: 0; }
.note { color: #58645F; font-size: 11pt; text-align: justify; white-space: pre-line; margin: 6pt 0 0; }
hr { border: 0; border-top: 1pt solid #E2DCCD; margin: 11.5pt 0; }
</style></head><body>
<h1>%1</h1><div class="count">%4</div>
)")
              .arg(esc(section.title()), QUrl::fromLocalFile(regular).toString(),
                  QUrl::fromLocalFile(bold).toString(), Labels::azkarCount(section.azkarCount()));
    int n = 0;
    static const QRegularExpression labelled(
        QStringLiteral("\\[([^\\]]+)\\]\\((https?:\\/\\/[^\\s)]+)\\)"));
    for (const Zikr &z : section.azkar()) {
        out += QStringLiteral("<div class=\"row\"><span>%1.</span>").arg(++n);
        if (z.count() > 1)
            out += QStringLiteral("<span class=\"rep\">التكرار: %1</span>")
                       .arg(Labels::times(z.count()));
        out += QStringLiteral("</div><p class=\"text\">%1</p>").arg(esc(z.text().trimmed()));
        QString note = z.info().trimmed();
        note.replace(labelled, QStringLiteral("\\1"));
        if (!note.isEmpty())
            out += QStringLiteral("<p class=\"note\">%1</p>").arg(esc(note));
        out += QStringLiteral("<hr>\n");
    }
    return out + QStringLiteral("</body></html>\n");
}

QString chromiumPath()
{
    const QString given = qEnvironmentVariable("CHROMIUM");
    if (!given.isEmpty())
        return given;
    for (const char *name : { "chromium", "chromium-browser", "google-chrome" }) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Chromium started afresh for each print, as a script would run it.
Figure chromium(const QString &browser, const QString &page, int runs, QTemporaryDir &dir)
{
    const QString htmlPath = dir.filePath(QStringLiteral("doc.html"));
    {
        QFile f(htmlPath);
        f.open(QIODevice::WriteOnly);
        f.write(page.toUtf8());
    }
    const QString out = dir.filePath(QStringLiteral("chromium.pdf"));
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QFile::remove(out);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer t;
        t.start();
        p.start(browser,
            { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + out,
                QUrl::fromLocalFile(htmlPath).toString() });
        if (!p.waitForFinished(600000) || !QFile::exists(out)) {
            std::fprintf(stderr, "chromium failed: %s\n", p.readAll().constData());
            return {};
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    QFile f(out);
    f.open(QIODevice::ReadOnly);
    const QByteArray pdf = f.readAll();
    return { bench::median(times), pdf.size(), pagesOf(pdf) };
}

void row(const char *what, const Figure &f, double baseline)
{
    std::printf("| %s | %.1f ms | %.1f KB | %d | %.2f |\n", what, f.ms, f.bytes / 1024.0, f.pages,
        baseline > 0 ? f.ms / baseline : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The PDF module of this build (the app finds it beside itself).
    if (qEnvironmentVariableIsEmpty("TAZORA_PDF_MODULE"))
        qputenv("TAZORA_PDF_MODULE", TAZORA_PDF_MODULE_FILE);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    const AzkarSection morning = AzkarSection::fromMap(defaultAzkarSections().at(0));
    // 1,000 azkar: the morning ones over and over, notes and all.
    QList<Zikr> many;
    for (int i = 0; i < 1000; ++i)
        many.append(morning.azkar()[i % morning.azkarCount()]);
    const AzkarSection large = morning.copyWith({ QStringLiteral("ألف ذكر"), {}, {}, many });

    const Figure morningOurs = ours(morning, runs);
    const Figure largeOurs = ours(large, std::max(1, runs / 2));

    std::printf("runs: %d (1,000 azkar: %d)\n\n", runs, std::max(1, runs / 2));
    std::printf("| document | median | size | pages | ratio to ours |\n|---|---|---|---|---|\n");
    row("morning (39 azkar), Pango + Cairo", morningOurs, morningOurs.ms);
    row("1,000 azkar, Pango + Cairo", largeOurs, largeOurs.ms);

    const QString browser = chromiumPath();
    if (browser.isEmpty()) {
        std::printf("\nChromium not found (install chromium or set CHROMIUM): its side skipped.\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("regular.ttf"));
    const QString bold = dir.filePath(QStringLiteral("bold.ttf"));
    QFile::copy(PdfExporter::kRegularFont, regular);
    QFile::copy(PdfExporter::kBoldFont, bold);

    const AzkarSection oneLine
        = morning.copyWith({ QStringLiteral("سطر"), {}, {}, QList<Zikr> {} });
    const int chromeRuns = std::max(1, runs / 2);
    const Figure floor = chromium(browser, html(oneLine, regular, bold), chromeRuns, dir);
    const Figure morningChrome = chromium(browser, html(morning, regular, bold), chromeRuns, dir);
    const Figure largeChrome = chromium(browser, html(large, regular, bold), chromeRuns, dir);
    row("morning (39 azkar), Chromium print", morningChrome, morningOurs.ms);
    row("1,000 azkar, Chromium print", largeChrome, largeOurs.ms);
    row("one line, Chromium print (start-up floor)", floor, morningOurs.ms);
    return 0;
}
