/*
 * Checks the arithmetic and text rules behind the touch screen editor, without opening a window.
 * Areas are held in percent of the displayed screen image, while mouse points and window
 * rectangles are in pixels, and most of the tests cover the steps between the two: placing the
 * image, finding a corner, then moving, resizing or nudging an area within 0 to 100. The last test
 * covers how expressions, key texts and action choices are read. The tests share no state.
 */
#include "touchscreen/ElementRules.h"
#include "touchscreen/TouchGeometry.h"
#include "touchscreen/TouchscreenCommands.h"

#include <gtest/gtest.h>

#include <cmath>

// Same signature as the PrintTo in the catalogue test. Inline functions repeated across one
// program must have identical definitions, so change both together.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

namespace C = TouchscreenCommand;

void expectArea(const CGRect& actual, const CGRect& expected)
{
    // Percent values such as 50 + 0.1 are not exact in binary, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.w, expected.w, 1e-9);
    EXPECT_NEAR(actual.h, expected.h, 1e-9);
}

} // namespace

TEST(TouchGeometryTest, DisplayRectangleNeverEnlargesTheScreen)
{
    // The image gets the space right of `left`, keeps its proportions and is scaled by the tighter
    // side. In the first case height decides: 2048 * 700 / 1536 = 933. In the second it is width:
    // 1200 - 300 = 900, and 900 * 1536 / 2048 = 675. With no space in either direction the result
    // is an empty rectangle at `left`.
    const struct
    {
        QSize client;
        int left;
        QSize canvas;
        QRect display;
    } cases[] = {
        {{1500, 700}, 300, {2048, 1536}, {300, 0, 933, 700}},
        {{1200, 2000}, 300, {2048, 1536}, {300, 0, 900, 675}},
        {{5000, 4000}, 300, {2048, 1536}, {300, 0, 2048, 1536}},
        {{1500, 700}, 300, {1536, 2048}, {300, 0, 525, 700}},
        {{200, 700}, 300, {2048, 1536}, {300, 0, 0, 0}},
        {{1500, 0}, 300, {2048, 1536}, {300, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayRectFor(c.client, c.left, c.canvas), c.display) << c.client.width() << "x" << c.client.height();
}

TEST(TouchGeometryTest, WindowRectanglesAndHandleTolerance)
{
    const QRect display(300, 0, 933, 700);
    const WindowRect rect = WindowRectOf({10, 20, 30, 40}, display);
    EXPECT_EQ(rect.left, 300 + 93);  // trunc(93.3)
    EXPECT_EQ(rect.top, 140);
    // The width is added to the left edge after that was cut to 393. Working from the uncut 393.3
    // would give 673.
    EXPECT_EQ(rect.right, 672);      // trunc(393 + 279.9)
    EXPECT_EQ(rect.bottom, 420);
    EXPECT_TRUE(rect.contains({393, 140}));
    // The right and bottom edges lie outside the rectangle, the left and top edges inside.
    EXPECT_FALSE(rect.contains({672, 200}));
    EXPECT_FALSE(rect.contains({400, 420}));

    // 7 window pixels in canvas pixels, then twice that compared with window distances.
    EXPECT_EQ(HandleRadiusFor(1536, 700, 7), 15);
    // The radius is 7 * 1536 / 1536 = 7 here, although 3 is passed in. The third argument comes
    // back when the display height is 0 and no ratio can be formed.
    EXPECT_EQ(HandleRadiusFor(1536, 1536, 3), 7);
    EXPECT_EQ(HandleRadiusFor(1536, 0, 3), 3);
    // A point hits when it is less than 30 pixels away on each axis: 29 matches and 30 does not.
    // The axes are compared separately, so 29 by 29 still counts although the straight distance is
    // about 41.
    const int tolerance = 2 * 15;
    const struct
    {
        QPoint point;
        std::optional<Corner> corner;
    } cases[] = {
        {{393, 140}, Corner::TopLeft},     {{393 + 29, 140 - 29}, Corner::TopLeft},
        {{393 + 30, 140}, std::nullopt},   {{672, 140}, Corner::TopRight},
        {{672, 420}, Corner::BottomRight}, {{393, 420}, Corner::BottomLeft},
        {{530, 280}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CornerNear(rect, c.point, tolerance), c.corner) << c.point.x() << "," << c.point.y();
    // Tiny areas: the first corner in order wins.
    EXPECT_EQ(CornerNear(WindowRectOf({10, 20, 0.1, 0.1}, display), {394, 141}, tolerance), Corner::TopLeft);
}

TEST(TouchGeometryTest, DragsInPercent)
{
    const QRect display(0, 0, 1000, 500);
    EXPECT_EQ(PercentDelta({10, 10}, display), QPointF(1, 2));
    // The right edge is at 95 and the bottom at 60; the expected values below follow from these
    // two.
    const CGRect start{85, 40, 10, 20};
    const struct
    {
        QPoint delta;
        // Moving keeps the size, so x stops at 100 - 10 = 90 and y at 100 - 20 = 80. Between the
        // limits 15 pixels are 1.5 % across and 25 pixels are 5 % down.
        CGRect moved;
    } moves[] = {
        {{1000, 0}, {90, 40, 10, 20}},
        {{-2000, -2000}, {0, 0, 10, 20}},
        {{15, 25}, {86.5, 45, 10, 20}},
        {{0, 1000}, {85, 80, 10, 20}},
    };
    for (const auto& m : moves)
        expectArea(MovedArea(start, PercentDelta(m.delta, display)), m.moved);

    const struct
    {
        Corner corner;
        QPoint delta;
        // The corner opposite the dragged one stays put, and neither side gets smaller than 2 %.
        // Dragging the top right corner by -30, 50 takes 3 % off the width and moves the top down
        // 10 %, giving 85, 50, 7, 10.
        CGRect resized;
    } resizes[] = {
        {Corner::TopLeft, {200, 0}, {93, 40, 2, 20}},              // past the right edge: 2 % wide, right edge kept
        {Corner::TopLeft, {-2000, -2000}, {0, 0, 95, 60}},
        {Corner::BottomRight, {1000, 1000}, {85, 40, 15, 60}},
        {Corner::BottomRight, {-1000, -1000}, {85, 40, 2, 2}},
        {Corner::TopRight, {-30, 50}, {85, 50, 7, 10}},
        {Corner::BottomLeft, {30, -50}, {88, 40, 7, 10}},
        {Corner::TopRight, {0, 1000}, {85, 58, 10, 2}},
    };
    for (const auto& r : resizes)
        expectArea(ResizedArea(start, r.corner, PercentDelta(r.delta, display)), r.resized);
}

TEST(TouchGeometryTest, NudgesAndSizeKeys)
{
    const struct
    {
        CGRect area;
        int command;
        // Plain keys move by 0.1 and the shifted ones by 2, stopping at the screen edge. Size keys
        // also step by 0.1, but down to 0.2, well below the 2 % limit for dragging. A command that
        // is neither kind leaves the area alone.
        CGRect result;
    } cases[] = {
        {{89.95, 10, 10, 10}, C::Right, {90, 10, 10, 10}},
        {{50, 10, 10, 10}, C::Right, {50.1, 10, 10, 10}},
        {{50, 10, 10, 10}, C::ShiftRight, {52, 10, 10, 10}},
        {{0.05, 10, 10, 10}, C::Left, {0, 10, 10, 10}},
        {{1, 10, 10, 10}, C::ShiftLeft, {0, 10, 10, 10}},
        {{5, 1, 10, 10}, C::Up, {5, 0.9, 10, 10}},
        {{5, 1, 10, 10}, C::ShiftUp, {5, 0, 10, 10}},
        {{5, 89, 10, 10}, C::ShiftDown, {5, 90, 10, 10}},
        {{5, 50, 10, 10}, C::Down, {5, 50.1, 10, 10}},
        {{5, 5, 0.25, 10}, C::NarrowerLeft, {5, 5, 0.2, 10}},
        {{5, 5, 0.2, 10}, C::NarrowerLeft, {5, 5, 0.2, 10}},
        {{95, 5, 4.95, 10}, C::WiderRight, {95, 5, 5, 10}},
        {{5, 5, 10, 0.25}, C::ShorterUp, {5, 5, 10, 0.2}},
        {{5, 90, 10, 9.95}, C::TallerDown, {5, 90, 10, 10}},
        {{10, 10, 30, 30}, C::ToggleCaptions, {10, 10, 30, 30}},
    };
    for (const auto& c : cases)
        expectArea(NudgedArea(c.area, c.command), c.result);

    // Only the centred axis changes. A size above 100 is first cut to 100, which puts the position
    // at 0.
    expectArea(CenteredHorizontally({3, 4, 30, 40}), {35, 4, 30, 40});
    expectArea(CenteredHorizontally({3, 4, 150, 40}), {0, 4, 100, 40});
    expectArea(CenteredVertically({3, 4, 30, 40}), {3, 30, 30, 40});
    expectArea(CenteredVertically({3, 4, 30, 100}), {3, 0, 30, 100});
}

TEST(TouchGeometryTest, NewItemsStayOnTheScreen)
{
    const QRect display(300, 0, 1000, 750);
    const struct
    {
        QPoint click;
        // Positions stop at 90, leaving 10 % for the new item: 1299 is 99.9 % across but gives 90.
        // Clicks left of or above the image give 0.
        QPointF at;
    } cases[] = {
        {{1299, 10}, {90, 10 * 100.0 / 750}},
        {{300, 749}, {0, 90}},
        {{100, -5}, {0, 0}},
        {{757, 92}, {45.7, 92 * 100.0 / 750}},
    };
    for (const auto& c : cases) {
        const QPointF at = NewItemPosition(c.click, display);
        EXPECT_NEAR(at.x(), c.at.x(), 1e-9);
        EXPECT_NEAR(at.y(), c.at.y(), 1e-9);
    }
}

TEST(TouchGeometryTest, CoverSizes)
{
    // The image is scaled until it covers the screen on both sides, so one side may stick out. For
    // 3024 by 4032 the width decides, and 4032 * 2048 / 3024 = 2730.67 is cut to 2730. Small
    // images are enlarged.
    const QSize screen(2048, 1536);
    EXPECT_EQ(CoverSize({4032, 3024}, screen), QSize(2048, 1536));
    EXPECT_EQ(CoverSize({3024, 4032}, screen), QSize(2048, 2730));
    EXPECT_EQ(CoverSize({1000, 200}, screen), QSize(7680, 1536));
    EXPECT_EQ(CoverSize({1024, 768}, screen), QSize(2048, 1536));
}

TEST(TouchGeometryTest, ElementDialogRules)
{
    // The trimmed text is compared as a whole, so "10" is an expression even though it starts with
    // "1".
    const std::pair<const char*, InitialState> states[] = {
        {"1", InitialState::Set},        {" 1 ", InitialState::Set},           {"0", InitialState::NotSet},
        {"", InitialState::NotSet},      {"  ", InitialState::NotSet},         {"{survey1_chkbox_a}", InitialState::Expression},
        {"10", InitialState::Expression},
    };
    for (const auto& [expression, state] : states)
        EXPECT_EQ(InitialStateOf(QString::fromUtf8(expression)), state) << expression;
    // The chosen state outranks the text: whatever was typed is dropped unless the state is
    // Expression, and a blank expression falls back to "0".
    EXPECT_EQ(ExpressionFor(InitialState::NotSet, QStringLiteral("x > 1")), QStringLiteral("0"));
    EXPECT_EQ(ExpressionFor(InitialState::Expression, QStringLiteral("  ")), QStringLiteral("0"));
    EXPECT_EQ(ExpressionFor(InitialState::Expression, QStringLiteral(" x > 1 ")), QStringLiteral("x > 1"));
    EXPECT_EQ(ExpressionFor(InitialState::Set, QString()), QStringLiteral("1"));

    // Each run of blanks becomes one, including those at the ends, so "  a  " keeps a blank on
    // both sides.
    EXPECT_EQ(CollapseBlanks(QStringLiteral("two   words")), QStringLiteral("two words"));
    EXPECT_EQ(CollapseBlanks(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(CollapseBlanks(QStringLiteral("    ")), QStringLiteral(" "));
    EXPECT_EQ(CollapseBlanks(QStringLiteral("  a  ")), QStringLiteral(" a "));

    EXPECT_EQ(ActionNameFromChoice(QStringLiteral("Load profile 1 (powerSavingProfile1)")),
              QStringLiteral("powerSavingProfile1"));
    // The last pair of parentheses holds the name; earlier ones belong to the description. Text
    // without any is taken whole.
    EXPECT_EQ(ActionNameFromChoice(QStringLiteral("Set {x} (a) and (readyString1)")), QStringLiteral("readyString1"));
    EXPECT_EQ(ActionNameFromChoice(QStringLiteral("Photo preview area")), QStringLiteral("Photo preview area"));
    EXPECT_TRUE(ChoiceNamesAction(QStringLiteral("Load profile 1 (powerSavingProfile1)"),
                                  QStringLiteral("powerSavingProfile1")));
    // The name must match in full, or profile 1 would also select profile 10.
    EXPECT_FALSE(ChoiceNamesAction(QStringLiteral("Load profile 10 (powerSavingProfile10)"),
                                   QStringLiteral("powerSavingProfile1")));
}
