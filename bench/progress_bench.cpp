// Opening the "Verlauf" window for a detective with twenty years of daily
// series in every work area: monthly record files as the program writes
// them, then the window filled and drawn for "alles", several times over.
//
//   quorvel_bench_progress [years] [rounds]
//
// Runs offscreen; prints each opening's time and the median of the openings
// after the first.
#include "results/progress/ui/TVerlaufDlg.h"

#include "core/DateTime.h"
#include "core/Globals.h"
#include "users/RecordFiles.h"
#include "users/Session.h"
#include "widgets/DesignFonts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// One series of each kind every day from the first year on; the files are
// named like the program's, one per kind and month.
void plant(const fs::path& dir, tUser& user, int firstYear, int years)
{
    std::map<std::string, std::string> files;
    const double first = EncodeDate(firstYear, 1, 1);
    const double last = EncodeDate(firstYear + years, 1, 1);
    for (double d = first; d < last; d += 1) {
        const DateParts p = DecodeDateTime(d);
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d_%02d.dat", p.year % 100, p.month);
        const int i = static_cast<int>(d - first);
        tTeleStat tel;
        tel.Mode = static_cast<std::int16_t>(1 + i % 3);
        tel.StartTime = d + 0.4;
        tel.SafeLength = 4 + (i / 200) % 4;
        files[std::string("BenchTS") + suffix] += EncodeRecord(tel);
        tBmpSndStat seq;
        seq.Mode = static_cast<std::int16_t>(1 + i % 3);
        seq.StartTime = d + 0.45;
        seq.SafeLength = 3 + (i / 300) % 4;
        files[std::string("BenchBS") + suffix] += EncodeRecord(seq);
        tWortKatStat w;
        w.StartTime = d + 0.5;
        w.Queries = {0, 5, 5, 5, 5};
        w.Hits = {0, 5, static_cast<std::uint16_t>(i % 6), 2, 1};
        files[std::string("BenchWS") + suffix] += EncodeRecord(w);
        tBmpKatStat b;
        b.StartTime = d + 0.55;
        b.Queries = {0, 5, 5, 5, 5};
        b.Hits = {0, 4, static_cast<std::uint16_t>(i % 5), 3, 1};
        files[std::string("BenchBK") + suffix] += EncodeRecord(b);
    }
    for (const auto& [name, bytes] : files) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        const std::string kind = name.substr(5, 2);
        auto& list = kind == "TS"   ? user.TeleFiles
                     : kind == "BS" ? user.MemoFiles
                     : kind == "WS" ? user.WortFiles
                                    : user.BildFiles;
        list.push_back((dir / name).string());
    }
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The processor time of this process: unlike the clock on the wall it does
// not count the time other programs on a busy machine take.
double cpuMs()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}
} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    const int years = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(2, std::atoi(argv[2])) : 5;

    const fs::path dir = fs::temp_directory_path() / ("quorvel-progress-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    tUser user;
    user.Name = "Bench";
    const int today = DecodeDateTime(Today()).year;
    plant(dir, user, today - years, years);
    DataDir = dir.string() + "/";
    CurrentUser = &user;
    CurrentUserName = user.Name;
    SessionResults = std::make_unique<tSessionResults>();
    std::printf("%d years, %zu record files\n", years,
                user.TeleFiles.size() + user.MemoFiles.size() + user.WortFiles.size() + user.BildFiles.size());

    TVerlaufDlg dlg;
    dlg.resize(1024, 768);
    QImage image(dlg.size(), QImage::Format_RGB32);
    std::vector<double> times, cpu;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuMs();
        dlg.SetArea(r % 2);
        dlg.FillData();
        dlg.SetPeriod(ProgressPeriod::All);
        const double filled = msSince(t0);
        QPainter p(&image);
        dlg.render(&p);
        p.end();
        times.push_back(msSince(t0));
        cpu.push_back(cpuMs() - c0);
        std::printf("opening %d (%s): %.1f ms (%.1f ms reading and computing, %.1f ms drawing), processor %.1f ms\n",
                    r + 1, r % 2 ? "span" : "keep-track", times.back(), filled, times.back() - filled, cpu.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("first opening %.1f ms (processor %.1f ms), median of the later openings %.1f ms (processor %.1f ms)\n",
                times.front(), cpu.front(), median({times.begin() + 1, times.end()}),
                median({cpu.begin() + 1, cpu.end()}));
    CurrentUser = nullptr;
    fs::remove_all(dir);
    return 0;
}
