/*
 * Checks the dialogs that edit one item of a print layout, and the plain functions behind them.
 * The first tests call ItemDialogRules directly with values; the rest build a dialog from an item,
 * type into its controls and press OK. Controls are found by numeric object names through child,
 * and pressOk turns a press into the message shown and whether the dialog accepted. Prompts go
 * through UserPrompts, so an answer or colour has to be queued before the click that asks for it.
 * After an accepted press the result is read from the dialog's own caption, code or photo member.
 */
#include "ui/printlayout/EditCaptionDlg.h"
#include "ui/printlayout/EditQRCodeDialog.h"
#include "ui/printlayout/PhotoCropDlg.h"
#include "ui/printlayout/PhotoPosEffectsDialog.h"

#include "printlayout/ItemDialogRules.h"
#include "ui/UserPrompts.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The id is the widget's Qt object name, and W must match its class, since findChild filters on
// both. A miss is logged with the id; EXPECT is used because ASSERT cannot leave a function that
// returns a value.
template<typename W>
W* child(QWidget* parent, const char* id)
{
    W* found = parent->findChild<W*>(QLatin1String(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

void setField(QWidget* dialog, const char* id, const char* value)
{
    child<QLineEdit>(dialog, id)->setText(text(value));
}

// Presses OK with the fields as they are: the message shown (empty for none) and whether the dialog closed.
std::pair<QString, bool> pressOk(QDialog* dialog)
{
    // Clears what an earlier press left behind, so that an empty message below means this press
    // showed none. The answer has to be in place before the click, since a message comes up while
    // click() is still running.
    UserPrompts::reset();
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    // Zero is QDialog::Rejected. Without this, a dialog accepted earlier would still report
    // Accepted after a refused press.
    dialog->setResult(0);
    child<QPushButton>(dialog, "1")->click();
    // Drops the first line of the prompt and keeps the rest; with no prompt the result is empty.
    const QString message = UserPrompts::lastMessage().section(u'\n', 1);
    UserPrompts::reset();
    return {message, dialog->result() == QDialog::Accepted};
}

// x and y are the photo's centre, not its corner: 500, 400 with a size of 400 x 300 covers x 300
// to 700 and y 250 to 550 when it is not turned. The angle is in degrees, clockwise on the page.
CPhoto photoAt(double x, double y, double w, double h, double angle)
{
    CPhoto photo;
    photo.rect = {x, y, w, h};
    photo.angle = angle;
    return photo;
}

} // namespace

// The text is trimmed first, then its length decides: up to 7 characters get the prefix, 8 or more
// stand alone. Blank text leaves the bare words without the colon.
TEST(PrintLayoutItemDialogsTest, CaptionSamplesFollowTheTextLength)
{
    EXPECT_EQ(ItemDialogRules::CaptionSampleText(text("  ")), text("Sample text"));
    EXPECT_EQ(ItemDialogRules::CaptionSampleText(text(" Hello ")), text("Sample text: Hello"));
    EXPECT_EQ(ItemDialogRules::CaptionSampleText(text("1234567")), text("Sample text: 1234567"));
    EXPECT_EQ(ItemDialogRules::CaptionSampleText(text("12345678")), text("12345678"));
}

// The list drops names starting with @, merges names that differ in case alone, and is sorted, so
// the five names here become three. A stored font missing from it is added: Arial lands at 0 and
// pushes the others down. The index written through the pointer refers to the finished list, not
// to the installed one.
TEST(PrintLayoutItemDialogsTest, FontListsKeepAStoredFontThatIsNotInstalled)
{
    const QStringList installed = {text("Liberation Sans"), text("@Vertical"), text("DejaVu Sans"), text("dejavu sans"),
                                   text("Lato")};
    int selected = -1;
    EXPECT_EQ(ItemDialogRules::FontList(installed, text("Lato"), &selected),
              (QStringList{text("DejaVu Sans"), text("Lato"), text("Liberation Sans")}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(ItemDialogRules::FontList(installed, text("Arial"), &selected),
              (QStringList{text("Arial"), text("DejaVu Sans"), text("Lato"), text("Liberation Sans")}));
    EXPECT_EQ(selected, 0);
    // The stored name in another case still leads to index 1, Lato's place in the list.
    ItemDialogRules::FontList(installed, text("lato"), &selected);
    EXPECT_EQ(selected, 1);
}

// Percentages are rounded to one decimal and a trailing .0 is cut: 0.04 becomes 0, 1.26 becomes
// 1.3 and 99.99 rounds up to 100, while 20.5 keeps its digit.
TEST(PrintLayoutItemDialogsTest, CropDescriptionsDropEveryPointZero)
{
    CPhoto photo;
    EXPECT_EQ(ItemDialogRules::CropDescription(photo), text("Not cropped"));
    photo.crop = true;
    photo.cropRect = {10.0, 20.5, 50, 100};
    EXPECT_EQ(ItemDialogRules::CropDescription(photo), text("x=10%, y=20.5%, w=50%, h=100%"));
    photo.cropRect = {0, 0.04, 1.26, 99.99};
    EXPECT_EQ(ItemDialogRules::CropDescription(photo), text("x=0%, y=0%, w=1.3%, h=100%"));
}

// The corner is the centre plus the half size turned by the angle. At 90 degrees the offset (-200,
// -150) turns into (150, -200), so the centre (500, 400) gives the corner (650, 200).
TEST(PrintLayoutItemDialogsTest, TopLeftPositionsTurnBackIntoTheCentre)
{
    const struct
    {
        double angle;
        QPointF corner;
    } cases[] = {{0, {300, 250}}, {90, {650, 200}}, {180, {700, 550}}, {37, {430.545, 159.842}}};
    for (const auto& c : cases) {
        // The corner comes back rounded to thousandths, which is why 430.545 matches to 1e-9 at 37
        // degrees. The same rounding is why the way back is allowed 0.002.
        const QPointF corner = ItemDialogRules::CornerFromCentre({500, 400}, 400, 300, c.angle);
        EXPECT_NEAR(corner.x(), c.corner.x(), 1e-9) << c.angle;
        EXPECT_NEAR(corner.y(), c.corner.y(), 1e-9) << c.angle;
        const QPointF centre = ItemDialogRules::CentreFromCorner(corner, 400, 300, c.angle);
        EXPECT_NEAR(centre.x(), 500, 0.002) << c.angle;
        EXPECT_NEAR(centre.y(), 400, 0.002) << c.angle;
    }
}

TEST(PrintLayoutItemDialogsTest, TheCaptionDialogChecksItsFieldsAndKeepsItsFont)
{
    CCaption caption;
    caption.text = text("Hello");
    caption.fontName = text("Font Nobody Has");
    caption.x = 120;
    caption.y = 80;
    CEditCaptionDlg dialog(nullptr, caption);
    auto* font = child<QComboBox>(&dialog, "1169");
    EXPECT_EQ(font->currentText(), text("Font Nobody Has"));
    EXPECT_EQ(child<QLabel>(&dialog, "1178")->text(), text("Sample text: Hello"));
    EXPECT_EQ(child<QComboBox>(&dialog, "1115")->currentText(), text("left"));

    // Each row breaks one field. Text that is not a number gets the message without limits, a
    // number out of range the one with them. 12.5 fails as an integer, and an empty field as a
    // number.
    const struct
    {
        const char* field;
        const char* value;
        const char* message;
    } refused[] = {
        {"1106", "0.05", "Enter a number between 0.1 and 1."},
        {"1106", "one", "Enter a number."},
        {"1087", "10001", "Enter an integer between 0 and 10000."},
        {"1088", "12.5", "Enter an integer."},
        {"1093", "4", "Enter an integer between 5 and 500."},
        {"1089", "", "Enter a number."},
    };
    for (const auto& r : refused) {
        const QString before = child<QLineEdit>(&dialog, r.field)->text();
        setField(&dialog, r.field, r.value);
        const auto [message, closed] = pressOk(&dialog);
        EXPECT_EQ(message, text(r.message)) << r.field << " " << r.value;
        EXPECT_FALSE(closed) << r.field;
        // Put back so that the next row has one bad field; otherwise its message could come from
        // this one.
        child<QLineEdit>(&dialog, r.field)->setText(before);
    }

    // Typing the text updates the sample at once, whatever the other fields hold.
    setField(&dialog, "1106", "7");
    UserPrompts::reset();
    // Field 1106 holds 7 here, outside its range of 0.1 to 1. The sample still changes without a
    // message, because limits are checked on OK and not while typing.
    setField(&dialog, "1090", "Happy birthday");
    EXPECT_EQ(child<QLabel>(&dialog, "1178")->text(), text("Happy birthday"));
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    // Back in range, since the press below has to succeed.
    setField(&dialog, "1106", "0.5");
    UserPrompts::setNextColor(QColor(255, 0, 128));
    child<QPushButton>(&dialog, "1091")->click();
    EXPECT_EQ(child<QLabel>(&dialog, "1092")->pixmap().toImage().pixelColor(50, 50), QColor(255, 0, 128));
    child<QComboBox>(&dialog, "1115")->setCurrentIndex(2);
    const auto [message, closed] = pressOk(&dialog);
    EXPECT_EQ(message, QString());
    ASSERT_TRUE(closed);
    EXPECT_EQ(dialog.caption.fontName, text("Font Nobody Has"));
    EXPECT_EQ(dialog.caption.text, text("Happy birthday"));
    EXPECT_EQ(dialog.caption.alpha, 0.5);
    EXPECT_EQ(dialog.caption.alignment, text("right"));
    EXPECT_EQ(dialog.caption.red, 1);
    // Channels of 0 to 255 are stored as fractions of 255, so 255 gives exactly 1.
    EXPECT_EQ(dialog.caption.blue, 128 / 255.0);
}

// The height follows the width field: 120 x 90 with 200 typed as the width becomes 200 x 200. The
// position 10000.9 is accepted and stored with its fraction.
TEST(PrintLayoutItemDialogsTest, TheQrDialogKeepsTheCodeSquare)
{
    CQRCode code;
    code.rect = {400, 300, 120, 90};
    CEditQRCodeDialog dialog(nullptr, code);
    setField(&dialog, "1058", "200");
    setField(&dialog, "1060", "10000.9");
    auto [message, closed] = pressOk(&dialog);
    EXPECT_TRUE(closed) << message.toStdString();
    EXPECT_EQ(dialog.code.rect, (CGRect{10000.9, 300, 200, 200}));

    CEditQRCodeDialog refusing(nullptr, code);
    setField(&refusing, "1061", "-1");
    std::tie(message, closed) = pressOk(&refusing);
    EXPECT_EQ(message, text("Enter an integer between 0 and 10000."));
    EXPECT_FALSE(closed);
}

// The last constructor argument selects what the position fields show: true for the top left
// corner, false for the centre. The photo itself holds the centre in both cases, so in corner mode
// OK converts back, and 300, 250 returns as 500, 400.
TEST(PrintLayoutItemDialogsTest, ThePhotoDialogShowsTheCornerAndChecksTheCentre)
{
    {
        CPhotoPosEffectsDialog dialog(nullptr, photoAt(500, 400, 400, 300, 0), true);
        EXPECT_EQ(child<QLabel>(&dialog, "1197")->text(), text("Left offset in pixels:"));
        EXPECT_EQ(child<QLineEdit>(&dialog, "1060")->text(), text("300"));
        EXPECT_EQ(child<QLineEdit>(&dialog, "1061")->text(), text("250"));
        EXPECT_TRUE(pressOk(&dialog).second);
        EXPECT_EQ(dialog.photo.rect, (CGRect{500, 400, 400, 300}));
    }
    {
        CPhotoPosEffectsDialog dialog(nullptr, photoAt(500, 400, 400, 300, 90), true);
        EXPECT_EQ(child<QLineEdit>(&dialog, "1060")->text(), text("650"));
        EXPECT_EQ(child<QLineEdit>(&dialog, "1061")->text(), text("200"));
        // A corner inside the range whose centre is not: refused, the corner left as typed.
        setField(&dialog, "1061", "9900");
        // At 90 degrees the centre lies 150 left of the corner and 200 below it, so a typed y of
        // 9900 puts the centre at 10100. The limit applies to that centre.
        const auto [message, closed] = pressOk(&dialog);
        EXPECT_EQ(message, text("Enter an integer between -10000 and 10000."));
        EXPECT_FALSE(closed);
        EXPECT_EQ(child<QLineEdit>(&dialog, "1061")->text(), text("9900"));
        EXPECT_EQ(child<QLineEdit>(&dialog, "1060")->text(), text("650"));
    }
    {
        // The angle is shown with three decimals and read back from its field, so OK stores 12.346
        // even though nobody edited it.
        CPhotoPosEffectsDialog dialog(nullptr, photoAt(500, 400, 400, 300, 12.34567), false);
        EXPECT_EQ(child<QLabel>(&dialog, "1197")->text(), text("Center offset (from left):"));
        EXPECT_EQ(child<QLineEdit>(&dialog, "1062")->text(), text("12.346"));
        const struct
        {
            const char* field;
            const char* value;
            const char* message;
        } refused[] = {
            {"1214", "1.5", "Enter a number between 0 and 1."},
            {"1215", "6", "Enter a number between 0 and 5."},
            {"1058", "10001", "Enter an integer between 0 and 10000."},
            {"1218", "361", "Enter a number between 0 and 360."},
            {"1106", "101", "Enter a number between 0 and 100."},
        };
        // Fields 1218 and 1106 are disabled for a photo with default effects, yet their values are
        // still checked on OK.
        for (const auto& r : refused) {
            const QString before = child<QLineEdit>(&dialog, r.field)->text();
            setField(&dialog, r.field, r.value);
            const auto [message, closed] = pressOk(&dialog);
            EXPECT_EQ(message, text(r.message)) << r.field;
            EXPECT_FALSE(closed) << r.field;
            child<QLineEdit>(&dialog, r.field)->setText(before);
        }
        setField(&dialog, "1214", "0");
        child<QComboBox>(&dialog, "1170")->setCurrentText(text("multiply"));
        child<QComboBox>(&dialog, "1171")->setCurrentIndex(3);
        child<QCheckBox>(&dialog, "1167")->setChecked(true);
        EXPECT_TRUE(pressOk(&dialog).second);
        EXPECT_EQ(dialog.photo.alpha, 0);
        EXPECT_EQ(dialog.photo.blendMode, text("multiply"));
        EXPECT_EQ(dialog.photo.filter, 3);
        EXPECT_TRUE(dialog.photo.mirror);
        EXPECT_EQ(dialog.photo.angle, 12.346);
    }
}

TEST(PrintLayoutItemDialogsTest, EffectControlsFollowTheirCheckBoxesAndTheCrop)
{
    CPhotoPosEffectsDialog dialog(nullptr, photoAt(500, 400, 400, 300, 0), false);
    EXPECT_FALSE(child<QPushButton>(&dialog, "1225")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(&dialog, "1106")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(&dialog, "1218")->isEnabled());
    child<QCheckBox>(&dialog, "1108")->setChecked(true);
    child<QCheckBox>(&dialog, "1110")->setChecked(true);
    EXPECT_TRUE(child<QPushButton>(&dialog, "1225")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "1107")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "1218")->isEnabled());
    EXPECT_EQ(child<QLabel>(&dialog, "1230")->text(), text("Not cropped"));

    // The click on 1016 does not return until the crop dialog closes, so this has to be queued
    // first. The timer fires inside the crop dialog's own event loop, where that dialog is the
    // active modal widget. A failed ASSERT leaves the lambda, not the test.
    QTimer::singleShot(0, qApp, [] {
        auto* crop = qobject_cast<CPhotoCropDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(crop, nullptr);
        EXPECT_FALSE(child<QLineEdit>(crop, "1253")->isEnabled());
        child<QCheckBox>(crop, "1179")->setChecked(true);
        EXPECT_TRUE(child<QLineEdit>(crop, "1253")->isEnabled());
        setField(crop, "1253", "100");
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        // Refused, as 100 is above the limit of 99; the dialog stays open and can be filled in
        // again.
        child<QPushButton>(crop, "1")->click();
        EXPECT_EQ(UserPrompts::lastMessage().section(u'\n', 1), text("Enter a number between 0 and 99."));
        setField(crop, "1253", "10.0");
        setField(crop, "1251", "20.5");
        setField(crop, "1055", "50");
        setField(crop, "1056", "50");
        // This press is accepted, which ends the crop dialog's loop and lets the click on 1016
        // return.
        child<QPushButton>(crop, "1")->click();
    });
    child<QPushButton>(&dialog, "1016")->click();
    EXPECT_EQ(child<QLabel>(&dialog, "1230")->text(), text("x=10%, y=20.5%, w=50%, h=50%"));
    EXPECT_TRUE(pressOk(&dialog).second);
    EXPECT_TRUE(dialog.photo.crop);
    EXPECT_EQ(dialog.photo.cropRect, (CGRect{10, 20.5, 50, 50}));
    EXPECT_TRUE(dialog.photo.colorize);
}
