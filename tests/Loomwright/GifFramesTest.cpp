/*
 * Checks how the frames of an animated GIF are counted, laid out, listed and drawn. Settings and
 * image files in a temporary folder go into GifFramePlan::Scan, which works out the frames and
 * their list texts, and GifFrameComposer then draws single frames from that plan. Drawn frames are
 * compared pixel by pixel with a Reference built by hand, and an Allowance marks where text,
 * blending or JPEG may make them differ. The counting and geometry functions are also tested alone
 * with tables of numbers. Files and settings must be in place before a plan is made.
 */
#include "gif/GifFrameComposer.h"
#include "gif/GifFrameGeometry.h"
#include "gif/GifFramePlan.h"
#include "gif/GifLayoutMode.h"
#include "model/PhotoboothSettings.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kPlaceholder(200, 120, 120);

// Reference frames are drawn here pixel by pixel from the layout rules, independently of QPainter.
class Reference
{
public:
    // Starts out white because that is what a frame shows wherever nothing is drawn, so untouched
    // areas are compared as well.
    explicit Reference(QSize size)
        : m_image(size, QImage::Format_ARGB32)
    {
        m_image.fill(kWhite);
    }

    // QRect's right() and bottom() are the last pixels inside, hence the inclusive loops: a width
    // of 10 from x 0 covers 0 to 9.
    void fill(const QRect& rect, const QColor& color)
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                set(x, y, color);
    }
    // A 1-pixel outline from x to x + w and y to y + h, as a stroked rectangle covers.
    void outline(const QRect& rect)
    {
        // Calculated by hand because QRect::right() would be one pixel less. For a box at x 20
        // with width 360 the line falls on 380, just outside the area that fill() covers, so a
        // fill wipes out only the top and left lines of an outline around the same rectangle.
        const int right = rect.x() + rect.width();
        const int bottom = rect.y() + rect.height();
        for (int x = rect.x(); x <= right; ++x) {
            set(x, rect.y(), kBlack);
            set(x, bottom, kBlack);
        }
        for (int y = rect.y(); y <= bottom; ++y) {
            set(rect.x(), y, kBlack);
            set(right, y, kBlack);
        }
    }
    // Source-over blending of a colour with alpha.
    void blend(const QRect& rect, const QColor& color)
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                set(x, y, mixed(pixel(x, y), color));
    }
    // Each pixel is weighted by its own alpha: a fully transparent one leaves what is below
    // unchanged, and an opaque one replaces it.
    void paste(const QPoint& at, const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                set(at.x() + x, at.y() + y, mixed(pixel(at.x() + x, at.y() + y), image.pixelColor(x, y)));
    }

    const QImage& image() const { return m_image; }

private:
    // Gives an opaque colour, with 0.5 added so that the cut to int rounds to the nearest value.
    // Grey 150 with alpha 128 over white gives 150 * 128/255 + 255 * 127/255 = 202.3, so 202.
    static QColor mixed(const QColor& below, const QColor& over)
    {
        const double a = over.alpha() / 255.0;
        const auto channel = [a](int under, int top) { return int(top * a + under * (1 - a) + 0.5); };
        return QColor(channel(below.red(), over.red()), channel(below.green(), over.green()),
                      channel(below.blue(), over.blue()));
    }
    QColor pixel(int x, int y) const { return m_image.pixelColor(x, y); }
    // Drops points outside the image, so shapes may reach past the edge of the frame.
    void set(int x, int y, const QColor& color)
    {
        if (m_image.rect().contains(x, y))
            m_image.setPixelColor(x, y, color);
    }

    QImage m_image;
};

// Where frames may differ from their reference: text is not compared, blending and scaling get a tolerance.
struct Allowance
{
    // Takes precedence over tolerant: a pixel in both lists is not compared at all.
    QList<QRect> ignored;
    QList<QRect> tolerant;
    // The largest deviation accepted for a single channel, and only inside the tolerant areas;
    // elsewhere the match must be exact.
    int tolerance = 0;
};

// The first pixel that differs beyond what the allowance grants, described; nothing when all match.
std::optional<std::string> firstDifference(const QImage& actual, const QImage& expected, const Allowance& allowance = {})
{
    // Sizes are compared first because the loops below read both images at the coordinates of the
    // actual one.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QPoint point(x, y);
            if (std::any_of(allowance.ignored.begin(), allowance.ignored.end(),
                            [&](const QRect& r) { return r.contains(point); }))
                continue;
            const bool tolerant = std::any_of(allowance.tolerant.begin(), allowance.tolerant.end(),
                                              [&](const QRect& r) { return r.contains(point); });
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            // The channel that is furthest off decides, with alpha included, so a frame with the
            // right colours but a wrong opacity fails too.
            const int difference = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                             std::abs(qBlue(a) - qBlue(e)), std::abs(qAlpha(a) - qAlpha(e))});
            if (difference > (tolerant ? allowance.tolerance : 0)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is "
                    + QColor::fromRgba(a).name(QColor::HexArgb).toStdString() + ", expected "
                    + QColor::fromRgba(e).name(QColor::HexArgb).toStdString();
            }
        }
    }
    return std::nullopt;
}

// The band that holds the two lines of text around the placement's middle.
QRect textBand(const QRect& placement)
{
    // For the placement (70, 20, 260, 260) the middle is 150 and the band covers y 114 to 185. It
    // reaches 60 pixels past each side, so callers cut it back to the inside of the placement to
    // keep the outline compared.
    const int middle = placement.y() + placement.height() / 2;
    return QRect(placement.x() - 60, middle - 36, placement.width() + 120, 72);
}

// How many pixels of the area are not of the colour (the text drawn over it).
int pixelsOtherThan(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) != color;
    return count;
}

// The ARGB32 format lets the same helper make opaque and transparent images.
QImage solid(QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Gives each test its own folder, removed with the fixture, and settings for a small burst GIF.
// With two captures, one overlay per photo and no boomerang, a plan has two photo frames unless a
// test changes that.
class GifFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a usable folder.
        ASSERT_TRUE(m_dir.isValid());
        m_settings.settingsPath = m_dir.filePath(QStringLiteral("settings.xml"));
        m_settings.removeBg = 0;
        m_settings.gifFrameSize = {120, 100};
        m_settings.gifPhotoRect = {10, 10, 100, 80};
        m_settings.gifPhotoCropToFit = true;
        m_settings.gifFramesToCapture = 2;
        m_settings.gifOverlaysPerPhoto = 1;
        m_settings.gifBoomerang = false;
    }

    // The ending of the name selects the format: .png keeps colours and alpha exactly, while .jpg
    // may shift colours and has no alpha. The assertion leaves only this helper; the test itself
    // goes on.
    void save(const QImage& image, const QString& name)
    {
        ASSERT_TRUE(image.save(m_dir.filePath(name))) << name.toStdString();
    }
    // Writes raw bytes, which allows a file with an image name that is not an image.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Scans the folder anew on each call, so a test can add or remove files and ask again.
    GifFramePlan plan(GifLayoutMode mode = GifLayoutMode::Burst, const QString& silhouette = {}) const
    {
        return GifFramePlan::Scan(m_settings, mode, m_dir.path(), silhouette);
    }
    QStringList listItems(const GifFramePlan& frames) const
    {
        QStringList items;
        for (int index = 0; index < frames.FrameCount(); ++index)
            items.append(frames.FrameAt(index).listItem);
        return items;
    }

    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings;
};

} // namespace

TEST(GifFrameCounts, CycleForwardThenBackOverOverlaysAndLoops)
{
    struct Case
    {
        GifCycleSettings cycle;
        qint64 photoFrames;
        std::vector<int> shown;
    };
    // The numbers are photos, loops and overlays per photo, then boomerang. Going back leaves out
    // both ends, so 4 photos give 4 + 2 = 6 frames and 2 photos stay at 2. In {3, 2, 2, false}
    // each photo stays for two overlays and the whole run is repeated, 3 * 2 * 2 = 12. Zero or
    // negative photos give no frames.
    const Case cases[] = {
        {{4, 1, 1, true}, 6, {1, 2, 3, 4, 3, 2}},
        {{4, 1, 1, false}, 4, {1, 2, 3, 4}},
        {{2, 1, 1, true}, 2, {1, 2}},
        {{3, 2, 2, false}, 12, {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3}},
        {{3, 2, 1, true}, 8, {1, 2, 3, 2, 1, 2, 3, 2}},
        {{0, 1, 1, true}, 0, {}},
        {{-5, 3, 1, false}, 0, {}},
    };
    for (const Case& c : cases) {
        const GifFrameCounts counts = GifFrameCounts::Of(c.cycle);
        EXPECT_EQ(counts.photoFrames, c.photoFrames) << c.cycle.photosPerCycle;
        std::vector<int> shown;
        for (qint64 f = 0; f < counts.photoFrames; ++f)
            shown.push_back(counts.ShownPhoto(f));
        EXPECT_EQ(shown, c.shown) << c.cycle.photosPerCycle;
    }
}

TEST(GifFrameGeometry, ImagesFitScaledDownAndCentredNeverEnlarged)
{
    struct Case
    {
        QSize image;
        int width, height;
        QRect expected;
    };
    // In the third row 400 x 300 first becomes 100 x 75, which is still too high for 50, and then
    // 66 x 50 with x = (100 - 66) / 2 = 17. An image without width gives an empty rectangle
    // instead of a division by zero.
    const Case cases[] = {
        {{200, 100}, 100, 100, {0, 25, 100, 50}},  // wider: scaled to the width
        {{100, 400}, 100, 100, {37, 0, 25, 100}},  // taller: scaled to the height (integer division)
        {{400, 300}, 100, 50, {17, 0, 66, 50}},    // both: height decides after width
        {{40, 20}, 100, 100, {30, 40, 40, 20}},    // smaller: kept and centred
        {{100, 100}, 100, 100, {0, 0, 100, 100}},
        {{0, 50}, 100, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitImageRect(c.image, c.width, c.height), c.expected) << c.image.width() << "x" << c.image.height();
}

TEST(GifFrameGeometry, PhotoPlacementKeepsTheAspectRatioOfTheOrientation)
{
    struct Case
    {
        CGRect box;
        bool crop;
        const char16_t* aspect;
        bool landscape;
        QRect expected;
    };
    // Portrait swaps the sides of the ratio: "normal" fills 800 x 600 in landscape but becomes 450
    // x 600 in portrait, at x = 10 + 350 / 2 = 185. For 16:9 in 900 x 900 the height is 506.25 and
    // the offset 196.875; each is cut separately, giving 506 and 196. An unknown name counts as
    // square, and with crop the box itself is used, cut to whole pixels.
    const Case cases[] = {
        {{0, 0, 600, 400}, false, u"square", true, {100, 0, 400, 400}},
        {{0, 0, 600, 400}, false, u"square", false, {100, 0, 400, 400}},
        {{10, 10, 800, 600}, false, u"normal", true, {10, 10, 800, 600}},
        {{10, 10, 800, 600}, false, u"normal", false, {185, 10, 450, 600}},
        {{0, 0, 900, 900}, false, u"video16to9", true, {0, 196, 900, 506}},
        {{0, 0, 300, 600}, false, u"dslr3to2", false, {0, 75, 300, 450}},
        {{0, 0, 300, 200}, false, u"unknown", true, {50, 0, 200, 200}},
        {{10.7, 11.2, 600.9, 400.5}, true, u"square", true, {10, 11, 600, 400}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GifPhotoPlacement(c.box, c.crop, QString::fromUtf16(c.aspect), c.landscape), c.expected)
            << QString::fromUtf16(c.aspect).toStdString() << (c.landscape ? " landscape" : " portrait");
    }
}

// The first size is the area and the second is the GIF, whose shape is kept. With a width of only
// 410, the height becomes 410 * 620 / 820 = 310, and a height of 310 leads to the same rectangle
// from the other side. An area without width gives an empty rectangle.
TEST(GifFrameGeometry, PreviewKeepsTheGifShapeWithinItsArea)
{
    EXPECT_EQ(GifPreviewRect({1000, 800}, {820, 620}), QRect(0, 0, 820, 620));
    EXPECT_EQ(GifPreviewRect({410, 800}, {820, 620}), QRect(0, 0, 410, 310));
    EXPECT_EQ(GifPreviewRect({1000, 310}, {820, 620}), QRect(0, 0, 410, 310));
    EXPECT_EQ(GifPreviewRect({1000, 800}, {0, 620}), QRect());
}

TEST_F(GifFolder, TitlesEndAtTheFirstMissingOneAndCreditsFollowThePhotoFrames)
{
    save(solid({10, 10}, Qt::red), QStringLiteral("gif_title_1.jpg"));
    save(solid({10, 10}, Qt::red), QStringLiteral("gif_title_2.jpg"));
    save(solid({10, 10}, Qt::red), QStringLiteral("gif_title_4.jpg"));
    save(solid({10, 10}, Qt::red), QStringLiteral("gif_credits_1.jpg"));
    // Its name continues the credits, but it can't be read as an image, so the plan has no frame
    // for it.
    write(QStringLiteral("gif_credits_2.jpg"), "not an image");

    const GifFramePlan frames = plan();
    EXPECT_EQ(listItems(frames), (QStringList{QStringLiteral("1) gif_title_1.jpg"), QStringLiteral("2) gif_title_2.jpg"),
                                              QStringLiteral("3) no background or overlay"),
                                              QStringLiteral("4) no background or overlay"),
                                              QStringLiteral("5) gif_credits_1.jpg")}));
    // FrameAt() counts from 0, while gifFrame counts from 1 over the whole GIF. Behind two titles,
    // index 2 is therefore frame 3, yet it shows photo 1, since titles don't count as photos.
    EXPECT_EQ(frames.FrameAt(2).gifFrame, 3);
    EXPECT_EQ(frames.FrameAt(2).shownPhoto, 1);
    EXPECT_EQ(frames.FrameAt(4).kind, GifFrameInfo::Kind::Credits);
    EXPECT_EQ(frames.TotalFrames(), 5);
}

TEST_F(GifFolder, ListItemsNameTheBackgroundsAndOverlaysOfEachFrame)
{
    m_settings.gifFramesToCapture = 5;
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_background_1.jpg"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_overlay_1.png"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_overlay_2.png"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_background_3.jpg"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("slideshow_gif_overlay_4.png"));

    // A frame with a single image is listed by its file name; with several, short names are
    // joined. Photo 4 stays without an image because the file with the slideshow prefix doesn't
    // belong to a burst GIF.
    EXPECT_EQ(listItems(plan()), (QStringList{QStringLiteral("1) background 1, overlay 1"),
                                              QStringLiteral("2) gif_overlay_2.png"),
                                              QStringLiteral("3) gif_background_3.jpg"),
                                              QStringLiteral("4) no background or overlay"),
                                              QStringLiteral("5) no background or overlay")}));

    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_background.jpg"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_logo_overlay.png"));
    // The default background only fills gaps: photos 1 and 3 keep their own. The logo applies to
    // each photo frame, so photo 2 now has three images and changes from its file name to the
    // joined form.
    EXPECT_EQ(listItems(plan()), (QStringList{QStringLiteral("1) background 1, overlay 1, logo overlay"),
                                              QStringLiteral("2) default background, overlay 2, logo overlay"),
                                              QStringLiteral("3) background 3, logo overlay"),
                                              QStringLiteral("4) default background, logo overlay"),
                                              QStringLiteral("5) default background, logo overlay")}));

    QDir(m_dir.path()).remove(QStringLiteral("gif_background.jpg"));
    // With the default background gone, the logo is the only image left for photo 4, which brings
    // back the file name form.
    EXPECT_EQ(plan().FrameAt(3).listItem, QStringLiteral("4) gif_logo_overlay.png"));
}

TEST_F(GifFolder, SlideshowNamesCarryTheirPrefix)
{
    m_settings.numberOfPhotos = 2;
    m_settings.slideshowLoops = 1;
    m_settings.slideshowOverlaysPerPhoto = 1;
    m_settings.slideshowBoomerang = false;
    m_settings.slideshowFrameSize = {120, 100};
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_overlay_1.png"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_title_1.jpg"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("slideshow_gif_overlay_1.png"));
    save(solid({10, 10}, Qt::blue), QStringLiteral("slideshow_gif_credits_1.jpg"));

    // The title and overlay without the prefix lie in the same folder but are passed over, so the
    // list begins with a photo frame and only the prefixed overlay and credits appear.
    EXPECT_EQ(listItems(plan(GifLayoutMode::Slideshow)),
              (QStringList{QStringLiteral("1) slideshow_gif_overlay_1.png"), QStringLiteral("2) no background or overlay"),
                           QStringLiteral("3) slideshow_gif_credits_1.jpg")}));
}

TEST_F(GifFolder, HugeFrameCountsAreDescribedOnDemand)
{
    m_settings.gifFramesToCapture = 2'000'000'000;
    m_settings.gifOverlaysPerPhoto = 50;
    m_settings.gifBoomerang = true;
    save(solid({10, 10}, Qt::blue), QStringLiteral("gif_credits_1.jpg"));
    const GifFramePlan frames = plan();
    // This comes to 199,999,999,901 frames, which is past 32 bits; the LL suffix makes the test do
    // the sum in 64 bits. A plan that built a list of all its frames could not hold that many.
    EXPECT_EQ(frames.TotalFrames(), (2'000'000'000LL * 2 - 2) * 50 + 1);
    ASSERT_GT(frames.FrameCount(), 1'000'000);
    EXPECT_EQ(frames.FrameAt(frames.FrameCount() - 1).kind, GifFrameInfo::Kind::Credits);
    const int last = frames.FrameCount() - 2;
    // The last index is the credits frame, so the one before it is a photo frame. Each photo
    // covers 50 indexes: 0 to 49 show photo 1 and 50 starts photo 2. An int index stays far within
    // the forward half, so the boomerang doesn't matter here.
    EXPECT_EQ(frames.FrameAt(last).shownPhoto, (last / 50) + 1);

    const GifFrameComposer composer(frames);
    EXPECT_EQ(composer.Compose(last).size(), QSize(120, 100));
}

TEST_F(GifFolder, PhotoFrameIsTheBoxThePlaceholderAndItsNumbers)
{
    m_settings.gifPhotoCropToFit = false;
    m_settings.aspectRatio = QStringLiteral("square");
    m_settings.isLandscape = true;
    m_settings.gifFrameSize = {400, 300};
    m_settings.gifPhotoRect = {20, 20, 360, 260};
    const GifFramePlan frames = plan();
    const QRect box(20, 20, 360, 260);
    // The square is limited by the height of 260 and centred in the width of 360: 20 + (360 - 260)
    // / 2 = 70.
    const QRect placement(70, 20, 260, 260);
    ASSERT_EQ(frames.Placement(), placement);

    Reference expected({400, 300});
    // The order matters, because the placement shares its top edge with the box: its fill covers
    // part of the box outline there, and the second outline draws that line again.
    expected.blend(box, QColor(150, 150, 150, 128));
    expected.outline(box);
    expected.fill(placement, kPlaceholder);
    expected.outline(placement);

    const QImage frame = GifFrameComposer(frames).Compose(0);
    Allowance allowance;
    // Shifting the left and top edges by one pixel leaves the outline out of the ignored area. The
    // right and bottom lines already lie outside the rectangle, so those two edges stay.
    allowance.ignored = {textBand(placement).intersected(placement.adjusted(1, 1, 0, 0))};
    allowance.tolerant = {box.adjusted(1, 1, 0, 0)}; // blending rounds either way
    allowance.tolerance = 1;
    EXPECT_EQ(firstDifference(frame, expected.image(), allowance), std::nullopt);
    // The two lines of text lie above and below the middle.
    const int middle = placement.y() + placement.height() / 2;
    // The shape of letters depends on the fonts of the machine, so only their presence is checked:
    // more than 50 changed pixels in the 32 rows above the middle and again in the 32 rows below
    // it.
    EXPECT_GT(pixelsOtherThan(frame, QRect(71, middle - 32, 259, 32), kPlaceholder), 50);
    EXPECT_GT(pixelsOtherThan(frame, QRect(71, middle, 259, 32), kPlaceholder), 50);
    // Covers y 21 to 109, from just inside the outline to well above the text, and must be pure
    // placeholder colour.
    EXPECT_EQ(pixelsOtherThan(frame, QRect(71, 21, 259, middle - 40 - 21), kPlaceholder), 0);
}

TEST_F(GifFolder, ImagesAreFittedIntoTheWholeFrameInTheirOrder)
{
    m_settings.removeBg = 1; // no photo box fill
    m_settings.gifFrameSize = {300, 240};
    m_settings.gifPhotoRect = {20, 20, 260, 100};
    const QColor titleColor(40, 160, 40);
    const QColor backgroundColor(30, 60, 200);
    save(solid({40, 20}, titleColor), QStringLiteral("gif_title_1.jpg"));
    save(solid({600, 200}, backgroundColor), QStringLiteral("gif_background_1.jpg"));
    // As large as the frame, so it is placed at the origin without scaling and can be pasted into
    // the reference pixel for pixel.
    QImage overlay(300, 240, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    const QRect opaqueBand(0, 0, 300, 5);
    const QRect seeThrough(0, 130, 8, 4); // over the background, beside the photo box
    for (int y = 0; y < overlay.height(); ++y)
        for (int x = 0; x < overlay.width(); ++x) {
            if (opaqueBand.contains(x, y))
                overlay.setPixelColor(x, y, QColor(0, 0, 0));
            else if (seeThrough.contains(x, y))
                overlay.setPixelColor(x, y, QColor(255, 0, 0, 128));
        }
    save(overlay, QStringLiteral("gif_overlay_1.png"));
    // The logo lies on top of the overlay's opaque black band, so its green corner is visible only
    // if the logo is drawn last.
    QImage logo(300, 240, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            logo.setPixelColor(x, y, QColor(0, 255, 0));
    save(logo, QStringLiteral("gif_logo_overlay.png"));

    const GifFramePlan frames = plan();
    ASSERT_EQ(frames.FrameCount(), 3);
    const GifFrameComposer composer(frames);

    // The title is smaller than the frame: kept at its size and centred; JPEG may shift its colour a little.
    Reference titleFrame({300, 240});
    // 40 x 20 in 300 x 240 is centred at x = 260 / 2 = 130 and y = 220 / 2 = 110.
    titleFrame.fill(QRect(130, 110, 40, 20), titleColor);
    Allowance jpeg;
    jpeg.tolerant = {QRect(130, 110, 40, 20)};
    jpeg.tolerance = 4;
    EXPECT_EQ(firstDifference(composer.Compose(0), titleFrame.image(), jpeg), std::nullopt);

    // The background is wider than the frame: scaled to 300 x 100 and centred. Then the box, the overlay
    // (over the background where it is see-through) and the logo over the overlay.
    const QRect box(20, 20, 260, 100);
    Reference expected({300, 240});
    expected.fill(QRect(0, 70, 300, 100), backgroundColor);
    expected.outline(box);
    // With crop switched on in the fixture, the placement is the box itself. The fill covers the
    // top and left lines of the first outline, and the second outline restores them.
    expected.fill(box, kPlaceholder);
    expected.outline(box);
    expected.paste({0, 0}, overlay);
    expected.fill(QRect(0, 0, 10, 10), QColor(0, 255, 0));
    Allowance allowance;
    allowance.ignored = {textBand(box).intersected(box.adjusted(1, 1, 0, 0))};
    // Only the area of the JPEG background is tolerant. The overlay's band at the top and the logo
    // come from PNG files and must match exactly.
    allowance.tolerant = {QRect(0, 70, 300, 100)};
    allowance.tolerance = 4;
    EXPECT_EQ(firstDifference(composer.Compose(1), expected.image(), allowance), std::nullopt);
}

TEST_F(GifFolder, SilhouetteStandsOnThePlacementsBottomInsteadOfThePlaceholder)
{
    m_settings.removeBg = 2;
    m_settings.gifFrameSize = {400, 300};
    m_settings.gifPhotoRect = {20, 20, 360, 260};
    // Smaller than the placement: kept at its size, centred and standing on the bottom edge.
    QImage silhouette(100, 100, QImage::Format_ARGB32);
    silhouette.fill(Qt::transparent);
    // Only columns 40 to 59 are opaque, and they reach the lowest row. The clear margins still
    // count: the image is placed by its full 100 x 100 size, not by the visible figure.
    for (int y = 10; y < 100; ++y)
        for (int x = 40; x < 60; ++x)
            silhouette.setPixelColor(x, y, QColor(10, 20, 30));
    const QString path = m_dir.filePath(QStringLiteral("silhouette.png"));
    ASSERT_TRUE(silhouette.save(path));

    const QRect box(20, 20, 360, 260);
    Reference expected({400, 300});
    expected.outline(box);
    // x = 20 + (360 - 100) / 2 = 150 and y = 20 + 260 - 100 = 180. The visible part begins at y
    // 190, below the text band that ends at 185, so the whole figure is compared.
    expected.paste({150, 180}, silhouette);
    expected.outline(box);
    const QImage frame = GifFrameComposer(plan(GifLayoutMode::Burst, path)).Compose(0);
    Allowance allowance;
    allowance.ignored = {textBand(box).intersected(box.adjusted(1, 1, 0, 0))};
    EXPECT_EQ(firstDifference(frame, expected.image(), allowance), std::nullopt);

    // Without background removal the silhouette is not used.
    m_settings.removeBg = 0;
    m_settings.removeBgBuiltIn = false;
    EXPECT_TRUE(plan(GifLayoutMode::Burst, path).SilhouettePath().isEmpty());
    // Built-in removal with a transparent background counts as background removal too, even with
    // removeBg at 0, and brings the silhouette back.
    m_settings.removeBgBuiltIn = true;
    m_settings.removeBgBackgroundTransparent = true;
    EXPECT_EQ(plan(GifLayoutMode::Burst, path).SilhouettePath(), path);
}

TEST_F(GifFolder, NoFrameIsDrawnForAGifWithoutPixels)
{
    // A width of 0.5 comes to no whole pixel. The plan still counts its two photo frames, because
    // counting doesn't depend on the size, and Compose() answers with a null image, which callers
    // have to expect.
    m_settings.gifFrameSize = {0.5, 100};
    const GifFramePlan frames = plan();
    EXPECT_EQ(frames.FrameCount(), 2);
    EXPECT_TRUE(GifFrameComposer(frames).Compose(0).isNull());
}
