#pragma once

#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"
#include "settings/EditorRegistryValues.h"
#include "ui/UserPrompts.h"
#include "ui/main/LoomwrightDlg.h"
#include "ui/sheet/ModalRun.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWizard>

/** An editor as a new user first meets it, and the event the setup wizard makes with its first answers. */
namespace NewUserEditor {

/** Forgets the documents folder, the editor's registry key and queued answers; local sync starts off. */
inline void StartFresh(quint16 syncPort = 8080)
{
    UserPrompts::reset();
    ModalRun::reset();
    QDir(KnownFolders::documents() + QStringLiteral("/Quillon Ruvaz for iPad")).removeRecursively();
    QFile::remove(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey));
    RegistryKey key(EditorRegistryValues::kRegistryKey);
    key.setDword(QStringLiteral("RunLocalSyncServer"), 0);
    key.setDword(QStringLiteral("SyncPort"), syncPort);
    ASSERT_TRUE(key.sync());
}

/**
 * Creates root + "events.xml" with New, then clicks "Create event...", names the event and takes
 * the wizard's other answers as offered; *offeredTheme is the theme its second step showed.
 */
inline void CreateEvent(CLoomwrightDlg& window, const QString& root, const QString& name, QString* offeredTheme)
{
    UserPrompts::setNextFileName(root + QStringLiteral("events.xml"));
    window.OnFileNew();
    auto* create = window.findChild<QPushButton*>(QStringLiteral("1073"));
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(create->isEnabled());

    ModalRun::setNextHandler([name, offeredTheme](QDialog& dialog) {
        auto& wizard = static_cast<QWizard&>(dialog);
        auto* nameEdit = wizard.findChild<QLineEdit*>(QStringLiteral("1009"));
        EXPECT_NE(nameEdit, nullptr);
        if (nameEdit)
            nameEdit->setText(name);
        wizard.button(QWizard::NextButton)->click();
        if (auto* themes = wizard.findChild<QComboBox*>(QStringLiteral("1080")))
            *offeredTheme = themes->currentText();
        wizard.button(QWizard::NextButton)->click();
        wizard.button(QWizard::FinishButton)->click();
        return dialog.result();
    });
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(create, Qt::LeftButton);
}

} // namespace NewUserEditor
