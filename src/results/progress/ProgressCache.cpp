/*
 * Keeps the records read from a detective's files in memory and reads them again only when
 * something they depend on has changed. Read stamps the folder and the files, compares the result
 * with the stamps, user and day of the last read, and then either reads anew or reuses what it
 * holds. The records of the current run are put behind those of the files, and stored_ marks the
 * border, so the run can be cut off and added again without touching the files.
 */
#include "results/progress/ProgressCache.h"

#include "users/DetectiveFiles.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// The files ReadProgressRecords reads, each in the data folder, and the
// folder itself, which changes when a file is added or renamed. Listed names
// that are not read are kept by name alone: they are among the problems.
std::vector<tProgressCache::Stamp> tProgressCache::stampsOf(const tUser& user, const std::string& dataDir)
{
    std::vector<Stamp> stamps;
    auto stampFile = [&stamps](const std::string& path) {
        Stamp s;
        s.Path = path;
        std::error_code ec;
        const fs::file_status st = fs::status(path, ec);
        // A missing file still gets a stamp, with Exists false, so its later appearance makes the
        // lists differ.
        s.Exists = !ec && fs::exists(st);
        if (s.Exists) {
            if (fs::is_regular_file(st))
                s.Size = fs::file_size(path, ec);
            const auto t = fs::last_write_time(path, ec);
            if (!ec)
                s.Changed = static_cast<std::int64_t>(t.time_since_epoch().count());
        }
        stamps.push_back(std::move(s));
    };
    if (!dataDir.empty())
        stampFile(dataDir);
    for (StatKind kind : kAllKinds) {
        const tOwnRecordFiles own = OwnRecordFiles(user, kind, dataDir);
        for (const std::string& file : own.files)
            stampFile(file);
        for (const std::string& refused : own.refused)
            stamps.push_back(Stamp{refused, 0, 0, false});
    }
    return stamps;
}

const tProgressRecords& tProgressCache::Read(const tUser& user, const std::string& dataDir, const tSessionResults* run,
                                             double today)
{
    // Stamped before the read: a file written in between no longer matches its stamp at the next
    // call and is read again.
    std::vector<Stamp> stamps = stampsOf(user, dataDir);
    // The time of day does not count: 45000.3 and 45000.9 are both day 45000, while a new day
    // forces a read.
    const double day = std::floor(today);
    if (!valid_ || user.Name != user_ || day != day_ || stamps != stamps_) {
        records_ = ReadProgressRecords(user, dataDir, nullptr, today);
        // With 40 records from the files and 3 from the run, the next call cuts 43 back to 40
        // before it adds the run.
        stored_[0] = records_.Tele.size();
        stored_[1] = records_.Memo.size();
        stored_[2] = records_.Wort.size();
        stored_[3] = records_.Bild.size();
        stamps_ = std::move(stamps);
        user_ = user.Name;
        day_ = day;
        valid_ = true;
        ++reads_;
    } else {
        // The run of the last call is replaced by the run as it is now.
        records_.Tele.resize(stored_[0]);
        records_.Memo.resize(stored_[1]);
        records_.Wort.resize(stored_[2]);
        records_.Bild.resize(stored_[3]);
    }
    if (run) {
        tProgressRecords now = ReadProgressRecords(tUser{}, dataDir, run, today);
        records_.Tele.insert(records_.Tele.end(), now.Tele.begin(), now.Tele.end());
        records_.Memo.insert(records_.Memo.end(), now.Memo.begin(), now.Memo.end());
        records_.Wort.insert(records_.Wort.end(), now.Wort.begin(), now.Wort.end());
        records_.Bild.insert(records_.Bild.end(), now.Bild.begin(), now.Bild.end());
    }
    return records_;
}

void tProgressCache::Clear()
{
    valid_ = false;
    stamps_.clear();
    records_ = {};
}
