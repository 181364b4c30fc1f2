/*
 * Keeps one list that pairs a file name with the function that draws it, and serves both the name
 * lookups and the generation from it. Building the list draws nothing. GeneratePictures lets
 * several threads take jobs from the list through a shared atomic index, and the first failure
 * keeps further jobs from starting. A picture added to Jobs is therefore known to the lookups and
 * generated without further changes.
 */
#include "Pictures.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include "Art.h"
#include "ArtPictures.h"

namespace {

struct Job {
    std::string file;
    std::function<QImage()> draw;
};

// Yields 11 groups of four, 10 single items and 17 separate pictures, 71 jobs in all.
std::vector<Job> Jobs()
{
    std::vector<Job> jobs;
    auto add = [&](const std::string& file, std::function<QImage()> draw) { jobs.push_back({file, std::move(draw)}); };
    // Keep-track groups; the program spells some names in capitals.
    const struct {
        const char* group;
        const char* files[4];
    } groups[] = {
        {"Abdruck", {"Abdruck_1.bmp", "Abdruck_2.bmp", "Abdruck_3.bmp", "Abdruck_4.bmp"}},
        {"Hemd", {"Hemd_1.bmp", "Hemd_2.bmp", "Hemd_3.bmp", "Hemd_4.bmp"}},
        {"Hut", {"Hut_1.bmp", "Hut_2.bmp", "Hut_3.bmp", "Hut_4.bmp"}},
        {"KOFFER", {"KOFFER_1.BMP", "KOFFER_2.BMP", "KOFFER_3.BMP", "KOFFER_4.BMP"}},
        {"LKW", {"LKW_1.bmp", "LKW_2.bmp", "LKW_3.bmp", "LKW_4.bmp"}},
        {"Mann", {"Mann_1.bmp", "Mann_2.bmp", "Mann_3.bmp", "Mann_4.bmp"}},
        {"Schluessel", {"Schluessel_1.bmp", "Schluessel_2.bmp", "Schluessel_3.bmp", "Schluessel_4.bmp"}},
        {"Schuh", {"Schuh_1.bmp", "Schuh_2.bmp", "Schuh_3.bmp", "Schuh_4.bmp"}},
        {"S", {"S_1.bmp", "S_2.bmp", "S_3.bmp", "S_4.bmp"}},
        {"TASCHE", {"TASCHE_1.BMP", "TASCHE_2.BMP", "TASCHE_3.BMP", "tasche_4.bmp"}},
        {"Tuch", {"Tuch_1.bmp", "Tuch_2.bmp", "Tuch_3.bmp", "Tuch_4.bmp"}},
    };
    // The captures are copies, because the stored function runs long after the local tables and
    // loop variables are gone. Variants count from 1, the file array from 0: v = 1 takes files[0].
    for (const auto& g : groups)
        for (int v = 1; v <= 4; ++v)
            add(g.files[v - 1], [g = QString(g.group), v] { return art::GroupItem(g, v); });
    const struct {
        const char* item;
        const char* file;
    } items[] = {{"Auto", "Auto.bmp"},   {"Huhn", "Huhn.bmp"},       {"Harfe", "Harfe.bmp"},
                 {"Hund", "Hund.bmp"},   {"Kuh", "Kuh.bmp"},         {"Orgel", "Orgel.bmp"},
                 {"Trommel", "Trommel.bmp"}, {"Trompete", "Trompete.bmp"}, {"Geige", "geige.bmp"},
                 {"Vogel", "Vogel.bmp"}};
    for (const auto& it : items)
        add(it.file, [n = QString(it.item)] { return art::SequenceItem(n); });
    // One file serves both spellings the program uses ("Tueren2.bmp" and
    // "tueren2.bmp"); lookups ignore case.
    add("tueren2.bmp", art::Doors);
    add("schluessel.bmp", art::KeyRack);
    add("Titel.bmp", art::Title);
    add("Credits.bmp", art::Credits);
    add("beach.bmp", art::Beach);
    add("Wolken.bmp", art::Clouds);
    add("Sterne.bmp", art::Stars);
    add("Hintergrund.bmp", art::Background);
    add("Logo.bmp", [] { return art::Logo(false); });
    add("logo_klein.bmp", [] { return art::Logo(true); });
    add("FAX.BMP", [] { return art::Fax(0); });
    add("FAX1.BMP", [] { return art::Fax(1); });
    add("FAX2.BMP", [] { return art::Fax(2); });
    add("richtig.bmp", [] { return art::Mark("richtig"); });
    add("falsch.bmp", [] { return art::Mark("falsch"); });
    add("ok.bmp", [] { return art::Mark("ok"); });
    add("punkt.bmp", art::Dot);
    return jobs;
}

std::string Lower(std::string s)
{
    // The cast to unsigned char matters: tolower has undefined behaviour for negative values other
    // than EOF.
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

const std::vector<std::string>& PictureFileNames()
{
    // Built on the first call and then shared; the language makes this initialisation safe even
    // when threads race for it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& j : Jobs())
            n.push_back(j.file);
        return n;
    }();
    return names;
}

bool IsPictureName(const std::string& name)
{
    // The caller passes the bare name, so "kuh" becomes "kuh.bmp" and matches "Kuh.bmp".
    const std::string wanted = Lower(name + ".bmp");
    for (const auto& f : PictureFileNames())
        if (Lower(f) == wanted)
            return true;
    return false;
}

bool GeneratePictures(const std::string& bmpDir, int threads, const std::function<void(const std::string&)>& log,
                      std::string* error)
{
    const std::vector<Job> jobs = Jobs();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    auto work = [&] {
        // The atomic increment hands out an index once, so no two threads draw the same picture. A
        // failure stops the taking of new jobs, while pictures already in work are still finished.
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            const QImage img = jobs[i].draw();
            std::string err;
            if (!art::SaveBmp(img, bmpDir + "/" + jobs[i].file, &err)) {
                // Several workers can fail at nearly the same time; the lock keeps their writes to
                // the error string apart.
                std::lock_guard<std::mutex> g(lock);
                failed = true;
                *error = err;
                return;
            }
            // Messages are passed on one at a time, but from worker threads and in order of
            // completion, not in list order.
            std::lock_guard<std::mutex> g(lock);
            log(jobs[i].file + " " + std::to_string(img.width()) + "x" + std::to_string(img.height()));
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: threads = 4 starts three more,
    // and 1 or less runs everything here.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The workers use local variables by reference, so they must all have ended before this
    // function returns.
    for (auto& t : pool)
        t.join();
    return !failed;
}
