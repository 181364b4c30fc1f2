/*
 * Holds the wording of the built-in praise and advice tips as fixed tables of string views.
 * Position alone gives a line its meaning, so rows and padding must keep their places. The word
 * advice is written out once, and the picture advice is derived from it at compile time by
 * replacing a few lines. A correction to a shared line therefore reaches both areas. All views
 * point at string literals, which live as long as the program.
 */
#include "tips/TipTexts.h"

namespace tips {

// The rows stand in the order of kKatPraiseFrom, from 380 down to 200, so moving a row would pair
// it with another result. The # is still raw here; TSingleTipDlg::AddTipLine replaces it when the
// line is written.
const std::array<std::array<std::string_view, kKatPraiseLines>, kKatPraiseGroups> KatPraise{{
    {"Detektiv #,", "herzlichen Dank für Ihre Mitarbeit!",
     "Hiermit verabschieden wir uns von unserem besten Mitarbeiter.", "Stellen Sie sich neuen Lebensaufgaben!"},
    {"Detektiv #,", "herzlichen Dank für Ihre Mitarbeit!",
     "Wenn Sie in allen Bereichen derart gute Leistungen erbringen,",
     "sollten Sie sich anderen Lebensaufgaben widmen!"},
    {"Das läuft ja prima! Mit Ihnen erzielen wir", "gute Ergebnisse bei der Fahndung!",
     "Nicht vergessen: Bleiben Sie Mensch und ", "fordern Sie nicht zuviel von sich!"},
    {"Detektiv #, ", "Sie sind auf der richtigen Spur.", "Lassen Sie sich nicht ablenken, ",
     "gehen Sie die Sache ruhig an!"},
    {"Detektiv #,", "Ihre Erfolge sind sichtbar!", "Sie fassen etwas mehr als die Hälfte aller", "Memo-Täter."},
}};

// Six rows face the five limits of kSpanPraiseUpTo, because the last row is for lengths above 12.
// The empty third entry of the "Stop!" row fills that row up to kSpanPraiseLines.
const std::array<std::array<std::string_view, kSpanPraiseLines>, kSpanPraiseGroups> SpanPraise{{
    {"Hallo Detektiv #, Sie leisten eine gute Arbeit!", "Gratulation, so arbeitet nur ein echter Detektiv!",
     "Wie wär\u00B4s einmal mit einer anderen Aufgabe? "},
    {"Sie sind ein begabter Detektiv!", "Nehmen Sie die Beförderung an, arbeiten Sie mit ",
     "einer anderen Aufgabe weiter!"},
    {"Hilfe, Sie sind ja besser als die Memo-Polizei erlaubt!", "Wenn Sie nicht gemogelt haben, ist dies ein ",
     "geniales Ergebnis!"},
    {"Stop! ", "Sie sind zu gut für diesen Programmteil!", ""},
    {"Wenn Sie nicht für einen Auftritt bei", "`Wetten-Dass?\u00B4 trainieren wollen, dann wenden ",
     "Sie sich jetzt bitte anderen Aufgaben zu!"},
    {"Diese Übung kann Ihnen nichts Neues mehr bieten! ", "Sie sind einfach zu gut!",
     "Bitte wenden Sie sich anderen Aufgaben zu!"},
}};

namespace {

// A flat table in blocks of five: tip 3 starts at 5 * (3 - 1) = 10 and ends at 14. The empty
// strings at the end of a block are padding that must stay, since dropping one would shift each
// later tip by a line.
constexpr std::array<std::string_view, kAdviceTips * kAdviceLines> kWordAdvice{
    // 1
    "Versuchen Sie bitte NICHT, sich ALLES zu merken,",
    "es kommt nur auf die letzten 4 Meldungen an, ",
    "alle anderen darf und muß man vergessen.",
    "",
    "",
    // 2
    "Manche Aufgaben sind leichter, manche schwerer, ",
    "lassen Sie sich davon nicht irritieren.",
    "Je mehr Meldungen zwischen `Fax` und Frage erscheinen, ",
    "desto schwerer ist die Aufgabe.",
    "",
    // 3
    "Lesen Sie die Worte doch mal laut mit. ",
    "Das kann sehr beim Einprägen helfen!",
    "",
    "",
    "",
    // 4
    "Ein Spaziergang und ein wenig Frischluft",
    "wären eine gute Erholung nach dieser Übung.",
    "",
    "",
    "",
    // 5
    "Können Sie störungsfrei arbeiten?",
    "Wenn Hund und Katze um den Monitor jagen,",
    "wird es nicht leichter, sondern schwerer.",
    "Bitte alle Ablenkungen vermeiden!",
    "",
    // 6
    "Manchmal muß man raten, \"wer oder was es",
    "gewesen sein könnte\". Diese Ratetechnik ist o.k.",
    "und führt erstaunlich oft zum Erfolg. ",
    "Lassen Sie sich auch mal von Ihrer Ahnung leiten.",
    "",
    // 7
    "Sie sehen, auch ein Detektiv ist nur ein Mensch.",
    "Manches klappt gut, manches weniger. ",
    "Das ist menschlich und kein Grund zum Ärgern.",
    "Übrigens: auch Computer brauchen kleine Pausen.",
    "Und wie steht`s mit Ihnen?",
};

// The picture area differs from the word area only where a tip speaks of
// words (tip 3) and in the first line of tip 7.
constexpr std::array<std::string_view, kAdviceTips * kAdviceLines>
PictureLines(std::array<std::string_view, kAdviceTips * kAdviceLines> lines)
{
    // Block starts counted from zero: tip 3 begins at 2 * 5 = 10 and tip 7 at 6 * 5 = 30. The
    // array came in by value, so these changes leave kWordAdvice as it is.
    constexpr int tip3 = 2 * kAdviceLines, tip7 = 6 * kAdviceLines;
    lines[tip3] = "Haben Sie schon versucht, die Bilder ";
    lines[tip3 + 1] = "laut zu benennen?";
    lines[tip7] = "Sie sehen , auch ein Detektiv ist nur ein Mensch.";
    return lines;
}

} // namespace

// constinit makes the build fail if a table ever needed run-time initialisation, so static
// initialisers elsewhere can read both tables whatever their order.
constinit const std::array<std::string_view, kAdviceTips * kAdviceLines> WordAdvice = kWordAdvice;
constinit const std::array<std::string_view, kAdviceTips * kAdviceLines> PictureAdvice = PictureLines(kWordAdvice);

} // namespace tips
