#pragma once

#include "models/zikr.h"
#include "screens/shared/zikr_actions.h"
#include "services/one_shot_timer.h"
#include "services/reading_mode.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class AppSettings;
class AzkarLibrary;
class ProgressStore;
class ReaderScreenState;

// The reader's azkar as rows for the page view and the list: per zikr what
// its card and count pill show. Follows the services through the state.
class ReaderAzkarModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ReaderScreenState")

public:
    enum Role {
        ZikrRole = Qt::UserRole + 1,
        TextRole, // the zikr's text, trimmed
        DoneRole,
        TargetRole,
        RemainingRole,
        CompleteRole,
        TagTextRole, // "التكرار: 3 مرات", or the section's title in the favourites
        TagIconRole, // "repeat_rounded" or "bookmark_border"
        HasInfoRole,
        FavoriteRole,
        FavoriteIconRole,
        FavoriteTooltipRole,
        PillTextRole, // "4 من 33", "تمّ" once complete
    };
    Q_ENUM(Role)

    explicit ReaderAzkarModel(ReaderScreenState *state);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    friend class ReaderScreenState;
    void _reset();
    void _refresh();

    ReaderScreenState *_state;
};

// Everything the reader screen decides: where it starts, counting with its
// haptics, the auto-advance, completion of the list, resets, favourites, the
// texts of its app bar, menu, sheet and dialog. The QML view lays it out,
// forwards gestures and keys here, and carries out the requests signalled
// back (move, open a sheet or dialog, show a snack bar, close).
//
// Pages: in the page modes the view owns the page position. goTo asks it to
// animate (moveRequested) and the view reports each page it settles on with
// setPage, which is what moves `index`. In list mode goTo moves `index`
// itself and asks the view to scroll.
// Not final: QML derives from a type it creates.
class ReaderScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // Set once by the screen, before it is complete.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QVariantList azkar READ azkarVariant WRITE setAzkar NOTIFY changed)
    // Where to start; undefined to start at the first zikr not yet complete.
    Q_PROPERTY(QVariant startIndex READ startIndex WRITE setStartIndex NOTIFY changed)
    Q_PROPERTY(bool showSectionNames READ showSectionNames WRITE setShowSectionNames NOTIFY changed)

    Q_PROPERTY(ReaderAzkarModel *azkarModel READ azkarModel CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int length READ length NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(ReadingMode::Value mode READ mode NOTIFY changed)
    Q_PROPERTY(bool pageMode READ isPageMode NOTIFY changed)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(Zikr currentZikr READ currentZikr NOTIFY changed)
    Q_PROPERTY(bool closed READ isClosed NOTIFY changed)

    // App bar.
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(int completedCount READ completedCount NOTIFY changed)
    Q_PROPERTY(bool showFavoriteButton READ showFavoriteButton NOTIFY changed)
    Q_PROPERTY(bool currentIsFavorite READ currentIsFavorite NOTIFY changed)
    Q_PROPERTY(QString favoriteIcon READ favoriteIcon NOTIFY changed)
    Q_PROPERTY(QString favoriteTooltip READ favoriteTooltip NOTIFY changed)
    Q_PROPERTY(QVariantList menuItems READ menuItemsVariant NOTIFY changed)

    // Counter button and navigation of the page modes.
    Q_PROPERTY(int currentDone READ currentDone NOTIFY changed)
    Q_PROPERTY(int currentRemaining READ currentRemaining NOTIFY changed)
    Q_PROPERTY(int currentTarget READ currentTarget NOTIFY changed)
    Q_PROPERTY(bool currentComplete READ currentComplete NOTIFY changed)
    Q_PROPERTY(bool canResetCurrent READ canResetCurrent NOTIFY changed)
    Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY changed)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)

    // What a screen reader hears of the current zikr: where it stands
    // ("الذكر 2 من 39", in every mode), then its text and repetitions.
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString spokenZikr READ spokenZikr NOTIFY changed)

    // Texts of the completion sheet and the reset dialog.
    Q_PROPERTY(QString completionTitle READ completionTitle CONSTANT)
    Q_PROPERTY(QString completionText READ completionText NOTIFY changed)
    Q_PROPERTY(QString completionBackText READ completionBackText CONSTANT)
    Q_PROPERTY(QString completionStayText READ completionStayText CONSTANT)
    Q_PROPERTY(QString resetAllTitle READ resetAllTitle CONSTANT)
    Q_PROPERTY(QString resetAllText READ resetAllText NOTIFY changed)
    Q_PROPERTY(QString resetAllCancelText READ resetAllCancelText CONSTANT)
    Q_PROPERTY(QString resetAllConfirmText READ resetAllConfirmText CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)

    // Timings and placement the view animates with.
    Q_PROPERTY(int pageAnimationMs READ pageAnimationMs CONSTANT)
    Q_PROPERTY(int listScrollMs READ listScrollMs CONSTANT)
    Q_PROPERTY(double listScrollAlignment READ listScrollAlignment CONSTANT)

public:
    static constexpr std::chrono::milliseconds kAdvanceDelay { 380 };
    static constexpr int kPageAnimationMs = 320;
    static constexpr int kListScrollMs = 350;
    static constexpr double kListScrollAlignment = 0.08;
    static constexpr int kFavoriteSnackBarMs = 1400;

    static inline const QString kResetDoneText = QStringLiteral("أُعيد عدّ الذكر");
    static inline const QString kFavoriteAddedText = QStringLiteral("أُضيف إلى المفضلة");
    static inline const QString kZikrCompleteText = QStringLiteral("اكتمل هذا الذكر");
    static inline const QString kFavoriteRemovedText = QStringLiteral("أُزيل من المفضلة");

    // Values of the reader menu's items.
    static inline const QString kMenuCopy = QStringLiteral("copy");
    static inline const QString kMenuShare = QStringLiteral("share");
    static inline const QString kMenuInfo = QStringLiteral("info");
    static inline const QString kMenuReset = QStringLiteral("reset");
    static inline const QString kMenuResetAll = QStringLiteral("resetAll");

    // For QML: the services come from AppScope, the timer is a real one.
    explicit ReaderScreenState(QObject *parent = nullptr);
    ReaderScreenState(AppSettings *settings, AzkarLibrary *library, ProgressStore *progress,
        std::unique_ptr<OneShotTimer> advanceTimer, QObject *parent = nullptr);
    ~ReaderScreenState() override;
    Q_DISABLE_COPY_MOVE(ReaderScreenState)

    // Sets the inputs and chooses the start; once only, like start().
    void open(const QList<Zikr> &azkar, std::optional<int> index, const QString &title,
        bool showSectionNames = false);
    // Chooses the start position from the inputs set so far. Runs once;
    // QML runs it when the component is complete.
    void start();

    void classBegin() override { }
    void componentComplete() override { start(); }

    // Inputs. Ignored once started: the screen never changes its list.
    [[nodiscard]] QString title() const { return _title; }
    void setTitle(const QString &title);
    [[nodiscard]] const QList<Zikr> &azkar() const { return _azkar; }
    [[nodiscard]] QVariantList azkarVariant() const;
    void setAzkar(const QVariantList &azkar);
    [[nodiscard]] QVariant startIndex() const;
    void setStartIndex(const QVariant &index);
    [[nodiscard]] bool showSectionNames() const { return _showSectionNames; }
    void setShowSectionNames(bool show);

    [[nodiscard]] ReaderAzkarModel *azkarModel() const { return _model.get(); }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] int length() const { return int(_azkar.size()); }
    [[nodiscard]] bool isEmpty() const { return _azkar.isEmpty(); }
    [[nodiscard]] ReadingMode::Value mode() const;
    [[nodiscard]] bool isPageMode() const { return mode() != ReadingMode::List; }
    [[nodiscard]] bool hasCurrent() const { return _index >= 0 && _index < length(); }
    [[nodiscard]] Zikr currentZikr() const { return hasCurrent() ? _azkar.at(_index) : Zikr(); }
    [[nodiscard]] bool isClosed() const { return _closed; }

    [[nodiscard]] QString progressText() const;
    [[nodiscard]] double progressValue() const;
    [[nodiscard]] int completedCount() const;
    [[nodiscard]] bool showFavoriteButton() const { return isPageMode() && hasCurrent(); }
    [[nodiscard]] bool currentIsFavorite() const;
    [[nodiscard]] QString favoriteIcon() const;
    [[nodiscard]] QString favoriteTooltip() const;
    [[nodiscard]] QVariantList menuItemsVariant() const;
    // The app-bar menu: copy, share, info, reset of the current zikr in the
    // page modes, then "resetAll", enabled once anything was counted.
    [[nodiscard]] QList<ActionItem> menuItems() const;

    [[nodiscard]] int currentDone() const;
    [[nodiscard]] int currentRemaining() const;
    [[nodiscard]] int currentTarget() const;
    [[nodiscard]] bool currentComplete() const;
    // The counter's long press resets only what was counted today.
    [[nodiscard]] bool canResetCurrent() const { return currentDone() >= 1; }
    [[nodiscard]] QString counterLabel() const;
    [[nodiscard]] bool canGoPrevious() const { return hasCurrent() && _index >= 1; }
    [[nodiscard]] bool canGoNext() const { return hasCurrent() && _index < length() - 1; }

    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QString spokenZikr() const;
    // After a count that leaves some: "بقي 2 من 3", or only "2" with the
    // short setting.
    [[nodiscard]] QString spokenRemaining(const Zikr &zikr) const;

    [[nodiscard]] static QString completionTitle() { return QStringLiteral("تقبّل الله منك"); }
    [[nodiscard]] QString completionText() const;
    [[nodiscard]] static QString completionBackText() { return QStringLiteral("العودة"); }
    [[nodiscard]] static QString completionStayText() { return QStringLiteral("البقاء في الصفحة"); }
    [[nodiscard]] static QString resetAllTitle() { return QStringLiteral("تصفير التقدّم؟"); }
    [[nodiscard]] QString resetAllText() const;
    [[nodiscard]] static QString resetAllCancelText() { return QStringLiteral("إلغاء"); }
    [[nodiscard]] static QString resetAllConfirmText() { return QStringLiteral("تصفير"); }
    [[nodiscard]] static QString emptyText()
    {
        return QStringLiteral("لا توجد أذكار في هذا القسم");
    }
    [[nodiscard]] static constexpr int pageAnimationMs() { return kPageAnimationMs; }
    [[nodiscard]] static constexpr int listScrollMs() { return kListScrollMs; }
    [[nodiscard]] static constexpr double listScrollAlignment() { return kListScrollAlignment; }

    // Counting: the counter button, a card tapped with tap-to-count, the
    // list's count pill. Positions outside the list are ignored.
    Q_INVOKABLE void count(int position);
    // List mode: makes the card current, then counts it.
    Q_INVOKABLE void countInList(int position);
    // Space and Enter: the current zikr, as the mode counts it.
    Q_INVOKABLE void countCurrent();

    Q_INVOKABLE void goTo(int position);
    Q_INVOKABLE void next() { goTo(_index + 1); }
    Q_INVOKABLE void previous() { goTo(_index - 1); }
    // The page view settled on page (a swipe, or the end of an animation):
    // drops a pending auto-advance and makes the page current.
    Q_INVOKABLE void setPage(int page);
    // Follows a new reading mode, keeping the current zikr; the view is
    // asked to show it without animation.
    Q_INVOKABLE void syncMode(ReadingMode::Value mode);

    Q_INVOKABLE void reset(const Zikr &zikr);
    Q_INVOKABLE void resetCurrent();
    // Asks for the reset dialog; its answer comes back through answerResetAll
    // (dismissing is no).
    Q_INVOKABLE void confirmResetAll();
    Q_INVOKABLE void answerResetAll(bool yes);
    // The completion sheet's answer: true for "العودة".
    Q_INVOKABLE void answerCompletion(bool goBack);

    Q_INVOKABLE void toggleFavorite(const Zikr &zikr);
    Q_INVOKABLE void toggleCurrentFavorite();
    // The title of the zikr's section when section names are shown; empty
    // when they are not or the section is gone.
    Q_INVOKABLE [[nodiscard]] QString sectionName(const Zikr &zikr) const;
    Q_INVOKABLE void triggerMenu(const QString &value);

    // Keys the screen handles: Space, Enter and Return count; the arrows of
    // the reading direction move (left is next in horizontal pages, which
    // run right to left; down is next in vertical pages and the list);
    // Escape and Back ask to close. True when the key was used.
    Q_INVOKABLE bool handleKey(int key);

    // The view is leaving: drops the pending advance; anything that arrives
    // afterwards (a timer, a dialog's answer) does nothing.
    Q_INVOKABLE void close();

signals:
    void changed();
    // Show position: pages animate over pageAnimationMs when animate; the
    // list brings the card to listScrollAlignment of its height.
    void moveRequested(int position, bool animate);
    void completionRequested();
    void resetAllConfirmationRequested();
    void infoRequested(const Zikr &zikr);
    void snackBarRequested(const QString &text, int durationMs, bool hideCurrent);
    void closeRequested();
    // Something to say once, as it happens: what is left after a count,
    // a zikr completed, the list completed.
    void spoken(const QString &text);

private:
    friend class ReaderAzkarModel;

    void _connectServices();
    void _servicesChanged();
    void _onCompleted(int position);
    void _advance(int from);
    void _showCompletion();
    void _show(const QString &text, int durationMs, bool hideCurrent);
    void _setIndex(int index);

    AppSettings *_settings;
    AzkarLibrary *_library;
    ProgressStore *_progress;
    std::unique_ptr<OneShotTimer> _advanceTimer;
    std::unique_ptr<ReaderAzkarModel> _model;

    QString _title;
    QList<Zikr> _azkar;
    std::optional<int> _startIndex;
    bool _showSectionNames = false;

    int _index = 0;
    std::optional<ReadingMode::Value> _mode;
    bool _initialized = false;
    bool _closed = false;
    bool _resetAllAsked = false;
    bool _completionShown = false;
    QList<QMetaObject::Connection> _connections;
};
