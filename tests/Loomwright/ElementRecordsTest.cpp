/*
 * Pins down how the model records are read from single XML elements, mainly what becomes of
 * missing, empty or odd attributes, and how records compare, copy and convert colours. Tests feed
 * a snippet through element() into a type's static ReadXml and compare fields of the result. The
 * defaults of a newly constructed record often differ from those of one that was read, so both are
 * checked. The pugi document owns the nodes, so a snippet has to be turned into a record before
 * the next one is parsed into it.
 */
#include "model/Caption.h"
#include "model/ColorRGBA.h"
#include "model/ImageNames.h"
#include "model/Key.h"
#include "model/Photo.h"
#include "model/QRCode.h"
#include "model/TouchscreenAction.h"
#include "model/VideoEditListItem.h"

#include <gtest/gtest.h>

#include <cmath>

// Stays outside the anonymous namespace because GoogleTest finds it by argument-dependent lookup
// in the namespace of QString, the global one. The quotes make empty strings and trailing blanks
// visible in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The first element of a parsed snippet; the document lives as long as the test needs the node.
pugi::xml_node element(pugi::xml_document& document, const char* xml)
{
    // The extra flag keeps text made only of blanks when it is an element's sole child; the
    // default flags would drop it. Loading discards the document's previous content, which
    // invalidates nodes returned earlier.
    EXPECT_TRUE(document.load_string(xml, pugi::parse_default | pugi::parse_ws_pcdata_single)) << xml;
    return document.document_element();
}

} // namespace

TEST(ElementRecordsTest, PhotoContentIsAnOverlayOnlyForPngAndJpgNames)
{
    // The ending decides, in either case and with the spelling kept. Other text is read as a
    // number from its leading digits: "2nd" gives 2, while "logo.jpeg" has none and gives 0.
    const struct
    {
        const char* xml;
        int photoNumber;
        const char* overlayFile;
    } cases[] = {
        {"<photo>3</photo>", 3, ""},
        {"<photo>logo.PNG</photo>", 0, "logo.PNG"},
        {"<photo>party.Jpg</photo>", 0, "party.Jpg"},
        {"<photo>logo.jpeg</photo>", 0, ""},
        {"<photo>2nd</photo>", 2, ""},
        {"<photo/>", 0, ""},
    };
    for (const auto& item : cases) {
        pugi::xml_document document;
        const CPhoto photo = CPhoto::ReadXml(element(document, item.xml));
        EXPECT_EQ(photo.photoNumber, item.photoNumber) << item.xml;
        EXPECT_EQ(photo.overlayFile, QString::fromUtf8(item.overlayFile)) << item.xml;
    }
}

TEST(ElementRecordsTest, PhotoReaderQuirks)
{
    pugi::xml_document document;
    // An empty w reads as 0, like the missing y and h. Missing colour channels read as 0 with
    // alpha 1.
    const CPhoto bare = CPhoto::ReadXml(element(document, "<photo x=\"4\" w=\"\">1</photo>"));
    EXPECT_EQ(bare.color, (CColorRGBA{0, 0, 0, 1})); // black, while a new photo is white
    EXPECT_EQ(CPhoto().color, (CColorRGBA{1, 1, 1, 1}));
    EXPECT_EQ(bare.rect, (CGRect{4, 0, 0, 0}));
    EXPECT_EQ(bare.blendMode, QStringLiteral("normal"));
    EXPECT_EQ(bare.cropRect, (CGRect{0, 0, 100, 100}));
    EXPECT_EQ(bare.blurRadius, 10);

    const struct
    {
        const char* value;
        bool colorize;
    } flags[] = {{"1", true}, {"TRUE", true}, {"true", true}, {"yes", false}, {"0", false}, {"2", false}};
    // Stricter than pugixml's as_bool, which looks at the first character and would accept "yes".
    // A number other than 1 is false too.
    for (const auto& item : flags) {
        const QByteArray xml = QByteArray("<photo colorize=\"") + item.value + "\">0</photo>";
        EXPECT_EQ(CPhoto::ReadXml(element(document, xml.constData())).colorize, item.colorize) << item.value;
    }

    CPhoto other;
    other.motionBlurRadius = 21;
    EXPECT_FALSE(other == CPhoto());
    other = CPhoto();
    other.color.alpha = 0.5; // never written, still compared
    EXPECT_FALSE(other == CPhoto());
}

TEST(ElementRecordsTest, QrCodesReadSquare)
{
    pugi::xml_document document;
    // The side follows w and ignores h: 40 by 10 becomes 40 by 40. A width of 10, or none at all,
    // is raised to 25.
    EXPECT_EQ(CQRCode::ReadXml(element(document, "<QR_code w=\"10\" h=\"50\">x</QR_code>")).rect, (CGRect{0, 0, 25, 25}));
    EXPECT_EQ(CQRCode::ReadXml(element(document, "<QR_code w=\"40\" h=\"10\"/>")).rect, (CGRect{0, 0, 40, 40}));
    const CQRCode code = CQRCode::ReadXml(element(document, "<QR_code x=\"3\" angle=\"90\">a &amp; b</QR_code>"));
    EXPECT_EQ(code.text, QStringLiteral("a & b"));
    EXPECT_EQ(code.angle, 90);
    EXPECT_EQ(code.rect, (CGRect{3, 0, 25, 25}));
}

TEST(ElementRecordsTest, CaptionsReadMissingNumbersAsZero)
{
    pugi::xml_document document;
    const CCaption caption = CCaption::ReadXml(element(document, "<caption green=\"0.5\">Hello</caption>"));
    // A missing size is read as 0, whereas a new caption has 30; alpha is the exception and stays
    // 1.
    EXPECT_EQ(caption.text, QStringLiteral("Hello"));
    EXPECT_EQ(caption.size, 0);
    EXPECT_EQ(caption.pointSize, 0);
    EXPECT_EQ(caption.fontName, QString());
    EXPECT_EQ(caption.alignment, QStringLiteral("left"));
    EXPECT_EQ(caption.green, 0.5);
    EXPECT_EQ(caption.alpha, 1);
    EXPECT_EQ(CCaption().size, 30);
    EXPECT_EQ(CCaption().fontName, QStringLiteral("Arial"));

    CCaption original = caption;
    original.fontName = QStringLiteral("Liberation Sans");
    // Copied before alpha changes, so the last comparison also shows that the copy is independent.
    const CCaption copy(original);
    EXPECT_EQ(copy, original);
    original.alpha = 0.25;
    EXPECT_FALSE(copy == original);
}

TEST(ElementRecordsTest, ClipsAndActions)
{
    pugi::xml_document document;
    const CVideoEditListItem clip =
        CVideoEditListItem::ReadXml(element(document, "<clip startXform=\"1\" endTime=\"\" startSpeed=\"0.5\"/>"));
    EXPECT_TRUE(clip.startXform);
    EXPECT_FALSE(clip.endXform);
    // An empty end time falls back to 1, not to 0.
    EXPECT_EQ(clip.endTime, 1);
    EXPECT_EQ(clip.startSpeed, 0.5);
    EXPECT_EQ(clip.endXformSX, 1);
    // Flags here are numeric: 7 counts as set, "yes" does not. The photo's colorize flag follows
    // another rule.
    EXPECT_TRUE(CVideoEditListItem::ReadXml(element(document, "<clip endXform=\"7\"/>")).endXform);
    EXPECT_FALSE(CVideoEditListItem::ReadXml(element(document, "<clip endXform=\"yes\"/>")).endXform);

    // A name that begins with EmailLocal is kept as it is. Where the first match lies further in,
    // all matches lose "Local", even one after a plus sign.
    const struct
    {
        const char* stored;
        const char* read;
    } names[] = {
        {"shareEmailLocal", "shareEmail"},
        {"EmailLocal", "EmailLocal"},
        {"shareTextLocal", "shareText"},
        {"aEmailLocal+EmailLocal", "aEmail+Email"},
        {"startPhotos", "startPhotos"},
    };
    for (const auto& item : names) {
        const QByteArray xml = QByteArray("<action x=\"1\" h=\"2\">") + item.stored + "</action>";
        const CTouchscreenAction action = CTouchscreenAction::ReadXml(element(document, xml.constData()));
        EXPECT_EQ(action.name, QString::fromUtf8(item.read)) << item.stored;
        EXPECT_EQ(action.rect, (CGRect{1, 0, 0, 2}));
    }
}

TEST(ElementRecordsTest, ColourrefClampsEachChannel)
{
    // The layout is 0x00BBGGRR and channels are rounded: 0.5 * 255 = 127.5 gives 128, or 0x80. 1.2
    // is clamped to 0xFF and -0.1 to 0.
    EXPECT_EQ((CColorRGBA{1.2, 0.5, -0.1, 1}).ToColorref(), 0x0080FFu);
    // Alpha is not part of the result, so a fully transparent blue still comes out as blue.
    EXPECT_EQ((CColorRGBA{0, 0, 1, 0}).ToColorref(), 0xFF0000u);
    // NaN has no place in the range and becomes 0; huge values end at the nearer limit.
    EXPECT_EQ((CColorRGBA{NAN, 1e300, -1e300, 1}).ToColorref(), 0x00FF00u);
    EXPECT_EQ((CColorRGBA{0.2, 0.6, 0.998, 1}).ToColorref(), 51u | 153u << 8 | 254u << 16);
}

TEST(ElementRecordsTest, PngPaths)
{
    EXPECT_TRUE(IsPngPath(QStringLiteral("a.png")));
    EXPECT_TRUE(IsPngPath(QStringLiteral("C:/x/B.PnG")));
    // A name that is nothing but the extension counts, but the dot is required and a trailing
    // blank spoils the match.
    EXPECT_TRUE(IsPngPath(QStringLiteral(".png")));
    EXPECT_FALSE(IsPngPath(QStringLiteral("png")));
    EXPECT_FALSE(IsPngPath(QStringLiteral("a.png ")));
    EXPECT_FALSE(IsPngPath(QString()));
}

TEST(ElementRecordsTest, KeysCopyEveryField)
{
    CKey key;
    EXPECT_EQ(key.x + key.y + key.w + key.h, 0);
    EXPECT_TRUE(key.lowercaseAction.isEmpty() && key.uppercaseAction.isEmpty());
    EXPECT_TRUE(key.lowercaseLabel.isEmpty() && key.uppercaseLabel.isEmpty());
    key.x = 0.1;
    key.h = 0.4;
    key.lowercaseAction = QStringLiteral("a");
    key.uppercaseAction = QStringLiteral("A");
    key.lowercaseLabel = QStringLiteral("a");
    key.uppercaseLabel = QStringLiteral("A");
    const CKey copy(key);
    EXPECT_EQ(copy, key);
    // Changing one label after the copy was taken is enough to make the two keys differ.
    key.uppercaseLabel = QStringLiteral("B");
    EXPECT_FALSE(copy == key);
}
