#include "ui/props/PropEditorDialog.h"

#include "model/PhotoboothSettings.h"
#include "props/PropNames.h"
#include "ui/UserPrompts.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Finds a control by its type and object name together; a miss fails the test and prints the id.
template<typename W>
W* child(QWidget* parent, const char* id)
{
    W* found = parent->findChild<W*>(QLatin1String(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// Reads the row texts of the list widget instead of the editor's entries, so the checks cover what
// the user sees.
QStringList listed(QWidget* dialog)
{
    QStringList names;
    auto* list = child<QListWidget>(dialog, "1081");
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// A pair of glasses: two dark lenses on a bridge, transparent around them.
void glasses(const QString& path)
{
    QImage image(400, 120, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before anything is painted on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(20, 20, 20), 10));
    painter.setBrush(QColor(30, 30, 60));
    painter.drawEllipse(QRect(20, 10, 150, 100));
    painter.drawEllipse(QRect(230, 10, 150, 100));
    painter.drawLine(170, 50, 230, 50);
    painter.end();
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

class PropEditorDialogTest : public ::testing::Test
{
protected:
    // The tests rely on these names: sorted, they give row 0 the normal prop, row 1 its reversed
    // twin and row 2 an unrelated prop.
    void SetUp() override
    {
        UserPrompts::reset();
        glasses(path("prop1Normal.png"));
        glasses(path("prop1ReversedNormal.png"));
        glasses(path("prop2.png"));
    }

    QString path(const char* name) const { return m_dir.filePath(text(name)); }

    std::unique_ptr<CPropEditorDialog> open()
    {
        auto dialog = std::make_unique<CPropEditorDialog>(nullptr, m_dir.path());
        // A maximized or full-screen state would override the size set on the next line.
        dialog->setWindowState(Qt::WindowNoState);
        dialog->resize(1400, 900);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
};

} // namespace

// Merely opening the dialog applies the default code to the first prop and its twin in the list,
// while prop2 keeps its plain name. The size slider runs against the width number: position 55
// gives w50 and position 25 gives w80, a constant sum of 105. The height slider equals the h
// number.
TEST_F(PropEditorDialogTest, TheFirstPropOpensWithTheDefaultCodeOnItAndItsTwin)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), text("Virtual Prop Size/Position Editor"));
    EXPECT_EQ(child<QSlider>(dialog.get(), "1113")->value(), 55);
    EXPECT_EQ(child<QSlider>(dialog.get(), "1114")->value(), 50);
    EXPECT_EQ(listed(dialog.get()), (QStringList{text("prop1Normal_{w50%h50%}.png"),
                                                 text("prop1ReversedNormal_{w50%h50%}.png"), text("prop2.png")}));

    child<QSlider>(dialog.get(), "1113")->setValue(25);
    child<QSlider>(dialog.get(), "1114")->setValue(45);
    EXPECT_EQ(listed(dialog.get()), (QStringList{text("prop1Normal_{w80%h45%}.png"),
                                                 text("prop1ReversedNormal_{w80%h45%}.png"), text("prop2.png")}));
    // The glasses, 272 pixels wide, centred; their lenses dark over the face.
    const QRect drawn = PropNames::PropRectOnPortrait({80, 45}, {400, 120}, 1500);
    EXPECT_EQ(drawn.width(), 272);
    // The picture is scaled by 272 / 400 = 0.68, so the left lens, 20 to 170 in the file, covers
    // about 14 to 115 here; 55 lies well inside it.
    EXPECT_LT(dialog->preview().pixelColor(drawn.left() + 55, drawn.center().y()).lightness(), 80);

    // Choosing another prop reads its code into the sliders.
    child<QListWidget>(dialog.get(), "1081")->setCurrentRow(2);
    EXPECT_EQ(child<QSlider>(dialog.get(), "1113")->value(), 55);
    // Selecting prop2 gives it the default code too, without touching the codes already set on the
    // other rows.
    EXPECT_EQ(listed(dialog.get())[2], text("prop2_{w50%h50%}.png"));

    QTest::mouseClick(child<QPushButton>(dialog.get(), "1"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The files take their new names once OK is pressed.
    EXPECT_EQ(files(), (QStringList{text("prop1Normal_{w80%h45%}.png"), text("prop1ReversedNormal_{w80%h45%}.png"),
                                    text("prop2_{w50%h50%}.png")}));
}

// Covers the three answers to the save question: Cancel keeps the dialog open, No closes it with
// the files untouched, and Yes saves and ends as accepted although the user asked to leave.
TEST_F(PropEditorDialogTest, CancelAsksBeforeDroppingChanges)
{
    const QStringList before = files();
    auto dialog = open();
    child<QSlider>(dialog.get(), "1113")->setValue(30);

    UserPrompts::setNextAnswer(QMessageBox::Cancel);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "2"), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(), text("Quillon Ruvaz Event Editor\nSave changes?"));
    EXPECT_TRUE(dialog->isVisible());

    UserPrompts::setNextAnswer(QMessageBox::No);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "2"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(files(), before);

    auto again = open();
    child<QSlider>(again.get(), "1114")->setValue(10);
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    // Escape takes the same path as the Cancel button, so it must ask as well.
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_TRUE(files().contains(text("prop1Normal_{w50%h10%}.png")));
}

// With an empty folder no default code can be applied on opening, so there is no change to ask
// about.
TEST_F(PropEditorDialogTest, WithoutPropsCancelClosesAtOnce)
{
    QTemporaryDir empty;
    CPropEditorDialog dialog(nullptr, empty.path());
    dialog.show();
    // Clears the recorded message after the dialog is shown, so an empty text below proves that
    // the click raised no prompt.
    UserPrompts::reset();
    QTest::mouseClick(child<QPushButton>(&dialog, "2"), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PropEditorDialogTest, TheProfilesFolderIsTheSettingsFolderAndHelpHasItsPage)
{
    CPhotoboothSettings settings;
    settings.settingsPath = path("settings.xml");
    UserPrompts::setRecordUrls(true);
    // EditProps blocks in a modal event loop, so the checks are queued beforehand and run inside
    // that loop. Rejecting the dialog at the end is what lets EditProps return.
    QTimer::singleShot(0, qApp, [] {
        auto* dialog = qobject_cast<CPropEditorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Editor().entries().size(), 3);
        QTest::keyClick(dialog, Qt::Key_F1);
        QTest::mouseClick(child<QPushButton>(dialog, "1119"), Qt::LeftButton);
        // Opening has already coded the first prop, so rejecting asks about saving; No leaves the
        // files as they were.
        UserPrompts::setNextAnswer(QMessageBox::No);
        dialog->reject();
    });
    const CPhotoboothSettings before = settings;
    CPropEditorDialog::EditProps(nullptr, settings);
    EXPECT_EQ(settings, before);
    // One page comes from F1 and one from the help button.
    ASSERT_EQ(UserPrompts::openedUrls().size(), 2);
    EXPECT_TRUE(UserPrompts::openedUrls()[0].endsWith(text("virtual_prop_editor.htm")));
    UserPrompts::setRecordUrls(false);
}

