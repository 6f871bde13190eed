#include "core/labels.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <memory>

namespace {

// ICU's rules are not safe to share between threads; one per thread.
icu::PluralRules *arabicRules()
{
    thread_local const std::unique_ptr<icu::PluralRules> rules = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> r(icu::PluralRules::forLocale(icu::Locale("ar"), status));
        if (U_FAILURE(status))
            r.reset();
        return r;
    }();
    return rules.get();
}

} // namespace

const CountedNoun Labels::kTimes = {
    QStringLiteral("مرة واحدة"), // unused: below one is once
    QStringLiteral("مرة واحدة"),
    QStringLiteral("مرتان"),
    QStringLiteral("%1 مرات"),
    QStringLiteral("%1 مرة"),
    QStringLiteral("%1 مرة"),
};

const CountedNoun Labels::kAzkar = {
    QStringLiteral("لا توجد أذكار"),
    QStringLiteral("ذكر واحد"),
    QStringLiteral("ذكران"),
    QStringLiteral("%1 أذكار"),
    QStringLiteral("%1 ذكرًا"),
    QStringLiteral("%1 ذكر"),
};

const CountedNoun Labels::kDays = {
    QStringLiteral("لا أيام"),
    QStringLiteral("يوم واحد"),
    QStringLiteral("يومان"),
    QStringLiteral("%1 أيام"),
    QStringLiteral("%1 يومًا"),
    QStringLiteral("%1 يوم"),
};

const CountedNoun Labels::kResults = {
    QStringLiteral("لا توجد نتائج"),
    QStringLiteral("نتيجة واحدة"),
    QStringLiteral("نتيجتان"),
    QStringLiteral("%1 نتائج"),
    QStringLiteral("%1 نتيجة"),
    QStringLiteral("%1 نتيجة"),
};

QString Labels::count(int n, const CountedNoun &noun)
{
    if (n <= 0)
        return noun.zero;
    const QString number = QString::number(n);
    icu::PluralRules *rules = arabicRules();
    if (!rules) // ICU's data ships with the library; this is only a guard
        return noun.other.arg(number);
    const icu::UnicodeString keyword = rules->select(int32_t(n));
    if (keyword == icu::UnicodeString(u"one"))
        return noun.one;
    if (keyword == icu::UnicodeString(u"two"))
        return noun.two;
    if (keyword == icu::UnicodeString(u"few"))
        return noun.few.arg(number);
    if (keyword == icu::UnicodeString(u"many"))
        return noun.many.arg(number);
    return noun.other.arg(number);
}

QString Labels::times(int n)
{
    return count(n < 1 ? 1 : n, kTimes);
}

QString Labels::azkarCount(int n)
{
    return count(n, kAzkar);
}

QString Labels::days(int n)
{
    return count(n, kDays);
}

QString Labels::results(int n)
{
    return count(n, kResults);
}

QString Labels::completedOf(int done, int total)
{
    if (done <= 0)
        return azkarCount(total);
    return QStringLiteral("أتممت %1 من %2").arg(done).arg(total);
}

QString Labels::currentStreak(int days)
{
    return days <= 0 ? QStringLiteral("لا سلسلة حالية")
                     : QStringLiteral("السلسلة الحالية: ") + Labels::days(days);
}

QString Labels::longestStreak(int days)
{
    return days <= 0 ? QStringLiteral("لا سلسلة بعد")
                     : QStringLiteral("أطول سلسلة: ") + Labels::days(days);
}

QString Labels::pathInLine(const QString &path)
{
    // A left-to-right embedding makes the path one left-to-right run; inside
    // it a separator between two Arabic names would still take their
    // direction and swap them, so a left-to-right mark follows each one.
    // Embedding and marks, not isolates: a fallback font for the isolates
    // once doubled the height of every line of the notice. The marks
    // outside keep the sentence's own punctuation out of the run.
    constexpr QChar lrm(0x200E), lre(0x202A), pdf(0x202C);
    QString out;
    out.reserve(path.size() + 8);
    out += lrm;
    out += lre;
    for (const QChar c : path) {
        out += c;
        if (c == u'/' || c == u'\\')
            out += lrm;
    }
    out += pdf;
    out += lrm;
    return out;
}

QString Labels::westernDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'\u0660' && u <= u'\u0669')
            c = QChar(u'0' + (u - u'\u0660'));
        else if (u >= u'\u06F0' && u <= u'\u06F9')
            c = QChar(u'0' + (u - u'\u06F0'));
    }
    return out;
}
