/*
 * Decides where the main window opens and keeps track of where it was, so the next start can put
 * it back. read turns the five stored preference values into a Saved rectangle, or none when any
 * is missing or out of range. place then fits that rectangle against the available screen areas,
 * primary first, and write does the reverse. attach ties these to one QWindow: it places it
 * through the store given at construction, _follow keeps the last normal-state geometry in
 * _normal, and _store saves it with the maximised flag whenever the window is hidden.
 */
#include "services/window_geometry.h"

#include "storage/preference_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// With a 1920x1040 screen the cap is 1728x936, so 1100x760 stands; with 1024x600 the cap is
// 921x540, the minimum lifts it to 921x560, and that fits the screen.
QSize firstSize(const QRect &screen)
{
    const QSize cap(int(screen.width() * WindowGeometry::kScreenShare),
        int(screen.height() * WindowGeometry::kScreenShare));
    QSize size = WindowGeometry::kFirstSize.boundedTo(cap).expandedTo(WindowGeometry::kMinimumSize);
    // A screen smaller than the minimum: the screen wins.
    return size.boundedTo(screen.size());
}

QRect centred(const QSize &size, const QRect &screen)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(screen.center());
    return rect;
}

// Moves (and if need be shrinks) rect so that it lies within screen.
QRect within(QRect rect, const QRect &screen)
{
    rect.setSize(rect.size().expandedTo(WindowGeometry::kMinimumSize).boundedTo(screen.size()));
    // QRect::right() is left + width - 1, hence the + 1. The size was bounded to the screen first,
    // so the clamp's upper bound never falls below its lower one; for screen x 0..1919 and width
    // 800, left ends in 0..1120.
    rect.moveLeft(std::clamp(rect.left(), screen.left(), screen.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), screen.top(), screen.bottom() + 1 - rect.height()));
    return rect;
}

// The 64-bit product keeps width * height from overflowing int; an empty intersection counts as no
// area.
qint64 area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

WindowGeometry::Placement WindowGeometry::place(const Saved &saved, const QList<QRect> &screens)
{
    // With no screen known, the saved or first position is kept unchecked and only the minimum
    // size is enforced.
    if (screens.isEmpty()) {
        const QRect rect = saved.rect.value_or(QRect(QPoint(0, 0), kFirstSize));
        return { QRect(rect.topLeft(), rect.size().expandedTo(kMinimumSize)), saved.maximized };
    }
    const QRect primary = screens.constFirst();
    if (!saved.rect)
        return { centred(firstSize(primary), primary), saved.maximized };

    // The screen that shows most of the window; when none shows enough of
    // it (a screen unplugged, a position from another setup), the primary
    // one, and the window centred there.
    const QRect rect = *saved.rect;
    QRect best;
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(rect);
        // Both sides must reach kMinVisible, so a long thin strip does not count. The strict >
        // keeps the earlier screen on a tie, which favours the primary.
        if (area(common) > bestArea && common.width() >= kMinVisible
            && common.height() >= kMinVisible) {
            best = screen;
            bestArea = area(common);
        }
    }
    // No screen shows a 64x64 piece: the saved size, clamped to the primary, is kept but the
    // position is dropped.
    if (bestArea == 0)
        return { centred(within(rect, primary).size(), primary), saved.maximized };
    return { within(rect, best), saved.maximized };
}

WindowGeometry::Saved WindowGeometry::read(const PreferenceStore &prefs)
{
    Saved saved;
    saved.maximized = prefs.getBool(key(kMaximizedKey)).value_or(false);
    const auto x = prefs.getInt(key(kXKey));
    const auto y = prefs.getInt(key(kYKey));
    const auto w = prefs.getInt(key(kWidthKey));
    const auto h = prefs.getInt(key(kHeightKey));
    if (!x || !y || !w || !h)
        return saved;
    // Widths and heights must be at least 1 and positions within ±kLimit, which also keeps the int
    // casts below from overflowing.
    const auto fits = [](qint64 v, qint64 low) { return v >= low && v <= kLimit; };
    if (!fits(*x, -kLimit) || !fits(*y, -kLimit) || !fits(*w, 1) || !fits(*h, 1))
        return saved;
    saved.rect = QRect(int(*x), int(*y), int(*w), int(*h));
    return saved;
}

void WindowGeometry::write(PreferenceStore &prefs, const QRect &normal, bool maximized)
{
    // An invalid rectangle (zero or negative size, as a default QRect has) leaves the stored
    // rectangle as it was; only the maximised flag is written.
    if (normal.isValid()) {
        prefs.setInt(key(kXKey), normal.x());
        prefs.setInt(key(kYKey), normal.y());
        prefs.setInt(key(kWidthKey), normal.width());
        prefs.setInt(key(kHeightKey), normal.height());
    }
    prefs.setBool(key(kMaximizedKey), maximized);
}

WindowGeometry::WindowGeometry(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
{ }

void WindowGeometry::attach(QWindow *window)
{
    _window = window;
    if (!window)
        return;
    QList<QRect> screens;
    // The primary is added first because place takes the list's first entry as the primary screen.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    const Placement placement = place(read(*_prefs), screens);
    window->setMinimumSize(kMinimumSize);
    window->setGeometry(placement.rect);
    // Seeding _normal means a window hidden before any move or resize still stores this placement.
    _normal = placement.rect;
    // The geometry is set before the maximised state, so _normal holds the normal rectangle even
    // for a window that opens maximised.
    if (placement.maximized)
        window->setWindowStates(Qt::WindowMaximized);

    connect(window, &QWindow::xChanged, this, &WindowGeometry::_follow);
    connect(window, &QWindow::yChanged, this, &WindowGeometry::_follow);
    connect(window, &QWindow::widthChanged, this, &WindowGeometry::_follow);
    connect(window, &QWindow::heightChanged, this, &WindowGeometry::_follow);
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            _store();
    });
}

void WindowGeometry::_follow()
{
    // Geometry while maximised, full screen or minimised is ignored, so _normal keeps the last
    // plain-state rectangle.
    if (_window && _window->isVisible() && _window->windowStates() == Qt::WindowNoState)
        _normal = _window->geometry();
}

void WindowGeometry::_store()
{
    // _window is a QPointer and reads null once the window is destroyed; nothing is stored then.
    if (!_window)
        return;
    write(*_prefs, _normal, _window->windowStates().testFlag(Qt::WindowMaximized));
}
