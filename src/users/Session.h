#pragma once
// The run's one detective and what the run collects for it.
#include "users/Stats.h"

#include <memory>
#include <string>
#include <vector>

// Users of the loaded user file, normally exactly one.
inline std::vector<std::unique_ptr<tUser>> UserList;
// The logged-in detective (owned by UserList), its name or "-".
inline tUser* CurrentUser = nullptr;
inline std::string CurrentUserName = "-";
// DataDir + CurrentUserName + ".mnu".
inline std::string UserFilePath;
// Created at login; null while nobody is logged in.
inline std::unique_ptr<tSessionResults> SessionResults;
// The logged-in detective's summary.
inline tSummary Summary;
// Set at login when results of an earlier run of the detective are still
// waiting to be written (the data folder took no bytes then): this run's
// results cannot be written without losing those, so it saves nothing.
inline bool EarlierResultsPending = false;

// Earlier sessions per work area, from the summary loaded at login.
inline double TeleSessionsTotal = 0.0;
inline double MemoSessionsTotal = 0.0;
inline double WortSessionsTotal = 0.0;
inline double BildSessionsTotal = 0.0;
// Sets the four totals from the summary: the span areas count their three
// modes, the keep-track areas the first three of their four depths.
void TakeSessionTotals(const tSummary& summary);
