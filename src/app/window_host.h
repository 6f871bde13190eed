#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QQmlApplicationEngine;

// Holds the window and the QML engine behind it, so that a window closed
// to the tray can be let go of whole (scene, items, images, the engine's
// caches) and made again when it is wanted.
class WindowHost final : public QObject
{
    Q_OBJECT

public:
    // Makes the engine and loads the window into it.
    using Loader = std::function<std::unique_ptr<QQmlApplicationEngine>()>;

    explicit WindowHost(Loader load, QObject *parent = nullptr);
    ~WindowHost() override;

    [[nodiscard]] bool isOpen() const { return bool(_engine); }
    // Loads the window if it was let go of; an open one stays as it is.
    void show();
    // Lets go of the window and its engine once control is back in the
    // event loop (the window may be closing right now).
    void release();

private:
    Loader _load;
    std::unique_ptr<QQmlApplicationEngine> _engine;
};
