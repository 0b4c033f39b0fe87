#pragma once

#include "event/ProfileSettingsFile.h"
#include "model/PhotoboothSettings.h"
#include "ui/UserPrompts.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/MyPropertySheet.h"
#include "ui/sheet/PageExchange.h"
#include "ui/sheet/SettingsPage.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>

// Helpers of the settings pages' tests: controls found by their id, shown and set alike.
namespace PagesTest {

/** The non-default settings every page test starts from. */
inline CPhotoboothSettings fixtureSettings()
{
    return LoadProfileSettings(TestEnvironment::fixture(QStringLiteral("Loomwright/pages/settings_pages.xml")), false);
}

template<typename T>
T* control(const QWidget* owner, const char* id)
{
    T* found = owner->findChild<T*>(QLatin1String(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

/** What an edit or list shows: its text, or the selected item ("" without a selection). */
inline QString shown(const QWidget* owner, const char* id)
{
    QWidget* widget = control<QWidget>(owner, id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return list->currentIndex() < 0 ? QString() : list->currentText();
    ADD_FAILURE() << id << " is no edit or list";
    return {};
}

/** Types text into an edit, or selects the list item with that text. */
inline void enter(const QWidget* owner, const char* id, const QString& text)
{
    QWidget* widget = control<QWidget>(owner, id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << id << " has no item " << text.toStdString();
        list->setCurrentIndex(index);
    } else {
        ADD_FAILURE() << id << " is no edit or list";
    }
}

inline bool checked(const QWidget* owner, const char* id)
{
    return control<QCheckBox>(owner, id)->isChecked();
}

inline bool enabled(const QWidget* owner, const char* id)
{
    return control<QWidget>(owner, id)->isEnabled();
}

/** The colour a swatch shows. */
inline QColor swatchColor(const QWidget* owner, const char* id)
{
    const QImage image = control<QLabel>(owner, id)->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

/** Clicks a check box or button the way the mouse does, so its click handlers run. */
inline void click(const QWidget* owner, const char* id)
{
    control<QAbstractButton>(owner, id)->click();
}

/** The message shown for a refused field: the editor's caption and the text. */
inline QString refusal(const QString& text)
{
    return QStringLiteral("Quillon Ruvaz Event Editor\n") + text;
}

/** Hands the next modal dialog, which must be a D, to body; its value is the dialog's result. */
template<typename D>
void onNextDialog(std::function<int(D&)> body)
{
    ModalRun::setNextHandler([body](QDialog& dialog) {
        auto* typed = qobject_cast<D*>(&dialog);
        EXPECT_NE(typed, nullptr) << "another dialog opened: " << dialog.metaObject()->className();
        return typed ? body(*typed) : int(QDialog::Rejected);
    });
}

/**
 * Makes the sheet's page at index current. A page that refuses to be left fails the test and ends
 * the sheet with Cancel, so that OK puts no second, unanswered question; the caller then returns.
 */
inline bool leaveFor(CMyPropertySheet& sheet, int index)
{
    if (sheet.SetActivePage(index))
        return true;
    ADD_FAILURE() << sheet.GetPage(sheet.GetActiveIndex())->caption().toStdString()
                  << " refused to be left: " << UserPrompts::lastMessage().toStdString();
    sheet.reject();
    return false;
}

/** Presses OK on a dialog and gives its result (Rejected when it refused to close). */
inline int pressOk(QDialog& dialog)
{
    dialog.accept();
    return dialog.result();
}

inline int pressCancel(QDialog& dialog)
{
    dialog.reject();
    return dialog.result();
}

} // namespace PagesTest
