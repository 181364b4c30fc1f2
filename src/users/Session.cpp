/*
 * Overwrites the four running totals with sums from the given summary, so a second call replaces
 * the earlier figures instead of adding to them.
 */
#include "users/Session.h"

void TakeSessionTotals(const tSummary& summary)
{
    TeleSessionsTotal = summary.TeleSessions[1] + summary.TeleSessions[2] + summary.TeleSessions[3];
    MemoSessionsTotal = summary.MemoSessions[1] + summary.MemoSessions[2] + summary.MemoSessions[3];
    WortSessionsTotal = summary.WortSessions[1] + summary.WortSessions[2] + summary.WortSessions[3];
    BildSessionsTotal = summary.BildSessions[1] + summary.BildSessions[2] + summary.BildSessions[3];
}
