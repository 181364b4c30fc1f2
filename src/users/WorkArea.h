#pragma once
// The four work areas, counted two ways for two jobs: WorkArea by the doors
// of the main window, left to right (the chains, the tips and their tables);
// StatKind in the order the detective's files are always handled (the user
// file's fields, the summary files, closing). The two meet only through
// KindOfArea and AreaOfKind.

// Number of the door, 1..4; the tips' tables are indexed by it.
enum WorkArea : int { kWordArea = 1, kPictureArea = 2, kTeleArea = 3, kMemoArea = 4 };
constexpr WorkArea kAllAreas[] = {kWordArea, kPictureArea, kTeleArea, kMemoArea};

// The four kinds of exercise, in the order their files are always handled.
enum class StatKind { Tele = 0, Memo = 1, Wort = 2, Bild = 3 };
constexpr StatKind kAllKinds[] = {StatKind::Tele, StatKind::Memo, StatKind::Wort, StatKind::Bild};

constexpr StatKind KindOfArea(WorkArea area)
{
    switch (area) {
    case kWordArea:
        return StatKind::Wort;
    case kPictureArea:
        return StatKind::Bild;
    case kTeleArea:
        return StatKind::Tele;
    case kMemoArea:
    default:
        return StatKind::Memo;
    }
}

constexpr WorkArea AreaOfKind(StatKind kind)
{
    switch (kind) {
    case StatKind::Wort:
        return kWordArea;
    case StatKind::Bild:
        return kPictureArea;
    case StatKind::Tele:
        return kTeleArea;
    case StatKind::Memo:
    default:
        return kMemoArea;
    }
}
