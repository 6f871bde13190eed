// Arbitrary notes (user text) through the link parser, the plain-text form
// of copy and share, and the rich text of the note sheet. The runs must
// cover the note exactly, and each run must parse the same on its own.
#include "core/linkified_text.h"
#include "screens/shared/zikr_actions.h"

#include <cstdint>
#include <cstdlib>

struct FuzzLinkifiedText
{
    static QString plainInfo(const QString &note) { return ZikrActions::_plainInfo(note); }
};

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkSpans(const QString &note)
{
    const QList<LinkSpan> spans = LinkifiedText::spans(note);
    qsizetype at = 0;
    for (const LinkSpan &s : spans) {
        check(s.start == at && s.end > s.start && s.end <= note.size());
        const QString source = note.mid(s.start, s.end - s.start);
        if (!s.isLink) {
            check(s.url.isEmpty() && s.text == source);
            // Nothing the walk passed over may be a link.
            check(!LinkifiedText::pattern().match(source).hasMatch());
        } else {
            check(!s.text.isEmpty() && !s.url.isEmpty());
            if (source.startsWith(u'[')) {
                // Labelled: shows the label, opens the address after it.
                check(source == u'[' + s.text + QStringLiteral("](") + s.url + u')');
            } else {
                check(s.text == source);
                check(s.url == s.text || s.url == QStringLiteral("https://") + s.text);
            }
            // A link cut out of its note is the same link.
            const QList<LinkSpan> alone = LinkifiedText::spans(source);
            check(alone.size() == 1 && alone.first().isLink && alone.first().text == s.text
                && alone.first().url == s.url);
        }
        at = s.end;
    }
    check(at == note.size());
}

void checkPlainInfo(const QString &note)
{
    const QString plain = FuzzLinkifiedText::plainInfo(note);
    const QString trimmed = note.trimmed();
    if (!LinkifiedText::labelledPattern().match(trimmed).hasMatch())
        check(plain == trimmed);
    const Zikr zikr(QStringLiteral("f#0"), note, 3, note);
    const QString shared = ZikrActions::formatText(zikr, true);
    check(shared.endsWith(QStringLiteral("\n\n— من تطبيق تازورا")));
    check(shared.contains(plain));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks how the rest is read: as UTF-8 (what a stored
    // note decodes from) or as raw UTF-16, lone surrogates and all (what a
    // text field can hand over).
    const bool utf16 = data[0] & 1;
    ++data;
    --size;
    const QString note = utf16
        ? QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2))
        : QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    checkSpans(note);
    checkPlainInfo(note);
    (void)LinkifiedText::richText(note, QColor(0x0E, 0x6B, 0x5C));
    return 0;
}
