#include "users/Stats.h"

#include "core/DateTime.h"

tUser::tUser() : RegisteredOn(Today()) {}

void tSummary::reset()
{
    for (int m = 1; m <= kModeCount; ++m) {
        TeleMax[m] = MemoMax[m] = kMissing;
        TeleSafeAvg[m] = MemoSafeAvg[m] = kMissingDouble;
        TeleSessions[m] = MemoSessions[m] = 0.0;
    }
    for (int d = 1; d <= kMaxDepth; ++d) {
        WortHitPct[d] = BildHitPct[d] = kMissingDouble;
        WortSessions[d] = BildSessions[d] = 0.0;
    }
}
