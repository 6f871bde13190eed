#include "screens/sections/sections_page_state.h"

#include "core/dates.h"
#include "core/labels.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/day_clock.h"
#include "services/progress_store.h"

#include <QDebug>

SectionsPageState::SectionsPageState(QObject *parent)
    : SectionsPageState(
        AppScope::instance()->settings(), AppScope::instance()->library(),
        AppScope::instance()->progress(), [] { return QDateTime::currentDateTime(); },
        AppScope::instance()->dayClock(), parent)
{ }

SectionsPageState::SectionsPageState(AppSettings *settings, AzkarLibrary *library,
    ProgressStore *progress, Clock clock, DayClock *dayClock, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _library(library)
    , _progress(progress)
    , _clock(std::move(clock))
    , _sections(std::make_unique<SectionListModel>(library, progress))
    , _results(std::make_unique<SearchResultsModel>(library))
{
    // The page rebuilds on any of the three; the models follow by themselves.
    connect(settings, &AppSettings::changed, this, &SectionsPageState::changed);
    connect(library, &AzkarLibrary::changed, this, &SectionsPageState::changed);
    connect(progress, &ProgressStore::changed, this, &SectionsPageState::changed);
    // The header's dates and the now-card's choice follow the wall clock.
    if (dayClock) {
        _dayPeriod = dayClock->dayPeriod();
        connect(dayClock, &DayClock::changed, this, &SectionsPageState::changed);
        connect(dayClock, &DayClock::boundsChanged, this, [this, dayClock] {
            _dayPeriod = dayClock->dayPeriod();
            emit changed();
        });
    }
}

SectionsPageState::~SectionsPageState() = default;

void SectionsPageState::setQuery(const QString &query)
{
    if (query == _query)
        return;
    _query = query;
    _results->setQuery(searching() ? query : QString());
    emit queryChanged();
    emit changed();
}

void SectionsPageState::setClockOverride(const QDateTime &now)
{
    if (now == _clockOverride)
        return;
    _clockOverride = now;
    emit changed();
}

void SectionsPageState::setDarkInEffect(bool dark)
{
    if (dark == _darkInEffect)
        return;
    _darkInEffect = dark;
    emit changed();
}

QDateTime SectionsPageState::now() const
{
    return _clockOverride.isValid() ? _clockOverride.toLocalTime() : _clock();
}

// ---- header -----------------------------------------------------------------

QString SectionsPageState::dateLine() const
{
    const QDateTime t = now();
    const auto hijri = AppDates::hijri(t, _settings ? _settings->hijriOffset() : 0);
    return AppDates::weekday(t) + QStringLiteral("، ") + hijri.value_or(AppDates::gregorian(t));
}

QString SectionsPageState::gregorianLine() const
{
    const QDateTime t = now();
    return AppDates::hijri(t, _settings ? _settings->hijriOffset() : 0) ? AppDates::gregorian(t)
                                                                        : QString();
}

QString SectionsPageState::themeIcon() const
{
    return _darkInEffect ? QStringLiteral("light_mode_outlined")
                         : QStringLiteral("dark_mode_outlined");
}

QString SectionsPageState::themeTooltip() const
{
    return _darkInEffect ? QStringLiteral("الوضع الفاتح") : QStringLiteral("الوضع الداكن");
}

void SectionsPageState::toggleTheme()
{
    // The opposite of what is on screen, also when the mode follows the
    // system; after this the mode no longer does.
    if (_settings)
        _settings->setThemeMode(
            _darkInEffect ? AppSettings::ThemeMode::Light : AppSettings::ThemeMode::Dark);
}

// ---- now-card ---------------------------------------------------------------

std::optional<AzkarSection> SectionsPageState::nowSection() const
{
    return _library
        ? _library->sectionByType(isMorning() ? DayPeriod::kMorningType : DayPeriod::kEveningType)
        : std::nullopt;
}

QVariant SectionsPageState::nowSectionVariant() const
{
    const auto s = nowSection();
    return s ? QVariant::fromValue(*s) : QVariant();
}

QString SectionsPageState::nowCaption() const
{
    return isMorning() ? QStringLiteral("وقت أذكار الصباح") : QStringLiteral("وقت أذكار المساء");
}

QString SectionsPageState::nowTitle() const
{
    const auto s = nowSection();
    return s ? s->title() : QString();
}

namespace {

struct NowProgress
{
    int total = 0;
    int count = 0;
    bool started = false;
    [[nodiscard]] bool done() const { return total >= 1 && count == total; }
};

NowProgress progressOf(const std::optional<AzkarSection> &section, ProgressStore *progress)
{
    if (!section || !progress)
        return {};
    return { int(section->azkar().size()), progress->completedCount(section->azkar()),
        progress->hasStarted(section->azkar()) };
}

} // namespace

QString SectionsPageState::nowStatus() const
{
    const NowProgress p = progressOf(nowSection(), _progress);
    if (p.done())
        return QStringLiteral("اكتملت اليوم — تقبّل الله منك");
    if (p.started)
        return Labels::completedOf(p.count, p.total);
    return Labels::azkarCount(p.total);
}

QString SectionsPageState::nowButtonText() const
{
    const NowProgress p = progressOf(nowSection(), _progress);
    if (p.done())
        return QStringLiteral("اقرأها مجددًا");
    return p.started ? QStringLiteral("متابعة") : QStringLiteral("ابدأ الآن");
}

QString SectionsPageState::nowButtonIcon() const
{
    return progressOf(nowSection(), _progress).done() ? QStringLiteral("replay")
                                                      : QStringLiteral("play_arrow_rounded");
}

QString SectionsPageState::nowRingIcon() const
{
    return isMorning() ? QStringLiteral("wb_sunny_rounded") : QStringLiteral("nights_stay_rounded");
}

double SectionsPageState::nowProgress() const
{
    const NowProgress p = progressOf(nowSection(), _progress);
    return p.total > 0 ? double(p.count) / p.total : 0.0;
}

// ---- title row and sections --------------------------------------------------

bool SectionsPageState::gridLayout() const
{
    return _settings && _settings->gridLayout();
}

QString SectionsPageState::layoutIcon() const
{
    return gridLayout() ? QStringLiteral("view_agenda_outlined")
                        : QStringLiteral("grid_view_rounded");
}

QString SectionsPageState::layoutTooltip() const
{
    return gridLayout() ? QStringLiteral("عرض كقائمة") : QStringLiteral("عرض كشبكة");
}

void SectionsPageState::toggleLayout()
{
    if (_settings)
        _settings->setGridLayout(!_settings->gridLayout());
}

double SectionsPageState::gridTileHeight(double textScale)
{
    const double s = std::clamp(textScale - 1.0, 0.0, 2.0);
    return 172.0 + 40.0 * s;
}

void SectionsPageState::openSection(const QString &type)
{
    if (const auto s = _section(type))
        emit openSectionRequested(QVariant::fromValue(*s), QVariant());
}

void SectionsPageState::openNowSection()
{
    if (const auto s = nowSection())
        emit openSectionRequested(QVariant::fromValue(*s), QVariant());
}

void SectionsPageState::openHit(int row)
{
    if (row < 0 || row >= _results->count())
        return;
    const SearchResultsModel::Hit hit = _results->hits().at(row);
    emit openSectionRequested(
        QVariant::fromValue(_results->sections().at(hit.section)), QVariant(hit.zikr));
}

// ---- options ------------------------------------------------------------------

std::optional<AzkarSection> SectionsPageState::_section(const QString &type) const
{
    return _library ? _library->sectionByType(type) : std::nullopt;
}

QList<SectionsPageState::Option> SectionsPageState::options(const QString &type) const
{
    const auto s = _section(type);
    if (!s)
        return {};
    const bool started = _progress && _progress->hasStarted(s->azkar());
    QList<Option> items {
        { kOptionRead, started ? QStringLiteral("متابعة القراءة") : QStringLiteral("بدء القراءة"),
            QStringLiteral("play_arrow_rounded") },
        { kOptionPdf, QStringLiteral("مشاركة كملف PDF"),
            QStringLiteral("picture_as_pdf_outlined") },
    };
    if (started)
        items.append(
            { kOptionReset, QStringLiteral("تصفير تقدّم اليوم"), QStringLiteral("restart_alt") });
    if (!s->isImmutable()) {
        items.append(
            { kOptionEdit, QStringLiteral("تعديل القسم"), QStringLiteral("edit_outlined") });
        items.append(
            { kOptionDelete, QStringLiteral("حذف القسم"), QStringLiteral("delete_outline"), true });
    }
    return items;
}

QVariantList SectionsPageState::optionsFor(const QString &type) const
{
    QVariantList list;
    for (const Option &o : options(type))
        list.append(QVariantMap { { QStringLiteral("value"), o.value },
            { QStringLiteral("text"), o.text }, { QStringLiteral("icon"), o.icon },
            { QStringLiteral("destructive"), o.destructive } });
    return list;
}

void SectionsPageState::triggerOption(const QString &type, const QString &value)
{
    const auto s = _section(type);
    // Only what the sheet offered for this section right now can run.
    const QList<Option> offered = options(type);
    const bool known = std::any_of(
        offered.cbegin(), offered.cend(), [&](const Option &o) { return o.value == value; });
    if (!s || !known)
        return;
    if (value == kOptionRead)
        emit openSectionRequested(QVariant::fromValue(*s), QVariant());
    else if (value == kOptionPdf)
        emit pdfRequested(type);
    else if (value == kOptionReset)
        _progress->resetAll(s->azkar());
    else if (value == kOptionEdit)
        emit editRequested(type);
    else if (value == kOptionDelete)
        emit deleteConfirmationRequested(type);
}

QString SectionsPageState::deleteText(const QString &type) const
{
    const auto s = _section(type);
    if (!s)
        return {};
    return QStringLiteral("سيُحذف «") + s->title() + QStringLiteral("» وأذكاره (")
        + Labels::azkarCount(s->azkarCount()) + QStringLiteral(") نهائيًا.");
}

void SectionsPageState::answerDelete(const QString &type, bool yes)
{
    if (yes && _library)
        _library->deleteSection(type);
}

void SectionsPageState::pdfFinished(const QString &error)
{
    if (error.isEmpty())
        return;
    qDebug().noquote() << QStringLiteral("PDF export failed: ") + error;
    emit snackBarRequested(kPdfFailedText, kPdfFailedMs);
}
