/*
 * Collects the details of a new event and turns its name into a folder path below
 * eventsRootFolder. The public members are the page's data: loadControls copies them into the
 * widgets, storeControls copies them back, and OnWizardNext checks the name and derives
 * eventFolder. eventsRootFolder must therefore be set before Next is pressed. The disk is only
 * looked at here; no folder is created.
 */
#include "ui/wizard/FolderPropertyPage.h"

#include "event/FolderPaths.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"
#include "ui/sheet/FieldValidator.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

template<typename Widget>
Widget* named(Widget* widget, const char* id)
{
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

// QFileInfo::exists() follows symbolic links and is false for one whose target is gone, so the
// second test makes such a link count as a taken name.
bool exists(const QString& path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

} // namespace

CFolderPropertyPage::CFolderPropertyPage()
{
    setObjectName(QStringLiteral("170"));
    setTitle(QStringLiteral("Step 1: Event Name and Device Info"));
    setHelpPage(QStringLiteral("creating_events.htm"));
    m_name = named(new QLineEdit(this), "1009");
    m_description = named(new QLineEdit(this), "1003");
    m_galleryId = named(new QLineEdit(this), "1106");
    m_device = named(new QComboBox(this), "1124");
    m_device->addItems(Devices());
    m_portrait = named(new QRadioButton(QStringLiteral("Portrait"), this), "1125");
    m_landscape = named(new QRadioButton(QStringLiteral("Landscape"), this), "1126");
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Event name:"), m_name);
    form->addRow(QStringLiteral("Description:"), m_description);
    form->addRow(QStringLiteral("Gallery Id:"), m_galleryId);
    form->addRow(QStringLiteral("Device:"), m_device);
    form->addRow(QStringLiteral("Orientation:"), orientation);
}

// These texts are also the stored values: loadControls looks a device up by its text, so renaming
// an entry makes a remembered device fall back to the first item.
QStringList CFolderPropertyPage::Devices()
{
    return {QStringLiteral("iPad 9.7\"/iPad Mini"), QStringLiteral("iPad 10.2\""), QStringLiteral("iPad 10.5\""),
            QStringLiteral("iPad Air 10.9\""),      QStringLiteral("iPad Pro 11\""), QStringLiteral("iPad Pro 12.9\""),
            QStringLiteral("iPhone X series"),      QStringLiteral("Other iPhone")};
}

void CFolderPropertyPage::loadControls()
{
    m_name->setText(eventName);
    m_description->setText(description);
    m_galleryId->setText(galleryId);
    (portrait ? m_portrait : m_landscape)->setChecked(true);
    const int item = m_device->findText(device);
    m_device->setCurrentIndex(item >= 0 ? item : 0);
    // A device that names no item (the default names none) becomes the first item.
    device = m_device->currentText();
}

// Copies without checking; the rules for the name are applied in OnWizardNext.
bool CFolderPropertyPage::storeControls(FieldValidator&)
{
    eventName = m_name->text();
    description = m_description->text();
    galleryId = m_galleryId->text();
    device = m_device->currentText();
    portrait = m_portrait->isChecked();
    return true;
}

// Returns 0 once eventFolder names a path that did not exist when tested, and -1 when the name is
// refused or the numbered name is declined.
int CFolderPropertyPage::OnWizardNext()
{
    FieldValidator check(this);
    storeControls(check);
    // Trimming comes before the checks so that a name of spaces alone counts as empty.
    eventName = eventName.trimmed();
    if (!check.require(!eventName.isEmpty(), m_name, QStringLiteral("Please enter the event name"))
        || !check.require(!HasForbiddenFolderCharacter(eventName), m_name,
                          QStringLiteral("The folder name can't contain any of the following characters:\n/\\:*?\"<>|")))
        return -1;
    eventFolder = JoinFolder(eventsRootFolder, eventName);
    if (!exists(eventFolder))
        return 0;

    // With Party and Party1 on disk the loop stops at 2 and offers Party2. The number is appended
    // to the name as typed, so a taken Party1 leads to Party11.
    int number = 1;
    while (exists(JoinFolder(eventsRootFolder, eventName + QString::number(number))))
        ++number;
    const QString numbered = eventName + QString::number(number);
    const auto answer = UserPrompts::message(
        this, QMessageBox::Question, kEditorDisplayName,
        QStringLiteral("Event folder: '") + eventName
            + QStringLiteral("' already exists.\n\nDo you want to use this event name/folder instead:\n") + numbered,
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return -1;
    eventName = numbered;
    eventFolder = JoinFolder(eventsRootFolder, numbered);
    // The field has to follow the member, because the next storeControls reads the name from the
    // field and would bring the old one back.
    m_name->setText(eventName);
    return 0;
}

void CFolderPropertyPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(helpPage());
        return;
    }
    WizardPage::keyPressEvent(event);
}
