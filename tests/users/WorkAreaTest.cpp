#include "users/WorkArea.h"

#include <gtest/gtest.h>

#include <set>

// The doors' numbers and the files' order name the same four areas: each
// door maps to its own kind and back.
TEST(WorkArea, EachDoorHasItsOwnKindAndBack)
{
    struct Case {
        WorkArea area;
        StatKind kind;
    };
    const Case cases[] = {{kWordArea, StatKind::Wort},
                          {kPictureArea, StatKind::Bild},
                          {kTeleArea, StatKind::Tele},
                          {kMemoArea, StatKind::Memo}};
    std::set<StatKind> kinds;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.area));
        EXPECT_EQ(KindOfArea(c.area), c.kind);
        EXPECT_EQ(AreaOfKind(c.kind), c.area);
        kinds.insert(KindOfArea(c.area));
    }
    EXPECT_EQ(kinds.size(), 4u);
}
