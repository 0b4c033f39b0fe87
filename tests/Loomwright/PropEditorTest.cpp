/*
 * Tests the prop naming rules, the placement of a prop on the sample portrait, and the editor that
 * applies both to a folder. A size code such as _{w80%h45%} lives in the file name, so sizing a
 * prop means renaming its file. The editor tests write small pictures to a temporary folder,
 * select an entry, apply a code to it and then save. Until the save, new names exist in the
 * entries alone. Solid colours identify the files, since their names change.
 */
#include "props/PropEditor.h"
#include "props/PropNames.h"
#include "props/SamplePortrait.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace PropNames;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Returns the names in entry order, so an index into this list can be passed to Select.
QStringList names(const CPropEditor& editor)
{
    QStringList result;
    for (const CPropEditor::Entry& entry : editor.entries())
        result << entry.name;
    return result;
}

// A prop picture whose colour tells the files apart after renaming.
void prop(const QString& folder, const char* name, QColor colour = Qt::red, QSize size = {100, 50})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(folder + u'/' + text(name), "PNG")) << name;
}

// One corner pixel is enough, because the test pictures are filled with a single colour.
QColor colourOf(const QString& path)
{
    return QImage(path).pixelColor(0, 0);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Checks that reading a name never fails: a part that is missing or unusable falls back to 50, and
// the other part is still read.
TEST(PropNamesTest, BaseNamesCodesAndTwins)
{
    const struct
    {
        const char* file;
        const char* base;
        SizeCode code;
    } names[] = {
        {"prop1Normal.png", "prop1Normal", {50, 50}},
        {"prop1Normal_{w80%h45%}.png", "prop1Normal", {80, 45}},
        {"prop1_{W80%H45%}.PNG", "prop1", {80, 45}},
        {"prop2_{h30%}.png", "prop2", {50, 30}},
        {"prop3_{w99999999999%h20%}.png", "prop3", {50, 20}},
        {"_prop.png", "_prop", {50, 50}},
        {".png", "", {50, 50}},
        {"{w80%h45%}.png", "{w80%h45%}", {50, 50}},
    };
    for (const auto& n : names) {
        EXPECT_EQ(BaseName(text(n.file)), text(n.base)) << n.file;
        EXPECT_EQ(ReadSizeCode(text(n.file)), n.code) << n.file;
    }
    EXPECT_EQ(CodedName(text("prop1Normal.png"), {50, 50}), text("prop1Normal_{w50%h50%}.png"));
    // An existing code is replaced, not followed by a second one, and a height of 0 is a valid
    // value.
    EXPECT_EQ(CodedName(text("prop1Normal_{w80%h45%}.png"), {60, 0}), text("prop1Normal_{w60%h0%}.png"));

    // Names ending in Normal swap with ReversedNormal in both directions; other names get Reversed
    // appended. The number before the suffix has to survive, as prop12 shows.
    const std::pair<const char*, const char*> twins[] = {
        {"prop1Normal", "prop1ReversedNormal"}, {"prop1ReversedNormal", "prop1Normal"},
        {"prop12Normal", "prop12ReversedNormal"}, {"prop12ReversedNormal", "prop12Normal"},
        {"prop1", "prop1Reversed"}, {"prop", "propReversed"},
    };
    for (const auto& [name, twin] : twins)
        EXPECT_EQ(TwinName(text(name)), text(twin)) << name;
}

// Width is 21800 divided by the w number, the height keeps the picture's proportions, and the prop
// is centred across the 1500 pixel portrait. All divisions drop the remainder.
TEST(PropNamesTest, PropsSitOnThePortraitsReferenceLine)
{
    // W 80: 21800 / 80 = 272 pixels wide; H 45: the top 55% of the height above y 1044.
    EXPECT_EQ(PropRectOnPortrait({80, 45}, {100, 50}, 1500), QRect(614, 136 * 45 / 100 - 136 + 1044, 272, 136));
    // 21800 / 50 = 436 pixels square; half of it, 218, lies above the line, and the left edge is
    // 750 - 218 = 532.
    EXPECT_EQ(PropRectOnPortrait({50, 50}, {200, 200}, 1500), QRect(532, 1044 - 218, 436, 436));
    // At w100 the prop is 218 wide, and its height is 218 * 100 / 300 = 72. With h0 the whole prop
    // stands above the line. Its left edge, 641, is also the x of the left pupil in the portrait
    // test below.
    EXPECT_EQ(PropRectOnPortrait({100, 0}, {300, 100}, 1500), QRect(641, 1044 - 72, 218, 72));
}

// The placement arithmetic assumes this picture: if its size or its pupils moved, props would no
// longer sit on the eyes.
TEST(PropNamesTest, TheSamplePortraitHasItsReferenceGeometry)
{
    const QImage portrait = SamplePortrait();
    ASSERT_EQ(portrait.size(), QSize(1500, 1750));
    // The pupils on the reference line, 218 pixels apart, skin between them.
    for (const int x : {641, 859})
        EXPECT_LT(portrait.pixelColor(x, 1044).lightness(), 60) << x;
    EXPECT_GT(portrait.pixelColor(750, 1044).lightness(), 150);
    // More red than blue tells skin from a neutral grey of the same lightness.
    EXPECT_GT(portrait.pixelColor(750, 1044).red(), portrait.pixelColor(750, 1044).blue());
}

class PropEditorTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return m_dir.filePath(text(name)); }

    QTemporaryDir m_dir;
};

TEST_F(PropEditorTest, ListsPropsWithTheirNormalTwinsOnly)
{
    for (const char* name : {"prop1Normal.png", "prop1ReversedNormal.png", "prop12Normal.png", "prop12ReversedNormal.png",
                             "prop2.png", "prop2Reversed.png", "Prop4.PNG", "prop5.jpg", "photo.png"})
        prop(m_dir.path(), name);
    // A folder with a fitting name must not be taken for a prop.
    QDir().mkpath(path("prop3.png"));
    const CPropEditor editor(m_dir.path());
    // The order ignores case: a digit sorts before a letter, so prop12Normal comes before
    // prop1Normal, and Prop4 follows prop2.
    EXPECT_EQ(names(editor), (QStringList{text("prop12Normal.png"), text("prop12ReversedNormal.png"),
                                          text("prop1Normal.png"), text("prop1ReversedNormal.png"), text("prop2.png"),
                                          text("Prop4.PNG")}));
    EXPECT_FALSE(editor.HasChanges());
}

// Follows one code from slider positions to entry names to files. The colours prove that the twins
// were not swapped while both were being renamed.
TEST_F(PropEditorTest, SizingANormalPropCodesItsTwinAndSaveRenamesBoth)
{
    prop(m_dir.path(), "prop1Normal.png", Qt::red);
    prop(m_dir.path(), "prop1ReversedNormal.png", Qt::blue);
    prop(m_dir.path(), "prop10.png", Qt::green);
    CPropEditor editor(m_dir.path());
    ASSERT_EQ(editor.entries().size(), 3);
    // prop10 sorts ahead of prop1Normal, so the index is looked up by name.
    const int normal = int(names(editor).indexOf(text("prop1Normal.png")));
    const SizeCode opened = editor.Select(normal);
    EXPECT_EQ(opened, (SizeCode{50, 50}));
    // Size position and width add up to 105, here 105 - 50 = 55.
    EXPECT_EQ(CPropEditor::SizePosition(opened), 55);
    EXPECT_EQ(CPropEditor::HeightPosition(opened), 50);
    // Applying the default code counts as success and writes it into names that had none.
    EXPECT_TRUE(editor.ApplyCode(opened));
    EXPECT_EQ(names(editor), (QStringList{text("prop10.png"), text("prop1Normal_{w50%h50%}.png"),
                                          text("prop1ReversedNormal_{w50%h50%}.png")}));
    // The height position comes first: 45 gives h45, and 25 gives w 105 - 25 = 80.
    EXPECT_TRUE(editor.ApplyCode(CPropEditor::CodeOf(45, 25)));
    EXPECT_EQ(names(editor)[1], text("prop1Normal_{w80%h45%}.png"));
    EXPECT_EQ(names(editor)[2], text("prop1ReversedNormal_{w80%h45%}.png"));
    EXPECT_TRUE(editor.HasChanges());

    // Sizing prop10 leaves prop1's entries alone: base names are compared whole.
    editor.Select(0);
    editor.ApplyCode({70, 30});
    EXPECT_EQ(names(editor), (QStringList{text("prop10_{w70%h30%}.png"), text("prop1Normal_{w80%h45%}.png"),
                                          text("prop1ReversedNormal_{w80%h45%}.png")}));

    // Save returns the names it could not change, so an empty list means full success.
    EXPECT_EQ(editor.Save(), QStringList());
    EXPECT_EQ(filesIn(m_dir.path()), (QStringList{text("prop10_{w70%h30%}.png"), text("prop1Normal_{w80%h45%}.png"),
                                                  text("prop1ReversedNormal_{w80%h45%}.png")}));
    EXPECT_EQ(colourOf(path("prop1Normal_{w80%h45%}.png")), QColor(Qt::red));
    EXPECT_EQ(colourOf(path("prop1ReversedNormal_{w80%h45%}.png")), QColor(Qt::blue));
    EXPECT_FALSE(editor.HasChanges());
}

// The twin link works from the reversed side too, and codes already in the names are replaced.
TEST_F(PropEditorTest, SizingTheReversedTwinCodesItsNormalProp)
{
    prop(m_dir.path(), "prop12Normal_{w80%h45%}.png");
    prop(m_dir.path(), "prop12ReversedNormal_{w80%h45%}.png");
    CPropEditor editor(m_dir.path());
    ASSERT_EQ(editor.entries().size(), 2);
    EXPECT_EQ(editor.Select(1), (SizeCode{80, 45}));
    EXPECT_TRUE(editor.ApplyCode({60, 20}));
    EXPECT_EQ(names(editor), (QStringList{text("prop12Normal_{w60%h20%}.png"), text("prop12ReversedNormal_{w60%h20%}.png")}));
}

// A target name that is taken makes that rename fail. The file stays as it was, its old name is
// returned, and the editor still reports changes so that the save can be repeated.
TEST_F(PropEditorTest, ARenameNeverReplacesAnExistingFile)
{
    // Two files of one base name: the first, sized to the second's code, must not replace it.
    prop(m_dir.path(), "prop2.png", Qt::red);
    prop(m_dir.path(), "prop2_{w60%h40%}.png", Qt::blue);
    CPropEditor editor(m_dir.path());
    ASSERT_EQ(names(editor), (QStringList{text("prop2.png"), text("prop2_{w60%h40%}.png")}));
    editor.Select(0);
    editor.ApplyCode({60, 40});
    EXPECT_EQ(editor.Save(), QStringList{text("prop2.png")});
    EXPECT_EQ(colourOf(path("prop2.png")), QColor(Qt::red));
    EXPECT_EQ(colourOf(path("prop2_{w60%h40%}.png")), QColor(Qt::blue));
    EXPECT_TRUE(editor.HasChanges());

    // Once the other file has made way, the same save goes through.
    editor.Select(1);
    // Changes the second entry alone; files that share a base name are not twins, so the first
    // keeps its pending w60 name.
    editor.ApplyCode({70, 40});
    // When this save starts, the first file's target is still occupied by the second file, so the
    // second has to move away before the first can take the name.
    EXPECT_EQ(editor.Save(), QStringList());
    EXPECT_EQ(colourOf(path("prop2_{w60%h40%}.png")), QColor(Qt::red));
    EXPECT_EQ(colourOf(path("prop2_{w70%h40%}.png")), QColor(Qt::blue));
    EXPECT_EQ(filesIn(m_dir.path()).size(), 2);
}

// A picture that cannot be decoded is still listed, but sizing it is refused and the preview is
// the bare portrait.
TEST_F(PropEditorTest, APropThatDoesNotLoadKeepsItsName)
{
    QFile broken(path("prop7.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    CPropEditor editor(m_dir.path());
    editor.Select(0);
    EXPECT_FALSE(editor.HasPropImage());
    EXPECT_FALSE(editor.ApplyCode({80, 45}));
    EXPECT_EQ(names(editor), QStringList{text("prop7.png")});
    const QImage portrait = SamplePortrait();
    EXPECT_EQ(editor.Preview(portrait, {80, 45}), portrait);
}

// Samples the preview against the rectangle from PropRectOnPortrait, so drawing and arithmetic
// must agree. For this prop it starts at x 614 and y 61 - 136 + 1044 = 969.
TEST_F(PropEditorTest, ThePreviewDrawsThePropOnThePortrait)
{
    prop(m_dir.path(), "prop1.png", Qt::red, {100, 50});
    CPropEditor editor(m_dir.path());
    editor.Select(0);
    const QImage preview = editor.Preview(SamplePortrait(), {80, 45});
    const QRect drawn = PropRectOnPortrait({80, 45}, {100, 50}, 1500);
    EXPECT_EQ(preview.pixelColor(drawn.center()), QColor(Qt::red));
    // The points lie two pixels inside and three outside, so blending along the scaled edge cannot
    // decide the result.
    EXPECT_EQ(preview.pixelColor(drawn.left() + 2, drawn.top() + 2), QColor(Qt::red));
    EXPECT_NE(preview.pixelColor(drawn.left() - 3, drawn.center().y()), QColor(Qt::red));
    EXPECT_NE(preview.pixelColor(drawn.center().x(), drawn.bottom() + 3), QColor(Qt::red));
}
