#pragma once
// The built-in tip texts. Each entry is one line of the tip; an empty entry
// is an empty line and # stands for the detective's name.
#include <array>
#include <string_view>

namespace tips {

// Praise for the keep-track areas, from the best result (K1) down.
constexpr int kKatPraiseGroups = 5;
constexpr int kKatPraiseLines = 4;
extern const std::array<std::array<std::string_view, kKatPraiseLines>, kKatPraiseGroups> KatPraise;

// Praise for the span exercises, from the lowest praised length (S1) up.
constexpr int kSpanPraiseGroups = 6;
constexpr int kSpanPraiseLines = 3;
extern const std::array<std::array<std::string_view, kSpanPraiseLines>, kSpanPraiseGroups> SpanPraise;

// Advice tips of the keep-track areas: tip n uses entries 5(n - 1) .. 5n - 1.
constexpr int kAdviceTips = 7;
constexpr int kAdviceLines = 5;
extern const std::array<std::string_view, kAdviceTips * kAdviceLines> WordAdvice;
extern const std::array<std::string_view, kAdviceTips * kAdviceLines> PictureAdvice;

} // namespace tips
