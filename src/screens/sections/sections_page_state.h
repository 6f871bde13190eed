#pragma once

#include "core/day_period.h"
#include "models/azkar_section.h"
#include "screens/sections/search_results_model.h"
#include "screens/sections/section_list_model.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class AzkarLibrary;
class DayClock;
class ProgressStore;

// What the sections page decides: the query and whether it searches, the
// header's dates and theme button, the card that suggests the morning or
// evening section by the hour, the title row's layout button, the section
// options and what each does, the delete confirmation and the outcome of a
// PDF export. The view lays it out and carries out the requests signalled
// back (open the reader, the editor or the exporter, ask to delete, show a
// snack bar).
//
// Everything time-dependent is read from the clock at each change the page
// rebuilds on: a service notifies, the query or the theme changes, or the
// day clock announces a new day or a new period of the now-card (so the
// header and the now-card follow the wall clock while the app stays open).
class SectionsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The trimmed query is not empty: results replace the sections.
    Q_PROPERTY(bool searching READ searching NOTIFY queryChanged)
    // Any text at all, white space too, shows the clear button and hides
    // the add button.
    Q_PROPERTY(bool showClearButton READ showClearButton NOTIFY queryChanged)
    Q_PROPERTY(bool showAddButton READ showAddButton NOTIFY queryChanged)
    // For tests and screenshots: when valid, the time used instead of the
    // system clock.
    Q_PROPERTY(QDateTime clockOverride READ clockOverride WRITE setClockOverride NOTIFY changed)
    // The brightness of the theme on screen; the view binds it.
    Q_PROPERTY(bool darkInEffect READ darkInEffect WRITE setDarkInEffect NOTIFY changed)

    // Header.
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString gregorianLine READ gregorianLine NOTIFY changed)
    Q_PROPERTY(QString themeIcon READ themeIcon NOTIFY changed)
    Q_PROPERTY(QString themeTooltip READ themeTooltip NOTIFY changed)

    // The now-card.
    Q_PROPERTY(bool hasNowCard READ hasNowCard NOTIFY changed)
    Q_PROPERTY(bool isMorning READ isMorning NOTIFY changed)
    Q_PROPERTY(QVariant nowSection READ nowSectionVariant NOTIFY changed)
    Q_PROPERTY(QString nowCaption READ nowCaption NOTIFY changed)
    Q_PROPERTY(QString nowTitle READ nowTitle NOTIFY changed)
    Q_PROPERTY(QString nowStatus READ nowStatus NOTIFY changed)
    Q_PROPERTY(QString nowButtonText READ nowButtonText NOTIFY changed)
    Q_PROPERTY(QString nowButtonIcon READ nowButtonIcon NOTIFY changed)
    Q_PROPERTY(QString nowRingIcon READ nowRingIcon NOTIFY changed)
    Q_PROPERTY(double nowProgress READ nowProgress NOTIFY changed)

    // Title row and sections.
    Q_PROPERTY(bool gridLayout READ gridLayout NOTIFY changed)
    Q_PROPERTY(QString layoutIcon READ layoutIcon NOTIFY changed)
    Q_PROPERTY(QString layoutTooltip READ layoutTooltip NOTIFY changed)
    Q_PROPERTY(bool hasSections READ hasSections NOTIFY changed)
    Q_PROPERTY(SectionListModel *sections READ sections CONSTANT)
    Q_PROPERTY(SearchResultsModel *results READ results CONSTANT)

public:
    using Clock = std::function<QDateTime()>;

    static inline const QString kPdfFailedText = QStringLiteral("تعذّر إنشاء ملف PDF");
    static constexpr int kPdfFailedMs = 4000;

    // Values of the options sheet's items.
    static inline const QString kOptionRead = QStringLiteral("read");
    static inline const QString kOptionPdf = QStringLiteral("pdf");
    static inline const QString kOptionReset = QStringLiteral("reset");
    static inline const QString kOptionEdit = QStringLiteral("edit");
    static inline const QString kOptionDelete = QStringLiteral("delete");

    struct Option
    {
        QString value;
        QString text;
        QString icon;
        bool destructive = false;
        friend bool operator==(const Option &, const Option &) = default;
    };

    // For QML: the services come from AppScope, the clock is the system's.
    explicit SectionsPageState(QObject *parent = nullptr);
    // dayClock, when given, tells the page when the day or the period turns.
    SectionsPageState(AppSettings *settings, AzkarLibrary *library, ProgressStore *progress,
        Clock clock, DayClock *dayClock = nullptr, QObject *parent = nullptr);
    ~SectionsPageState() override;
    Q_DISABLE_COPY_MOVE(SectionsPageState)

    [[nodiscard]] QString query() const { return _query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool searching() const { return !_query.trimmed().isEmpty(); }
    [[nodiscard]] bool showClearButton() const { return !_query.isEmpty(); }
    [[nodiscard]] bool showAddButton() const { return _query.isEmpty(); }
    [[nodiscard]] QDateTime clockOverride() const { return _clockOverride; }
    void setClockOverride(const QDateTime &now);
    [[nodiscard]] bool darkInEffect() const { return _darkInEffect; }
    void setDarkInEffect(bool dark);

    [[nodiscard]] QDateTime now() const;

    [[nodiscard]] static QString appName() { return QStringLiteral("تازورا"); }
    // Weekday and Hijri date, or the weekday and the Gregorian date when
    // there is no Hijri date.
    [[nodiscard]] QString dateLine() const;
    // The Gregorian date under the Hijri one; empty without a Hijri date.
    [[nodiscard]] QString gregorianLine() const;
    [[nodiscard]] QString themeIcon() const;
    [[nodiscard]] QString themeTooltip() const;

    // By the day clock's bounds of morning and evening, the defaults
    // without one.
    [[nodiscard]] bool isMorning() const { return _dayPeriod.isMorning(now().time()); }
    [[nodiscard]] std::optional<AzkarSection> nowSection() const;
    [[nodiscard]] bool hasNowCard() const { return nowSection().has_value(); }
    [[nodiscard]] QVariant nowSectionVariant() const;
    [[nodiscard]] QString nowCaption() const;
    [[nodiscard]] QString nowTitle() const;
    [[nodiscard]] QString nowStatus() const;
    [[nodiscard]] QString nowButtonText() const;
    [[nodiscard]] QString nowButtonIcon() const;
    [[nodiscard]] QString nowRingIcon() const;
    [[nodiscard]] double nowProgress() const;

    [[nodiscard]] bool gridLayout() const;
    [[nodiscard]] QString layoutIcon() const;
    [[nodiscard]] QString layoutTooltip() const;
    [[nodiscard]] bool hasSections() const { return _sections->rowCount() > 0; }
    [[nodiscard]] SectionListModel *sections() const { return _sections.get(); }
    [[nodiscard]] SearchResultsModel *results() const { return _results.get(); }

    // Height of a grid tile for the device's text scale.
    Q_INVOKABLE [[nodiscard]] static double gridTileHeight(double textScale);

    Q_INVOKABLE void clearSearch() { setQuery(QString()); }
    // Asks for the reader on a section (at the reader's own start) or on a
    // search hit (at the zikr found).
    Q_INVOKABLE void openSection(const QString &type);
    Q_INVOKABLE void openNowSection();
    Q_INVOKABLE void openHit(int row);
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void toggleLayout();

    // The options sheet of a section: read, PDF, reset (once counted
    // today), edit and delete (user sections only).
    [[nodiscard]] QList<Option> options(const QString &type) const;
    Q_INVOKABLE [[nodiscard]] QVariantList optionsFor(const QString &type) const;
    // Carries out an item of the sheet (after the sheet has closed).
    Q_INVOKABLE void triggerOption(const QString &type, const QString &value);

    Q_INVOKABLE [[nodiscard]] static QString deleteTitle() { return QStringLiteral("حذف القسم؟"); }
    Q_INVOKABLE [[nodiscard]] QString deleteText(const QString &type) const;
    // The dialog's answer; only yes deletes.
    Q_INVOKABLE void answerDelete(const QString &type, bool yes);
    // The exporter's answer: "" on success, else the error.
    Q_INVOKABLE void pdfFinished(const QString &error);

signals:
    void queryChanged();
    void changed();
    // `index` is undefined for the reader's own start.
    void openSectionRequested(const QVariant &section, const QVariant &index);
    void pdfRequested(const QString &type);
    void editRequested(const QString &type);
    void deleteConfirmationRequested(const QString &type);
    void snackBarRequested(const QString &text, int durationMs);

private:
    [[nodiscard]] std::optional<AzkarSection> _section(const QString &type) const;

    QPointer<AppSettings> _settings;
    QPointer<AzkarLibrary> _library;
    QPointer<ProgressStore> _progress;
    Clock _clock;
    DayPeriod _dayPeriod;
    QDateTime _clockOverride;
    bool _darkInEffect = false;
    QString _query;
    std::unique_ptr<SectionListModel> _sections;
    std::unique_ptr<SearchResultsModel> _results;
};
