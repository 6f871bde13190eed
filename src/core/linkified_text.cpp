#include "core/linkified_text.h"

namespace {

// \s as white space in the Unicode sense (no-break and ideographic spaces
// too), not only ASCII, so that a link ends where a reader sees a gap.
constexpr auto kOptions = QRegularExpression::UseUnicodePropertiesOption;

LinkSpan plain(const QString &text, qsizetype from, qsizetype to)
{
    return LinkSpan { text.mid(from, to - from), QString(), false, from, to };
}

} // namespace

const QRegularExpression &LinkifiedText::pattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"re(\[([^\]]+)\]\((https?:\/\/[^\s)]+)\)|((?:https?:\/\/|www\.)[^\s]+))re"),
        kOptions | QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &LinkifiedText::labelledPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"re(\[([^\]]+)\]\((https?:\/\/[^\s)]+)\))re"), kOptions);
    return re;
}

QList<LinkSpan> LinkifiedText::spans(const QString &text)
{
    QList<LinkSpan> out;
    qsizetype last = 0;
    // Matches never overlap: each search resumes where the last one ended.
    auto it = pattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedStart(0);
        const qsizetype end = m.capturedEnd(0);
        if (start > last)
            out.append(plain(text, last, start));
        LinkSpan link { {}, {}, true, start, end };
        if (m.hasCaptured(1)) {
            link.text = m.captured(1);
            link.url = m.captured(2);
        } else {
            link.text = m.captured(3);
            // Only the lower-case prefix gets a scheme; "WWW." opens as written.
            link.url = link.text.startsWith(QLatin1String("www."))
                ? QStringLiteral("https://") + link.text
                : link.text;
        }
        out.append(link);
        last = end;
    }
    if (last < text.size())
        out.append(plain(text, last, text.size()));
    return out;
}

QString LinkifiedText::richText(const QString &text, const QColor &linkColor)
{
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    const QString color = linkColor.name(QColor::HexRgb);
    for (const LinkSpan &s : spans(text)) {
        QString shown = s.text.toHtmlEscaped();
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        shown.replace(u'\n', QStringLiteral("<br>"));
        shown.replace(u'\r', QStringLiteral("<br>"));
        if (!s.isLink) {
            html += shown;
            continue;
        }
        html
            += QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline\">%3</a>")
                   .arg(s.url.toHtmlEscaped(), color, shown);
    }
    html += QStringLiteral("</span>");
    return html;
}

QVariantList LinkSpansQml::spans(const QString &text)
{
    QVariantList list;
    const QList<LinkSpan> runs = LinkifiedText::spans(text);
    list.reserve(runs.size());
    for (const LinkSpan &s : runs)
        list.append(QVariant::fromValue(s));
    return list;
}
