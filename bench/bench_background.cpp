// Resident memory of the app kept running for its reminders, against a
// bare Qt application that shows only a tray icon, all in the same run:
//   open       the window up on the sections page (reminders on)
//   closed     the same process after its window was closed to the tray
//              (it has become a fresh --background start of itself by then:
//              the same process id, without the window's libraries)
//   background started with --background: no window made at all
//   bare tray  bench/bare_tray.cpp: a QApplication with one QSystemTrayIcon
//              and nothing else
// Real processes on a private X server (Xvfb) with a window manager
// (openbox) and an XEmbed tray (wmdocker), which the tray needs; VmRSS and
// VmHWM read from /proc/PID/status.
//
//   build/bench/bench_background [runs]      default 3
#include "bench_goal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Memory
{
    double rssMb = 0;
    double hwmMb = 0;
    // Of the resident memory: the process's own (heap, stacks) and pages of
    // mapped files (the libraries, shared with every other Qt program).
    double anonMb = 0;
    double fileMb = 0;
};

Memory memoryOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    Memory m;
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const auto kb = [&] { return line.simplified().split(' ').value(1).toDouble() / 1024.0; };
        if (line.startsWith("VmRSS:"))
            m.rssMb = kb();
        else if (line.startsWith("VmHWM:"))
            m.hwmMb = kb();
        else if (line.startsWith("RssAnon:"))
            m.anonMb = kb();
        else if (line.startsWith("RssFile:"))
            m.fileMb = kb();
    }
    return m;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void settle(int ms)
{
    QThread::msleep(ms);
}

QString run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A data folder with the morning reminder on (far from now: nothing fires).
QString dataWithReminders(QTemporaryDir &root, const QString &name)
{
    const QString dir = root.filePath(name);
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/preferences.json"));
    f.open(QIODevice::WriteOnly);
    f.write(R"({"morningReminder": true, "trayNoticeShown": true})");
    return dir;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString tazora = QCoreApplication::applicationDirPath() + QStringLiteral("/../tazora");
    for (const char *tool : { "Xvfb", "openbox", "wmdocker", "xdotool" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("skipped: %s is not installed (scripts/setup)\n", tool);
            return 0;
        }
    }

    QTemporaryDir root;
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") });
    xvfb.waitForReadyRead(10000);
    const QString display = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine()).trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path());
    // No session bus: the tray is XEmbed, and notifications play no part.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess wm;
    wm.setProcessEnvironment(env);
    wm.start(QStringLiteral("openbox"), {});
    QProcess tray;
    tray.setProcessEnvironment(env);
    tray.start(QStringLiteral("wmdocker"), {});
    settle(1500);

    std::vector<double> open, openHwm, closed, closedHwm, background, bare;
    std::vector<double> openAnon, closedAnon, backgroundAnon, bareAnon;
    for (int i = 0; i < runs; ++i) {
        QProcess a;
        a.setProcessEnvironment(env);
        a.start(tazora,
            { QStringLiteral("--data-dir"),
                dataWithReminders(root, QStringLiteral("a%1").arg(i)) });
        a.waitForStarted();
        settle(6000); // splash (1.8 s) and the sections page, drawn
        const Memory o = memoryOf(a.processId());
        const QString wid = run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(a.processId()) },
            env)
                                .section(QLatin1Char('\n'), 0, 0);
        run(QStringLiteral("xdotool"),
            { QStringLiteral("windowactivate"), QStringLiteral("--sync"), wid }, env);
        run(QStringLiteral("xdotool"),
            { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+q") },
            env);
        settle(4000);
        const bool stayed = a.state() == QProcess::Running;
        const Memory c = memoryOf(a.processId());
        if (!stayed || wid.isEmpty()) {
            std::printf("run %d: the window %s\n", i,
                wid.isEmpty() ? "was not found" : "quit instead of going to the tray");
            return 1;
        }
        open.push_back(o.rssMb);
        openAnon.push_back(o.anonMb);
        closedAnon.push_back(c.anonMb);
        openHwm.push_back(o.hwmMb);
        closed.push_back(c.rssMb);
        closedHwm.push_back(c.hwmMb);
        a.kill();
        a.waitForFinished();

        QProcess b;
        b.setProcessEnvironment(env);
        b.start(tazora,
            { QStringLiteral("--background"), QStringLiteral("--data-dir"),
                dataWithReminders(root, QStringLiteral("b%1").arg(i)) });
        b.waitForStarted();
        settle(4000);
        const Memory bg = memoryOf(b.processId());
        background.push_back(bg.rssMb);
        backgroundAnon.push_back(bg.anonMb);
        b.kill();
        b.waitForFinished();

        QProcess t;
        t.setProcessEnvironment(env);
        t.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bare_tray"), {});
        t.waitForStarted();
        settle(3000);
        const Memory bt = memoryOf(t.processId());
        bare.push_back(bt.rssMb);
        bareAnon.push_back(bt.anonMb);
        t.kill();
        t.waitForFinished();
    }
    tray.kill();
    wm.kill();
    xvfb.kill();
    tray.waitForFinished();
    wm.waitForFinished();
    xvfb.waitForFinished();

    const double base = median(bare);
    const double baseAnon = median(bareAnon);
    std::printf("%d runs, medians; Xvfb (llvmpipe), openbox, wmdocker as the tray\n", runs);
    std::printf("%-44s %9s %8s %9s %8s %9s\n", "process", "VmRSS MB", "x bare", "RssAnon", "x bare",
        "VmHWM MB");
    const auto row = [&](const char *what, double rss, double anon, double hwm) {
        std::printf("%-44s %9.1f %8.2f %9.1f %8.2f %9s\n", what, rss, rss / base, anon,
            anon / baseAnon, hwm > 0 ? qPrintable(QString::number(hwm, 'f', 1)) : "");
    };
    row("bare QApplication with a tray icon", base, baseAnon, 0);
    row("window open, sections page (reminders on)", median(open), median(openAnon),
        median(openHwm));
    row("the same, window closed to the tray", median(closed), median(closedAnon),
        median(closedHwm));
    row("started with --background (no window yet)", median(background), median(backgroundAnon), 0);
    bench::goalFigure("background.tray_memory", median(closed), base, "MB", 50);
    return 0;
}
