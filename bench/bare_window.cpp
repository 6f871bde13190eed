// The floor of bench_startup: the smallest Qt Quick Controls window of the
// app's style (Material, right to left, the app's window size, a label and
// a button). It tells its moments on standard error as the app does with
// TAZORA_STARTUP_TRACE: "tazora-startup <CLOCK_MONOTONIC ns> <moment>".
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

void mark(const char *moment)
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "tazora-startup %lld %s\n",
        static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec, moment);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    mark("main");
    QGuiApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/bare/bare_window.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    static std::atomic<bool> first { true };
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            if (first.exchange(false))
                mark("first-frame");
        },
        Qt::DirectConnection);
    return QGuiApplication::exec();
}
