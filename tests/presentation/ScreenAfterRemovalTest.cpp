/*
 * Checks which screen ScreenAfterRemoval picks when one goes away. A table row gives the listed
 * screens, the removed one, the window's own and the pointer expected back; the single test body
 * turns the list into a QList, makes the call and compares.
 */
#include "SeanceScreens.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Stand-ins for screens: the choice only compares them.
struct TScreen {};
std::array<TScreen, 3> screens;
TScreen* const window = &screens[0];
TScreen* const projector = &screens[1];
TScreen* const third = &screens[2];

struct TRemoval {
    const char* Case;
    std::vector<TScreen*> Listed; // what Qt lists while it tells of the removal
    TScreen* Removed;
    TScreen* Own;
    TScreen* Chosen;
};
// GTest finds this by name lookup and prints a failing row by its Case, not as raw bytes.
void PrintTo(const TRemoval& r, std::ostream* os) {
    *os << r.Case;
}

class ScreenAfterRemovalTest : public ::testing::TestWithParam<TRemoval> {};

TEST_P(ScreenAfterRemovalTest, PrefersAnotherScreenThanTheWindows) {
    const TRemoval& r = GetParam();
    const QList<TScreen*> listed(r.Listed.begin(), r.Listed.end());
    EXPECT_EQ(ScreenAfterRemoval<TScreen>(listed, r.Removed, r.Own), r.Chosen);
}

// With projector removed and window as the own screen, {third, window, projector} must give third
// although window also remains; {window, projector} leaves nothing but window, so that is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenAfterRemovalTest,
    ::testing::Values(
        TRemoval{"ProjectorGoneStillListed", {window, projector}, projector, window, window},
        TRemoval{"ProjectorGoneNoLongerListed", {window}, projector, window, window},
        TRemoval{"ThirdScreenTakesOver", {window, projector, third}, projector, window, third},
        TRemoval{"ThirdScreenListedFirst", {third, window, projector}, projector, window, third},
        TRemoval{"NoWindowFirstRemaining", {projector, third}, projector, nullptr, third},
        TRemoval{"WindowsOwnScreenGone", {window, projector}, window, window, projector},
        TRemoval{"NothingRemains", {projector}, projector, window, nullptr}),
    [](const ::testing::TestParamInfo<TRemoval>& info) { return info.param.Case; });

} // namespace
