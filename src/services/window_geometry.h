#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class PreferenceStore;
class QWindow;

// Where the main window opens: on the first start at a desktop size
// (1100 x 760, never more than 90 % of the screen, centred on the primary
// screen); after that where the last session left it, size, position and
// maximised state, pulled back onto a screen when that screen is gone.
// The geometry lives in preferences.json beside the settings; a broken
// value falls back to the first-start placement, a value of the wrong type
// reads as absent (as the store has it).
class WindowGeometry final : public QObject
{
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize { 360, 560 };
    static constexpr QSize kFirstSize { 1100, 760 };
    // Of the available screen, at most, on the first start.
    static constexpr double kScreenShare = 0.9;
    // A remembered window must show at least this much of itself on some
    // screen to stay where it was.
    static constexpr int kMinVisible = 64;
    // Sizes and positions beyond this are not a window's: a broken value.
    static constexpr int kLimit = 100000;

    static constexpr const char *kXKey = "windowX";
    static constexpr const char *kYKey = "windowY";
    static constexpr const char *kWidthKey = "windowWidth";
    static constexpr const char *kHeightKey = "windowHeight";
    static constexpr const char *kMaximizedKey = "windowMaximized";

    struct Placement
    {
        QRect rect;
        bool maximized = false;
        friend bool operator==(const Placement &, const Placement &) = default;
    };

    // The rectangle and state the last session left, as stored; nullopt
    // rectangle when any part is absent or broken.
    struct Saved
    {
        std::optional<QRect> rect;
        bool maximized = false;
    };

    // The placement for these available screen areas (the primary first).
    [[nodiscard]] static Placement place(const Saved &saved, const QList<QRect> &screens);
    [[nodiscard]] static Saved read(const PreferenceStore &prefs);
    static void write(PreferenceStore &prefs, const QRect &normal, bool maximized);

    explicit WindowGeometry(PreferenceStore *prefs, QObject *parent = nullptr);

    // Places the window from the store, then follows it and stores where
    // it was when it is hidden (closed).
    void attach(QWindow *window);

private:
    void _follow();
    void _store();

    PreferenceStore *_prefs;
    QPointer<QWindow> _window;
    // The last geometry while neither maximised nor full screen: what a
    // maximised window returns to next time.
    QRect _normal;
};
