#pragma once

#include "services/city_index.h"
#include "services/prayer_times.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class PrayerSettings;

// Choosing the place of the prayer times, and how they are worked out:
// the city search as one types (Arabic or Latin letters; each result with
// its region and country), a place by latitude, longitude and zone, and
// the lists of methods, Asr schools and high-latitude rules by their
// Arabic names. What is chosen goes straight to the prayer settings.
//
// The city list is read once, off the interface thread, when the first
// query with a letter in it is typed (not when the settings open); a query
// typed before it is ready is answered when it is.
class PrayerPlaceState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY resultsChanged)
    // [{name, detail, label}] for the query, best first.
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY resultsChanged)
    // "لا مدينة بهذا الاسم" when a query found nothing; empty otherwise.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
    Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY changed)
    Q_PROPERTY(QString placeText READ placeText NOTIFY changed)
    // Why the last place typed by hand was not taken; empty when it was.
    Q_PROPERTY(QString manualError READ manualError NOTIFY changed)
    Q_PROPERTY(QString defaultTimeZone READ defaultTimeZone CONSTANT)
    // What the fields of a place by hand start from: the saved place's
    // latitude, longitude and zone; with none, empty and the computer's
    // zone. Told only when the place itself changes, so that what is being
    // typed is not put back by another change.
    Q_PROPERTY(QString manualLatitude READ manualLatitude NOTIFY placeValuesChanged)
    Q_PROPERTY(QString manualLongitude READ manualLongitude NOTIFY placeValuesChanged)
    Q_PROPERTY(QString manualTimeZone READ manualTimeZone NOTIFY placeValuesChanged)
    // [{key, name}] in the order offered.
    Q_PROPERTY(QVariantList methods READ methods CONSTANT)
    Q_PROPERTY(QVariantList asrSchools READ asrSchools CONSTANT)
    Q_PROPERTY(QVariantList highLatitudeRules READ highLatitudeRules CONSTANT)
    // The six times' names, in order; a fixed list, so that a view built
    // on it is not built anew when a value changes.
    Q_PROPERTY(QStringList prayerNames READ prayerNames CONSTANT)
    // The six times' minute adjustments, in the same order.
    Q_PROPERTY(QVariantList adjustments READ adjustments NOTIFY changed)
    Q_PROPERTY(int methodIndex READ methodIndex NOTIFY changed)
    Q_PROPERTY(int asrIndex READ asrIndex NOTIFY changed)
    Q_PROPERTY(int highLatitudeIndex READ highLatitudeIndex NOTIFY changed)
    // The reminders that follow a prayer: on or off, and so many minutes
    // after Fajr (morning) or Asr (evening).
    Q_PROPERTY(bool morningAfterPrayer READ morningAfterPrayer NOTIFY changed)
    Q_PROPERTY(bool eveningAfterPrayer READ eveningAfterPrayer NOTIFY changed)
    Q_PROPERTY(int morningMinutesAfter READ morningMinutesAfter NOTIFY changed)
    Q_PROPERTY(int eveningMinutesAfter READ eveningMinutesAfter NOTIFY changed)
    // The after-prayer azkar, so many minutes after each of the five.
    Q_PROPERTY(bool afterPrayerReminder READ afterPrayerReminder NOTIFY changed)
    Q_PROPERTY(int afterPrayerMinutes READ afterPrayerMinutes NOTIFY changed)
    // The bounds the boxes offer: 0..maxMinutesAfter after the prayer,
    // -maxAdjustment..maxAdjustment to a time.
    Q_PROPERTY(int maxMinutesAfter READ maxMinutesAfter CONSTANT)
    Q_PROPERTY(int maxAdjustment READ maxAdjustment CONSTANT)

public:
    static inline const QString kNoPlaceText = QStringLiteral("لم يُحدَّد مكان");
    static inline const QString kNoCityText = QStringLiteral("لا مدينة بهذا الاسم");
    static inline const QString kBadLatitudeText = QStringLiteral("خط العرض رقم من -90 إلى 90");
    static inline const QString kBadLongitudeText = QStringLiteral("خط الطول رقم من -180 إلى 180");
    static inline const QString kBadZoneText
        = QStringLiteral("منطقة زمنية غير معروفة (مثل Asia/Riyadh)");
    static constexpr int kResultLimit = 20;

    // Reads the prayer settings from Prayers (the app's); searches the
    // whole city list.
    explicit PrayerPlaceState(QObject *parent = nullptr);
    // For tests: these settings and this list.
    PrayerPlaceState(PrayerSettings *settings, const CityIndex *index, QObject *parent = nullptr);
    // For tests: these settings, and the list from `load` (run on a worker
    // thread at the first query; it must outlive no one but itself).
    PrayerPlaceState(PrayerSettings *settings, std::function<const CityIndex *()> load,
        QObject *parent = nullptr);
    // Does not wait for a list being read: the reading uses nothing of the
    // state, and its answer goes nowhere once the state is gone.
    ~PrayerPlaceState() override = default;
    Q_DISABLE_COPY_MOVE(PrayerPlaceState)

    [[nodiscard]] QString query() const { return _query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList results() const;
    [[nodiscard]] bool loading() const { return _index == nullptr; }
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] bool hasPlace() const;
    [[nodiscard]] QString placeText() const;
    [[nodiscard]] QString manualError() const { return _manualError; }
    [[nodiscard]] static QString defaultTimeZone();
    [[nodiscard]] QString manualLatitude() const;
    [[nodiscard]] QString manualLongitude() const;
    [[nodiscard]] QString manualTimeZone() const;
    [[nodiscard]] static QVariantList methods();
    [[nodiscard]] static QVariantList asrSchools();
    [[nodiscard]] static QVariantList highLatitudeRules();
    [[nodiscard]] static QStringList prayerNames();
    [[nodiscard]] QVariantList adjustments() const;
    [[nodiscard]] int methodIndex() const;
    [[nodiscard]] int asrIndex() const;
    [[nodiscard]] int highLatitudeIndex() const;
    [[nodiscard]] bool morningAfterPrayer() const;
    [[nodiscard]] bool eveningAfterPrayer() const;
    [[nodiscard]] int morningMinutesAfter() const;
    [[nodiscard]] int eveningMinutesAfter() const;
    [[nodiscard]] bool afterPrayerReminder() const;
    [[nodiscard]] int afterPrayerMinutes() const;
    [[nodiscard]] static int maxMinutesAfter();
    [[nodiscard]] static int maxAdjustment();

    // Takes result `index` of the current query as the place; false when
    // there is none such.
    Q_INVOKABLE bool choose(int index);
    // A place typed by hand; false (and manualError says why) for a
    // latitude, longitude or zone that cannot be used.
    Q_INVOKABLE bool setManualPlace(
        const QString &latitude, const QString &longitude, const QString &timeZone);
    Q_INVOKABLE void chooseMethod(int index);
    Q_INVOKABLE void chooseAsr(int index);
    Q_INVOKABLE void chooseHighLatitude(int index);
    Q_INVOKABLE void setAdjustment(int prayer, int minutes);
    Q_INVOKABLE void clearPlace();
    Q_INVOKABLE void setMorningAfterPrayer(bool on);
    Q_INVOKABLE void setEveningAfterPrayer(bool on);
    Q_INVOKABLE void setMorningMinutesAfter(int minutes);
    Q_INVOKABLE void setEveningMinutesAfter(int minutes);
    Q_INVOKABLE void setAfterPrayerReminder(bool on);
    Q_INVOKABLE void setAfterPrayerMinutes(int minutes);

    // A number of minutes as the settings' boxes show it: Western digits
    // whatever the locale writes ("-5", "20").
    Q_INVOKABLE static QString minutesText(int minutes);
    // What a box's text says in minutes (Western, Arabic-Indic or Persian
    // digits, either minus sign); `fallback` for text that is no number.
    Q_INVOKABLE static int minutesFromText(const QString &text, int fallback);

signals:
    void resultsChanged();
    void changed();
    // A place was chosen (from the list or by hand).
    void placeChosen();
    void placeValuesChanged();

private:
    void _search();
    void _settingsChanged();

    QPointer<PrayerSettings> _settings;
    const CityIndex *_index = nullptr;
    std::function<const CityIndex *()> _load;
    QFutureWatcher<const CityIndex *> _loader;
    QString _query;
    QList<qsizetype> _hits;
    QString _manualError;
    // The place the manual fields were last told of.
    std::optional<PrayerTimes::Place> _shownPlace;
};
