/*
 * Drives the dialogs of the share pages with simulated clicks and keys, and tests the functions
 * and rules beneath them without a window. Widgets are found by object name, which is the control
 * number as text; button 1 is the one that accepts a dialog. Message boxes and nested dialogs are
 * answered through UserPrompts and ModalRun, which hold state for the whole process, so an answer
 * or handler has to be set before the click that needs it. The attachment settings of an email
 * travel as one array of eleven numbers between the settings and the email dialog.
 */
#include "model/PhotoboothSettings.h"
#include "pages/EmailAttachmentRules.h"
#include "pages/ExportFileName.h"
#include "pages/ShareTargets.h"
#include "ui/UserPrompts.h"
#include "ui/pages/BurstGifAttachmentsDialog.h"
#include "ui/pages/EditWithSelectAll.h"
#include "ui/pages/EmailSettingsDialog.h"
#include "ui/pages/PhotoAttachmentsDialog.h"
#include "ui/pages/TextMsgSettingsDialog.h"
#include "ui/sheet/ModalRun.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

// Both the name and the type must match: a control of another class is reported as not found. The
// default type serves where only the enabled or hidden state matters.
template <class Control = QWidget>
Control* control(const QWidget* root, int id)
{
    auto* found = root->findChild<Control*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

void click(const QWidget* root, int id)
{
    auto* button = control<QAbstractButton>(root, id);
    // A QCheckBox reacts only within its indicator and label, so a click at the centre of a wide
    // box could miss; a point 6 pixels from the left edge at half height lies on the indicator.
    if (qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

std::set<int> enabledIds(const ControlStates& states)
{
    std::set<int> ids;
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it)
        if (it.value())
            ids.insert(it.key());
    return ids;
}

// The controls below root that are enabled, among those named.
std::set<int> enabledControls(const QWidget* root, std::initializer_list<int> ids)
{
    std::set<int> enabled;
    for (const int id : ids)
        if (control(root, id)->isEnabled())
            enabled.insert(id);
    return enabled;
}

// Resets before and after each test, so an answer or handler left unused cannot reach a later
// test, including those outside this fixture.
class ShareDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrompts::reset();
        ModalRun::reset();
    }
    void TearDown() override
    {
        UserPrompts::reset();
        ModalRun::reset();
    }
};

} // namespace

TEST(ShareTargets, EachKindOfEmailKeepsItsOwnAttachmentSettings)
{
    // The sizes set here are all different, so one taken from the wrong kind or slot shows up.
    CPhotoboothSettings settings;
    settings.emailLayoutAttachPhotos = false;
    settings.emailMaxWidthPhotos = 801;
    settings.emailMaxHeightPhotos = 802;
    settings.emailPhotosAttachPhotos = true;
    settings.emailPhotosMaxWidthPhotos = 804;
    settings.emailPhotosMaxHeightPhotos = 805;
    settings.emailSlideshowAttachPhotos = true;
    settings.emailMp4AttachmentTypePhotos = 2;
    settings.emailMp4PreviewPosPhotos = 1;
    settings.emailMp4PreviewMaxWidthPhotos = 409;
    settings.emailMp4PreviewMaxHeightPhotos = 410;
    settings.emailGifAttach = false;
    settings.emailMp4Attach = false;
    settings.emailMp4AttachmentType = 2;
    settings.emailMp4PreviewPos = 2;
    settings.emailMp4PreviewMaxWidth = 601;
    settings.emailMp4PreviewMaxHeight = 602;
    settings.emailVideoAttach = true;
    settings.emailVideoAttachmentType = 1;
    settings.emailVideoPreviewPos = 1;
    settings.emailVideoPreviewMaxWidth = 701;
    settings.emailVideoPreviewMaxHeight = 702;
    settings.emailLayoutAttachSlideshow = true;
    settings.emailMaxWidthSlideshow = 901;

    struct Case
    {
        ShareEmailKind kind;
        AttachmentValues values;
    };
    // The slots are: 0 attach the layout, 1 and 2 its maximum width and height, 3 attach the
    // photos, 4 and 5 their maximum size, 6 attach the item itself, 7 the attachment type, 8 the
    // preview position, 9 and 10 the preview's maximum size. Gif, Mp4 and Video have no use for
    // the first six and load them as 0.
    const Case cases[] = {
        {ShareEmailKind::Photos, {0, 801, 802, 1, 804, 805, 1, 2, 1, 409, 410}},
        {ShareEmailKind::Slideshow, {1, 901, 500, 0, 500, 500, 1, 0, 0, 500, 500}},
        {ShareEmailKind::Gif, {0, 0, 0, 0, 0, 0, 0, 1, 0, 500, 500}},
        {ShareEmailKind::Mp4, {0, 0, 0, 0, 0, 0, 0, 2, 2, 601, 602}},
        {ShareEmailKind::Video, {0, 0, 0, 0, 0, 0, 1, 1, 1, 701, 702}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadAttachmentValues(settings, c.kind), c.values) << int(c.kind);
        // Storing what was loaded changes nothing; storing other values changes the kind's settings only.
        CPhotoboothSettings stored = settings;
        StoreAttachmentValues(stored, c.kind, c.values);
        EXPECT_TRUE(stored == settings) << int(c.kind);
        StoreAttachmentValues(stored, c.kind, {1, 11, 12, 0, 14, 15, 0, 1, 2, 18, 19});
        for (const Case& other : cases) {
            if (other.kind != c.kind) {
                EXPECT_EQ(LoadAttachmentValues(stored, other.kind), other.values) << int(c.kind) << "/" << int(other.kind);
            }
        }
    }
    CPhotoboothSettings gif = settings;
    // Of these eleven values the Gif kind stores only slot 6, so putting emailGifAttach back must
    // restore the original object.
    StoreAttachmentValues(gif, ShareEmailKind::Gif, {1, 2, 3, 4, 5, 6, 1, 8, 9, 10, 11});
    EXPECT_TRUE(gif.emailGifAttach);
    gif.emailGifAttach = false;
    EXPECT_TRUE(gif == settings);
}

TEST(EmailAttachmentRules, SizesAndPreviewsFollowWhatIsAttached)
{
    struct PhotoCase
    {
        AttachmentValues values;
        std::set<int> enabled;
    };
    // Each pair of photo sizes follows its own switch: 1049 and 1050 follow slot 0, 1058 and 1059
    // slot 3. The type box 1157 needs slot 6, and the preview controls 1158, 1161 and 1162 need
    // slot 6 with a type above 0 as well. So the first row enables nothing in spite of type 2, and
    // type -1, the index of a combo box with no selection, gives no preview.
    const PhotoCase photos[] = {
        {{0, 500, 500, 0, 500, 500, 0, 2, 0, 500, 500}, {}},
        {{1, 500, 500, 0, 500, 500, 0, 0, 0, 500, 500}, {1049, 1050}},
        {{0, 500, 500, 1, 500, 500, 0, 0, 0, 500, 500}, {1058, 1059}},
        {{0, 500, 500, 0, 500, 500, 1, 0, 0, 500, 500}, {1157}},
        {{0, 500, 500, 0, 500, 500, 1, 1, 0, 500, 500}, {1157, 1158, 1161, 1162}},
        {{0, 500, 500, 0, 500, 500, 1, -1, 0, 500, 500}, {1157}},
    };
    for (const PhotoCase& c : photos)
        EXPECT_EQ(enabledIds(PhotoAttachmentsRule(c.values)), c.enabled);

    struct BurstCase
    {
        BurstAttachmentMode mode;
        bool attach;
        int type;
        std::set<int> enabled;
    };
    // Gif mode enables none of the MP4 controls, even with attach on and type 2. In the other two
    // modes the type box needs attach, and the position and size controls also need type 1 or 2;
    // here the sizes are 1055 and 1056.
    const BurstCase bursts[] = {
        {BurstAttachmentMode::Gif, true, 2, {}},
        {BurstAttachmentMode::BurstMp4, false, 2, {}},
        {BurstAttachmentMode::BurstMp4, true, 0, {1157}},
        {BurstAttachmentMode::BurstMp4, true, 1, {1157, 1158, 1055, 1056}},
        {BurstAttachmentMode::Video, true, 2, {1157, 1158, 1055, 1056}},
    };
    for (const BurstCase& c : bursts)
        EXPECT_EQ(enabledIds(BurstGifAttachmentsRule(c.mode, c.attach, c.type)), c.enabled) << int(c.mode);
}

TEST(ExportFileName, AppendsXmlUnlessTheNameEndsSo)
{
    EXPECT_EQ(WithXmlExtension(QStringLiteral("/a/share")), QStringLiteral("/a/share.xml"));
    // Case is ignored at the end and the name is returned as it was. Another extension is kept and
    // added to, and .xml in a folder name does not count.
    EXPECT_EQ(WithXmlExtension(QStringLiteral("/a/share.XmL")), QStringLiteral("/a/share.XmL"));
    EXPECT_EQ(WithXmlExtension(QStringLiteral("/a/share.txt")), QStringLiteral("/a/share.txt.xml"));
    EXPECT_EQ(WithXmlExtension(QStringLiteral("/a.xml/share")), QStringLiteral("/a.xml/share.xml"));
}

TEST_F(ShareDialogs, EmailAttachmentsGoThroughTheDialogOfTheirKind)
{
    struct Case
    {
        ShareEmailKind kind;
        const char16_t* caption;
        const char16_t* attachText;
        int attach; // the check box that attaches the item itself
    };
    const Case cases[] = {
        {ShareEmailKind::Photos, u"Photo Email Attachments", u"Attach slideshow GIF/MP4 to email", 1160},
        {ShareEmailKind::Slideshow, u"Slideshow Email Attachments", u"Attach slideshow GIF/MP4 to email", 1160},
        {ShareEmailKind::Gif, u"Burst GIF Email Attachments (sharing GIF)", u"Attach GIF to email", 1108},
        {ShareEmailKind::Mp4, u"Burst GIF Email Attachments (sharing MP4)", u"Attach MP4 video to email", 1108},
        {ShareEmailKind::Video, u"Video Email Attachments", u"Attach MP4 video to email", 1108},
    };
    // Slot 6 starts at 0, so one click on the attach box turns it on, and the changed slot can be
    // told from the rest.
    const AttachmentValues start{1, 601, 602, 1, 604, 605, 0, 2, 1, 409, 410};
    for (const Case& c : cases) {
        CEmailSettingsDialog email(nullptr, c.kind);
        email.SetAttachmentValues(start);
        // Cancel hands nothing back.
        ModalRun::setNextHandler([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf16(c.caption));
            click(&dialog, c.attach);
            dialog.reject();
            return dialog.result();
        });
        // Button 1016 opens the attachment dialog, and the handler set above acts in it in the
        // user's place. Its returned result tells the email dialog whether to take the values
        // over; here it is Rejected, so the click on the check box must leave no trace.
        click(&email, 1016);
        EXPECT_EQ(email.GetAttachmentValues(), start);

        ModalRun::setNextHandler([&](QDialog& dialog) {
            EXPECT_EQ(control<QCheckBox>(&dialog, c.attach)->text(), QString::fromUtf16(c.attachText));
            click(&dialog, c.attach);
            click(&dialog, 1);
            return dialog.result();
        });
        click(&email, 1016);
        AttachmentValues expected = start;
        // Only slot 6 changes; the slots that the burst dialog does not show must come through
        // untouched.
        expected[6] = 1;
        EXPECT_EQ(email.GetAttachmentValues(), expected) << int(c.kind);
    }
}

TEST_F(ShareDialogs, BurstAttachmentsOfAGifOfferOnlyTheAttachBox)
{
    CEmailSettingsDialog email(nullptr, ShareEmailKind::Gif);
    // Type, position and sizes differ from what the dialog shows for a GIF, so the final
    // comparison tells whether accepting overwrote them with the dialog's own 0 and 500.
    email.SetAttachmentValues({0, 0, 0, 0, 0, 0, 0, 2, 1, 700, 800});
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_EQ(enabledControls(&dialog, {1108, 1157, 1158, 1055, 1056}), std::set<int>{1108});
        // The MP4 values are the dialog's own, not the email's.
        EXPECT_EQ(control<QComboBox>(&dialog, 1157)->currentIndex(), 0);
        EXPECT_EQ(control<QLineEdit>(&dialog, 1055)->text(), QStringLiteral("500"));
        click(&dialog, 1108);
        click(&dialog, 1);
        return dialog.result();
    });
    click(&email, 1016);
    EXPECT_EQ(email.GetAttachmentValues(), (AttachmentValues{0, 0, 0, 0, 0, 0, 1, 2, 1, 700, 800}));

    CEmailSettingsDialog movie(nullptr, ShareEmailKind::Mp4);
    movie.SetAttachmentValues({0, 0, 0, 0, 0, 0, 1, 0, 1, 700, 800});
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_EQ(enabledControls(&dialog, {1108, 1157, 1158, 1055, 1056}), (std::set<int>{1108, 1157}));
        control<QComboBox>(&dialog, 1157)->setCurrentIndex(1);
        EXPECT_EQ(enabledControls(&dialog, {1108, 1157, 1158, 1055, 1056}), (std::set<int>{1108, 1157, 1158, 1055, 1056}));
        control<QLineEdit>(&dialog, 1056)->setText(QStringLiteral("25"));
        click(&dialog, 1);
        return dialog.result();
    });
    click(&movie, 1016);
    // Slot 7 holds the new type and slot 10 the new height. 25 is the lowest size accepted, and
    // the untouched width keeps 700.
    EXPECT_EQ(movie.GetAttachmentValues(), (AttachmentValues{0, 0, 0, 0, 0, 0, 1, 1, 1, 700, 25}));
}

TEST_F(ShareDialogs, AttachmentSizesAreRefusedOutsideTheirRanges)
{
    struct Refusal
    {
        int id;
        const char16_t* text;
        const char16_t* message;
    };
    // Preview sizes run from 25 to 2000 and photo sizes from 25 to 10000. Text that is no whole
    // number, such as wide or 12.5, gets the message without a range; a number outside gets the
    // one that names both limits.
    const Refusal photoRefusals[] = {
        {1161, u"24", u"Please enter an integer between 25 and 2000."},
        {1162, u"2001", u"Please enter an integer between 25 and 2000."},
        {1049, u"10001", u"Please enter an integer between 25 and 10000."},
        {1050, u"wide", u"Please enter an integer."},
        {1058, u"0", u"Please enter an integer between 25 and 10000."},
        {1059, u"12.5", u"Please enter an integer."},
    };
    for (const Refusal& refusal : photoRefusals) {
        CPhotoAttachmentsDialog dialog(nullptr, false);
        // The attachments are all on and the type has a preview, so each field tested is enabled
        // and gets checked.
        dialog.SetValues({1, 500, 500, 1, 500, 500, 1, 1, 0, 500, 500});
        dialog.show();
        auto* field = control<QLineEdit>(&dialog, refusal.id);
        field->setText(QString::fromUtf16(refusal.text));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        click(&dialog, 1);
        // A new dialog's result is already Rejected, so this shows that accepting did not take
        // place. The focus then returns to the refused field.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << refusal.id;
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(refusal.message));
        EXPECT_EQ(dialog.focusWidget(), field) << refusal.id;
    }
    CBurstGifAttachmentsDialog burst(nullptr, BurstAttachmentMode::Video);
    burst.SetValues({1, 1, 0, 500, 500});
    burst.show();
    control<QLineEdit>(&burst, 1055)->setText(QStringLiteral("2001"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(&burst, 1);
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nPlease enter an integer between 25 and 2000."));
    EXPECT_EQ(burst.focusWidget(), control(&burst, 1055));
}

TEST_F(ShareDialogs, EmailDialogKeepsItsCaptionSubjectAndMessage)
{
    CEmailSettingsDialog dialog(nullptr, ShareEmailKind::Photos);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Email Settings"));
    dialog.SetCaptionText(QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Email Settings"));
    dialog.SetCaptionText(QStringLiteral("Email Settings for Videos"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Email Settings for Videos"));
    EXPECT_EQ(dialog.GetAttachmentValues(), DefaultAttachmentValues());
    EXPECT_GE(dialog.minimumWidth(), 250);
    EXPECT_GE(dialog.minimumHeight(), 300);

    // A message shown and taken back unchanged keeps its line ends; a typed line ends with CR LF.
    dialog.SetSubject(QStringLiteral("Hi"));
    dialog.SetMessage(QStringLiteral("<p>one</p>\r\n<p>two</p>"));
    // The text edit itself hands back plain line feeds, so the CR LF can return only if the dialog
    // notices that the text is unchanged and uses the one it was given.
    click(&dialog, 1);
    EXPECT_EQ(dialog.Message(), QStringLiteral("<p>one</p>\r\n<p>two</p>"));
    dialog.SetMessage(QStringLiteral("<p>one</p>\n<p>two</p>"));
    click(&dialog, 1);
    EXPECT_EQ(dialog.Message(), QStringLiteral("<p>one</p>\n<p>two</p>"));
    auto* message = control<QPlainTextEdit>(&dialog, 1042);
    // Text that differs from what was set counts as typed, so its line feed becomes CR LF.
    message->setPlainText(QStringLiteral("a\nb"));
    click(&dialog, 1);
    EXPECT_EQ(dialog.Message(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(dialog.Subject(), QStringLiteral("Hi"));
}

TEST_F(ShareDialogs, MessageFieldSelectsAllWithCtrlAAndKeepsItsLimit)
{
    CEmailSettingsDialog dialog(nullptr, ShareEmailKind::Photos);
    auto* message = control<CEditWithSelectAll>(&dialog, 1042);
    EXPECT_EQ(message->MaxLength(), 131072);
    message->setPlainText(QStringLiteral("first line\nsecond line"));
    QTest::keyClick(message, Qt::Key_A, Qt::ControlModifier);
    // QTextCursor gives a paragraph break in the selection as U+2029, not as a line feed.
    EXPECT_EQ(message->textCursor().selectedText(), QStringLiteral("first line\u2029second line"));

    CEditWithSelectAll limited;
    limited.SetMaxLength(5);
    limited.setPlainText(QStringLiteral("abc"));
    // setPlainText leaves the cursor at the start, so without this the typed letters would come
    // before abc. Three letters are there, two more fit under the limit of 5, and the rest is
    // dropped.
    limited.moveCursor(QTextCursor::End);
    QTest::keyClicks(&limited, QStringLiteral("defgh"));
    EXPECT_EQ(limited.toPlainText(), QStringLiteral("abcde"));
    // The limit also cuts text set by code, from nine characters to five.
    limited.setPlainText(QString(9, u'x'));
    EXPECT_EQ(limited.toPlainText(), QString(5, u'x'));
}

TEST_F(ShareDialogs, TextMessageNeedsConfirmationAboveOneHundredFiftyAndIsNeverEmpty)
{
    CTextMsgSettingsDialog dialog(nullptr);
    dialog.SetCaptionText(QStringLiteral("Text Settings for GIFs"));
    dialog.show();
    auto* message = control<QPlainTextEdit>(&dialog, 1042);

    // 150 is the longest text taken without a question; the empty last message shows that none was
    // asked.
    message->setPlainText(QString(150, u'a'));
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_EQ(dialog.Message(), QString(150, u'a'));

    const QString question = QStringLiteral(
        "Text Message\nWarning SMS messages are limited to 160 characters. The message text is 151 characters long and "
        "may increase if a URL is added or tokens are used.\nDo you wish to save this message?");
    // The earlier acceptance closed the dialog and left its result at Accepted. Both are put back,
    // or the checks below would see the old outcome.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    message->setPlainText(QString(151, u'b'));
    UserPrompts::setNextAnswer(QMessageBox::No);
    click(&dialog, 1);
    EXPECT_EQ(UserPrompts::lastMessage(), question);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Answering No also leaves the stored message alone, so the text from the first acceptance is
    // still returned.
    EXPECT_EQ(dialog.Message(), QString(150, u'a'));
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Message(), QString(151, u'b'));

    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // An empty text is refused outright, where a long one is only questioned.
    message->clear();
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(&dialog, 1);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Text Message\nPlease enter a text message. Quillon Ruvaz will "
                                                         "not attempt to send an empty text message."));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ShareDialogs, TextMessageShowsThePhotoSizeOnlyForPhotosButAlwaysChecksIt)
{
    struct Case
    {
        const char16_t* caption;
        bool shown;
    };
    const Case cases[] = {
        {u"Text Settings for Photos", true},
        {u"Text Settings for Photos and GIFs", true},
        {u"Photos", false}, // "Photos" must come after the first character
        {u"Text Settings for Videos", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        CTextMsgSettingsDialog dialog(nullptr);
        dialog.SetCaptionText(QString::fromUtf16(c.caption));
        // isHidden tells what the dialog decided for the control; isVisible would be false for all
        // of them, as the dialog is not shown.
        for (const int id : {1103, 1104, 1105, 1199})
            EXPECT_EQ(control(&dialog, id)->isHidden(), !c.shown) << id;
    }

    CTextMsgSettingsDialog dialog(nullptr);
    dialog.SetCaptionText(QStringLiteral("Text Settings for Videos"));
    dialog.SetMessage(QStringLiteral("Hello"));
    // 49 is just below the lower limit of 50. The size boxes are hidden for this caption, yet
    // their values are still checked and block acceptance.
    dialog.SetMaxPhotoSize(49, 500);
    dialog.show();
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nPlease enter an integer between 50 and 10000."));

    // Both limits are themselves allowed: 10000 and 50 go through.
    control<QLineEdit>(&dialog, 1103)->setText(QStringLiteral("10000"));
    control<QLineEdit>(&dialog, 1104)->setText(QStringLiteral("50"));
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.MaxPhotoWidth(), 10000);
    EXPECT_EQ(dialog.MaxPhotoHeight(), 50);
}
