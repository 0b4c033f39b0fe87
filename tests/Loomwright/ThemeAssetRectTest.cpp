#include "themes/AssetRect.h"

#include <gtest/gtest.h>

#include <ostream>

static std::ostream& operator<<(std::ostream& out, const AssetRect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

using namespace Qt::StringLiterals;

namespace {

struct PlacementCase {
    QString name;
    int canvasWidth;
    int canvasHeight;
    int imageWidth;
    int imageHeight;
    AssetRect expected;
};

TEST(ComputeAssetRect, PlacesImagesFromTheirCodes)
{
    const PlacementCase cases[] = {
        // Width and bottom in percent, portrait canvas.
        {u"start_{W50%B10%}.png"_s, 1536, 2048, 400, 200, {384, 1651, 1152, 2035}},
        {u"start_{w50%b10%}.png"_s, 1536, 2048, 400, 200, {384, 1651, 1152, 2035}},
        // Height in percent of the width.
        {u"x_{HX25%}.png"_s, 2048, 1536, 600, 300, {512, 512, 1536, 1024}},
        // Width in percent of the height.
        {u"x_{WY50%}.png"_s, 1536, 2048, 400, 200, {256, 768, 1280, 1280}},
        // A pair the table does not list acts as its plain letter.
        {u"x_{WX50%}.png"_s, 1536, 2048, 400, 200, {384, 832, 1152, 1216}},
        // Out-of-range percent keeps the natural size; pixels set it.
        {u"x_{W150%}.png"_s, 1536, 2048, 400, 200, {568, 924, 968, 1124}},
        {u"x_{W150}.png"_s, 1536, 2048, 400, 200, {693, 986, 843, 1061}},
        {u"x_{W0}.png"_s, 1536, 2048, 400, 200, {568, 924, 968, 1124}},
        // Sizes are cut to the canvas, keeping the aspect.
        {u"x_{W5000}.png"_s, 1536, 2048, 400, 200, {0, 640, 1536, 1408}},
        {u"x_{H5000}.png"_s, 1536, 2048, 400, 200, {0, 640, 1536, 1408}},
        {u"x_{W99999999999999999999999}.png"_s, 1536, 2048, 400, 200, {0, 640, 1536, 1408}},
        // The last size item decides.
        {u"x_{W150H100}.png"_s, 1536, 2048, 400, 200, {668, 974, 868, 1074}},
        // Positions: centre on the left edge, from the right in percent, from the top in pixels.
        {u"x_{L0}.png"_s, 1536, 2048, 400, 200, {-199, 924, 201, 1124}},
        {u"x_{R10%T0}.png"_s, 1536, 2048, 400, 200, {1182, -99, 1582, 101}},
        {u"x_{T100B50}.png"_s, 1536, 2048, 400, 200, {568, 1898, 968, 2098}},
        {u"x_{BX10%}.png"_s, 2048, 1536, 400, 200, {824, 1231, 1224, 1431}},
        // Percent of 100 or more does not move the image.
        {u"x_{T100%}.png"_s, 1536, 2048, 400, 200, {568, 924, 968, 1124}},
        // Huge numbers are held so that a quarter of the image stays on the canvas.
        {u"x_{L99999999999999999999}.png"_s, 1536, 2048, 400, 200, {1436, 924, 1836, 1124}},
        // No code: natural size centred, even when larger than the canvas.
        {u"big.png"_s, 1536, 2048, 2000, 3000, {-232, -476, 1768, 2524}},
        // The older corner form.
        {u"standby_100+200.gif"_s, 1536, 2048, 300, 100, {100, 200, 400, 300}},
        {u"standby_100.gif"_s, 1536, 2048, 300, 100, {100, 974, 400, 1074}},
        {u"button_2.png"_s, 1536, 2048, 100, 50, {2, 999, 102, 1049}},
        {u"standby_to_stills_ready.png"_s, 1536, 2048, 100, 50, {718, 999, 818, 1049}},
        {u"x_-99999999999.gif"_s, 1536, 2048, 100, 100, {-75, 974, 25, 1074}},
        {u"x_99999999999+-99999999999.gif"_s, 1536, 2048, 100, 100, {1511, -75, 1611, 25}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(ComputeAssetRect(c.name, c.canvasWidth, c.canvasHeight, c.imageWidth,
                                   c.imageHeight),
                  c.expected)
            << c.name.toStdString();
    }
}

TEST(ComputeAssetRect, HugeImagesDoNotOverflow)
{
    const AssetRect rect = ComputeAssetRect(QStringLiteral("x_{W2147483647H2147483647}.png"), 2147483647,
                                            2147483647, 2147483647, 1);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 2147483647);
    EXPECT_GE(rect.bottom, rect.top);
}

} // namespace
