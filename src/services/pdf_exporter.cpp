#include "services/pdf_exporter.h"

#include "core/labels.h"
#include "core/linkified_text.h"
#include "platform/share_sheet.h"
#include "services/app_settings.h"

#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace {

QString errorText(const std::exception &e)
{
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("the PDF export failed") : text;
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
    const PdfRenderFunction render = PdfModule::renderFunction();
    PdfRenderRequest request;
    const QString title = section.title().trimmed();
    request.title = title;
    request.regularFont = regularFont;
    request.boldFont = boldFont;
    // Called by the module while it renders, once the faces are read.
    request.blocks = [&section, &title, textScale](const PdfFont &bold) {
        QList<QList<PdfElement>> blocks;
        blocks.reserve(section.azkarCount() + 1);
        blocks.append(_titleBlock(title, section.azkarCount(), bold));
        int number = 0;
        for (const Zikr &zikr : section.azkar())
            blocks.append(
                _zikrBlock(++number, zikr.text(), zikr.count(), zikr.info(), bold, textScale));
        return blocks;
    };
    PdfRenderResult result;
    render(request, result);
    if (!result.error.isEmpty())
        throw PdfExportError(result.error);
    return result.pdf;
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
    return title + QStringLiteral(" — من تطبيق ") + PdfLook::kAppName;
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
