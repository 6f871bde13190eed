// Loading a large library and saving one section, against a bare JSON parse
// of the same preferences file measured in the same run.
//
//   build/bench/bench_library [runs]
#include "models/json.h"
#include "services/azkar_library.h"
#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()> &f)
{
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// 200 sections, 50 vowelled azkar each: 10,000 in all.
QStringList generatedSections()
{
    const QString words[] = { QStringLiteral("سُبْحَانَ"), QStringLiteral("اللَّهِ"),
        QStringLiteral("وَبِحَمْدِهِ"), QStringLiteral("الْعَظِيمِ"), QStringLiteral("أَسْتَغْفِرُ"),
        QStringLiteral("لَا إِلَٰهَ"), QStringLiteral("إِلَّا"), QStringLiteral("هُوَ") };
    QStringList sections;
    for (int s = 0; s < 200; ++s) {
        const QString type = QStringLiteral("custom_%1").arg(1700000000000000LL + s);
        QList<Zikr> azkar;
        for (int z = 0; z < 50; ++z) {
            QString text;
            for (int w = 0; w < 30; ++w)
                text += words[(s + z + w) % 8] + u' ';
            azkar.append(Zikr(type + u'#' + QString::number(z), text + u'\n', 1 + z % 10,
                QStringLiteral("رواه مسلم\n")));
        }
        const AzkarSection section(QStringLiteral("قسم %1").arg(s), type, SectionIconType::Icon,
            0xE0EF, std::nullopt, 0xFFFFFFFF, 0xFF0E7C6B, 0xFF1B2622, true, false, azkar);
        sections.append(json::dumpString(section.toMap()));
    }
    return sections;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;

    QTemporaryDir dir;
    {
        PreferenceStore seed(dir.path());
        seed.setStringList(QStringLiteral("userSections"), generatedSections());
    }
    QFile file(dir.filePath(QStringLiteral("preferences.json")));
    file.open(QIODevice::ReadOnly);
    const std::string bytes = file.readAll().toStdString();

    std::vector<double> parse, open, load, save;
    for (int r = 0; r < runs; ++r) {
        parse.push_back(timeMs([&] {
            auto j = json::parse(bytes);
            if (!j)
                std::abort();
        }));
        std::unique_ptr<PreferenceStore> store;
        open.push_back(timeMs([&] { store = std::make_unique<PreferenceStore>(dir.path()); }));
        std::unique_ptr<AzkarLibrary> library;
        load.push_back(timeMs([&] { library = std::make_unique<AzkarLibrary>(store.get()); }));
        const AzkarSection one = library->sections().at(100);
        save.push_back(timeMs([&] {
            library->saveSection(one.copyWith({ .title = QStringLiteral("معدل %1").arg(r) }));
        }));
        store->flush();
    }

    const double p = median(parse), o = median(open), l = median(load), s = median(save);
    std::printf(
        "file: %.2f MB, 200 sections, 10000 azkar, %d runs (medians)\n", bytes.size() / 1e6, runs);
    std::printf("bare JSON parse of the file      %8.2f ms  (baseline)\n", p);
    std::printf("PreferenceStore open             %8.2f ms  %5.2fx\n", o, o / p);
    std::printf("AzkarLibrary construct (load)    %8.2f ms  %5.2fx\n", l, l / p);
    std::printf("open + load (start-up total)     %8.2f ms  %5.2fx\n", o + l, (o + l) / p);
    std::printf("saveSection of one section (UI)  %8.2f ms  %5.2fx\n", s, s / p);
    return 0;
}
