// Start-up of the real app, as a process, against a bare Qt Quick Controls
// window (Material, bench/bare_window) started the same way in the same
// run, alternately: time from the spawn to the first frame (the splash) and
// to the home shell's first frame after the splash, and the memory held
// once the home shell is shown in full (VmHWM, VmRSS), for a fresh data
// folder, for one holding 200 sections of the user's, and for one with the
// 200 sections, a place set (the prayer strip) and a sync folder holding
// three other devices' five years of daily use. The app reports its
// moments with TAZORA_STARTUP_TRACE=1.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup [runs]
//   TAZORA_STARTUP_APP=/path/to/another/tazora build/bench/bench_startup [runs]
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb build/bench/bench_startup
//   [runs]
#include "bench_goal.h"
#include "bench_support.h"
#include "services/sync_service.h"
#include "storage/sync_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

extern char **environ;

namespace {

constexpr int kSections = 200;
constexpr int kTimeoutMs = 60000;

long long nowNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// One start: milliseconds from the spawn to each moment the process told,
// its memory when it told the last one (kB), and the font files it had
// registered by then (bytes).
struct Start
{
    std::map<std::string, double> ms;
    std::map<std::string, double> kb;
    double fontBytes = 0;
};

std::map<std::string, double> memoryOf(pid_t pid)
{
    std::map<std::string, double> kb;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return kb;
    for (const QByteArray &line : status.readAll().split('\n')) {
        for (const char *key : { "VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem" }) {
            if (line.startsWith(QByteArray(key) + ':'))
                kb[key]
                    = line.mid(int(std::strlen(key)) + 1).trimmed().split(' ').value(0).toDouble();
        }
    }
    return kb;
}

// Runs program with args until it prints `last`, reads its memory, kills it.
Start run(const QString &program, const QStringList &args, const char *last)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<QByteArray> argBytes { QFile::encodeName(program) };
    for (const QString &a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const long long spawned = nowNs();
    const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (err != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(err));
        std::exit(1);
    }

    Start start;
    std::string buffer, output;
    bool done = false;
    const long long deadline = spawned + kTimeoutMs * 1000000LL;
    while (!done && nowNs() < deadline) {
        pollfd p { pipeFds[0], POLLIN, 0 };
        if (poll(&p, 1, 200) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        buffer.append(chunk, size_t(n));
        size_t eol;
        while (!done && (eol = buffer.find('\n')) != std::string::npos) {
            const std::string line = buffer.substr(0, eol);
            buffer.erase(0, eol + 1);
            char moment[64] = {};
            long long ns = 0, bytes = 0;
            char name[256] = {};
            if (std::sscanf(line.c_str(), "tazora-startup %lld %63s", &ns, moment) == 2) {
                start.ms[moment] = (ns - spawned) / 1e6;
                if (std::strcmp(moment, last) == 0) {
                    start.kb = memoryOf(pid);
                    done = true;
                }
            } else if (std::sscanf(line.c_str(), "tazora-startup-font %lld %255s", &bytes, name)
                == 2) {
                start.fontBytes += double(bytes);
            } else if (output.size() < 4000) {
                output += line + '\n';
            }
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(pipeFds[0]);
    if (!done) {
        std::fprintf(
            stderr, "%s never reported \"%s\"; it wrote:\n%s\n", argv[0], last, output.c_str());
        std::exit(1);
    }
    return start;
}

// preferences.json with 198 sections of the user's (5 azkar each) beside
// the two built-in ones, written through the app's own services.
QByteArray seededStore()
{
    QTemporaryDir dir;
    {
        PreferenceStore prefs(dir.path());
        AzkarLibrary library(&prefs);
        for (int s = 0; s < kSections - 2; ++s) {
            QList<Zikr> azkar;
            for (int z = 0; z < 5; ++z)
                azkar.append(
                    Zikr(QString(), QStringLiteral("سُبْحَانَ اللَّهِ وَبِحَمْدِهِ %1").arg(z), 3, QString()));
            const QRgb color = qRgb(40 + (s * 37) % 180, 60 + (s * 53) % 160, 80 + (s * 29) % 150);
            library.saveSection(AzkarSection(QStringLiteral("قسم رقم %1").arg(s + 1),
                library.newSectionType(), SectionIconType::Icon, 0xF02AE, std::nullopt, 0xFFFFFFFF,
                color | 0xFF000000, 0xFF000000, true, false, azkar));
        }
        prefs.flush();
    }
    QFile file(QDir(dir.path()).filePath(QString::fromLatin1(PreferenceStore::kFileName)));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the seeded store was not written\n");
        std::exit(1);
    }
    return file.readAll();
}

// Three other devices' files for a sync folder, by device id.
QMap<QString, QByteArray> threeDevices()
{
    std::mt19937 rng(29);
    QMap<QString, QByteArray> files;
    for (const char *device : { "aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb", "cccccccccccccccc" })
        files.insert(
            QString::fromLatin1(device), bench::syncDeviceFile(QString::fromLatin1(device), rng));
    return files;
}

// The app on a data folder of its own, fresh or holding `store`; with
// `syncFiles`, the store also names a place (Makkah) and a sync folder of
// its own holding those device files (fresh each start: the app adds its
// own file to the folder).
// With `again`, the app has started once on that folder before the start
// that is timed, as on every day but the first: it then finds what it knew
// of the synced devices (sync-state.json) beside the store.
Start runApp(const QString &app, const QByteArray &store,
    const QMap<QString, QByteArray> &syncFiles = {}, bool again = false)
{
    QTemporaryDir dir;
    QByteArray bytes = store;
    if (!syncFiles.isEmpty()) {
        const QString folder = dir.filePath(QStringLiteral("sync"));
        for (auto it = syncFiles.begin(); it != syncFiles.end(); ++it) {
            const QString path = syncfolder::deviceFilePath(folder, it.key());
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                std::exit(1);
            }
        }
        QJsonObject prefs = QJsonDocument::fromJson(store).object();
        prefs.insert(QStringLiteral("prayerPlaceName"), QStringLiteral("مكة المكرمة"));
        prefs.insert(QStringLiteral("prayerCountry"), QStringLiteral("SA"));
        prefs.insert(QStringLiteral("prayerLatitude"), 21.42664);
        prefs.insert(QStringLiteral("prayerLongitude"), 39.82563);
        prefs.insert(QStringLiteral("prayerTimeZone"), QStringLiteral("Asia/Riyadh"));
        prefs.insert(QStringLiteral("prayerMethod"), QStringLiteral("umm-al-qura"));
        prefs.insert(QString::fromLatin1(SyncService::kFolderKey), folder);
        bytes = QJsonDocument(prefs).toJson(QJsonDocument::Compact);
    }
    const QString data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    if (!bytes.isEmpty()) {
        QFile file(QDir(data).filePath(QString::fromLatin1(PreferenceStore::kFileName)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the store\n");
            std::exit(1);
        }
    }
    const QStringList args { QStringLiteral("--data-dir"), data };
    if (again) {
        run(app, args, "home-shown");
        if (!syncFiles.isEmpty()
            && !QFileInfo::exists(
                QDir(data).filePath(QLatin1String(SyncService::kStateFileName)))) {
            std::fprintf(stderr, "the first start wrote no %s\n", SyncService::kStateFileName);
            std::exit(1);
        }
    }
    return run(app, args, "home-shown");
}

struct Series
{
    std::vector<Start> starts;
    double ms(const char *moment) const
    {
        std::vector<double> v;
        for (const Start &s : starts)
            v.push_back(s.ms.count(moment) ? s.ms.at(moment) : 0.0);
        return bench::median(v);
    }
    double mb(const char *key) const
    {
        std::vector<double> v;
        for (const Start &s : starts)
            v.push_back(s.kb.count(key) ? s.kb.at(key) / 1024.0 : 0.0);
        return bench::median(v);
    }
    double fontMb() const
    {
        std::vector<double> v;
        for (const Start &s : starts)
            v.push_back(s.fontBytes / (1024.0 * 1024.0));
        return bench::median(v);
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    // No window here: the children open theirs. Needs the platform only to
    // pass it on.
    QCoreApplication core(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 9);
    const QString benchDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString dir = QFileInfo(benchDir).absolutePath();
    // Another build of the app (an older one, to compare) may be named.
    const QString app = qEnvironmentVariableIsEmpty("TAZORA_STARTUP_APP")
        ? QDir(dir).filePath(QStringLiteral("../tazora"))
        : qEnvironmentVariable("TAZORA_STARTUP_APP");
    const QString bare = QDir(dir).filePath(QStringLiteral("bare_window"));
    for (const QString &p : { app, bare }) {
        if (!QFileInfo(p).isExecutable()) {
            std::fprintf(stderr, "not built: %s\n", qPrintable(p));
            return 2;
        }
    }
    qputenv("TAZORA_STARTUP_TRACE", "1");
    const QByteArray seeded = seededStore();
    const QMap<QString, QByteArray> devices = threeDevices();

    // Warm-up: the page cache and the shader and font caches on disk.
    run(bare, {}, "first-frame");
    runApp(app, {});
    runApp(app, seeded);
    runApp(app, seeded, devices);

    Series base, fresh, full, synced, again;
    for (int r = 0; r < runs; ++r) {
        base.starts.push_back(run(bare, {}, "first-frame"));
        fresh.starts.push_back(runApp(app, {}));
        full.starts.push_back(runApp(app, seeded));
        synced.starts.push_back(runApp(app, seeded, devices));
        again.starts.push_back(runApp(app, seeded, devices, true));
    }

    const double bf = base.ms("first-frame");
    const double bHwm = base.mb("VmHWM"), bRss = base.mb("VmRSS");
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : "?";
    std::printf("start-up, %d runs each, alternating (medians), platform %s, %ld cores, "
                "load %s\n",
        runs, qgetenv("QT_QPA_PLATFORM").constData(), sysconf(_SC_NPROCESSORS_ONLN),
        load.constData());
    std::printf("%-34s %9s %7s %9s %9s %9s %8s %8s %8s\n", "", "main", "first", "ratio", "home",
        "VmHWM", "ratio", "VmRSS", "ratio");
    std::printf("%-34s %7.1fms %5.0fms %9s %9s %7.1fMB %8s %6.1fMB %8s\n", "bare window (baseline)",
        base.ms("main"), bf, "1.00x", "-", bHwm, "1.00x", bRss, "1.00x");
    for (const auto &[label, s] : { std::pair { "tazora, fresh data folder", &fresh },
             std::pair { "tazora, 200 sections", &full },
             std::pair { "tazora, 200 + place + sync", &synced },
             std::pair { "  the same, started before", &again } }) {
        const double f = s->ms("first-frame");
        std::printf("%-34s %7.1fms %5.0fms %8.2fx %7.0fms %7.1fMB %7.2fx %6.1fMB %7.2fx\n", label,
            s->ms("main"), f, f / bf, s->ms("home-frame"), s->mb("VmHWM"), s->mb("VmHWM") / bHwm,
            s->mb("VmRSS"), s->mb("VmRSS") / bRss);
    }
    std::printf("\nwhere the app's time goes (medians, ms from the spawn):\n");
    for (const auto &[label, s] :
        { std::pair { "fresh", &fresh }, std::pair { "200 sections", &full },
            std::pair { "200+place+sync", &synced }, std::pair { "  again", &again } }) {
        std::printf("  %-13s main %.1f, services %.1f, QML loaded %.1f, first frame %.1f, "
                    "splash done %.1f, home frame %.1f, home shown %.1f\n",
            label, s->ms("main"), s->ms("services"), s->ms("qml-loaded"), s->ms("first-frame"),
            s->ms("splash-done"), s->ms("home-frame"), s->ms("home-shown"));
    }
    std::printf("\nresident memory when the home shell is shown (medians, MB):\n");
    std::printf("  %-26s anon %6.1f  file %6.1f  shmem %5.1f\n", "bare window (first frame)",
        base.mb("RssAnon"), base.mb("RssFile"), base.mb("RssShmem"));
    for (const auto &[label, s] :
        { std::pair { "tazora, fresh", &fresh }, std::pair { "tazora, 200 sections", &full },
            std::pair { "tazora, 200 + place + sync", &synced },
            std::pair { "  the same, started before", &again } }) {
        std::printf("  %-26s anon %6.1f  file %6.1f  shmem %5.1f\n", label, s->mb("RssAnon"),
            s->mb("RssFile"), s->mb("RssShmem"));
    }
    const double fonts = fresh.fontMb();
    std::printf("\nfont files registered by then: %.2f MB\n", fonts);
    std::printf("goals: first frame <= 1.2x bare (%.0f ms): fresh %.0f ms, 200 sections %.0f ms, "
                "200 + place + sync %.0f ms, again %.0f ms\n",
        1.2 * bf, fresh.ms("first-frame"), full.ms("first-frame"), synced.ms("first-frame"),
        again.ms("first-frame"));
    std::printf("       VmRSS <= 1.5x bare + fonts in use (%.1f MB): fresh %.1f MB, 200 sections "
                "%.1f MB, 200 + place + sync %.1f MB, again %.1f MB\n",
        1.5 * bRss + fonts, fresh.mb("VmRSS"), full.mb("VmRSS"), synced.mb("VmRSS"),
        again.mb("VmRSS"));
    // The goals by name for scripts/bench: "full" is the folder with 200
    // sections, a place and three synced devices; "full_again" the same
    // started a second time.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM") == "offscreen" ? "offscreen" : "xvfb";
    for (const auto &[name, s] : { std::pair { "fresh", &fresh }, std::pair { "full", &synced },
             std::pair { "full_again", &again } }) {
        const QByteArray frame = "startup.first_frame." + platform + '.' + name;
        bench::goalRatio(frame.constData(), s->ms("first-frame"), bf, "ms", 1.2);
        const QByteArray memory = "startup.memory." + platform + '.' + name;
        bench::goalFigure(memory.constData(), s->mb("VmRSS"), bRss, "MB", 1.5 * bRss + fonts);
    }
    return 0;
}
