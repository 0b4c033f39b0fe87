/*
 * Lets the operator edit one event through a set of working fields that stand between the event
 * and the controls. SetEvent fills the fields from the event and the controls from the fields;
 * ReadControls goes the other way, and handlers that need current input call it first. The event
 * itself stays as it was set until accept() has passed its checks and writes the fields back.
 * Profiles are spread over ten numbered slots for editing and gathered into a list again on OK.
 * SetEvent has to come before DoModal, which only runs the dialog.
 */
#include "ui/event/EventDialog.h"

#include "crypto/StoredSecretCipher.h"
#include "event/FolderPaths.h"
#include "event/ProfileSettingsFile.h"
#include "event/SettingsOrientation.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"
#include "ui/event/CopyProfileDlg.h"
#include "ui/event/ProfileSettingsFlow.h"
#include "ui/sheet/FieldValidator.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sync/ManifestDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QString id(int number)
{
    return QString::number(number);
}

template<typename Widget>
Widget* named(Widget* widget, int number)
{
    widget->setObjectName(id(number));
    return widget;
}

QPushButton* button(QWidget* parent, const QString& text, int number)
{
    auto* created = named(new QPushButton(text, parent), number);
    // Push buttons in a QDialog are auto-default, so a focused one would take Enter; with this
    // off, Enter stays with OK, the button made default later.
    created->setAutoDefault(false);
    return created;
}

void showError(QWidget* parent, const QString& text)
{
    UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName, text);
}

// Brings a typed path into the form that is saved: " booth\settings.xml " becomes
// "booth/settings.xml".
QString profilePath(const QString& path)
{
    QString trimmed = path.trimmed();
    trimmed.replace(u'\\', u'/');
    return trimmed;
}

} // namespace

// The titles are held by pointer and must outlive the dialog; null turns the uniqueness check in
// accept() off.
CEventDialog::CEventDialog(QWidget* parent, const QSet<QString>* eventTitles)
    : QDialog(parent)
    , m_titles(eventTitles)
{
    setObjectName(QStringLiteral("129"));
    CreateControls();
}

void CEventDialog::CreateControls()
{
    auto* details = new QFormLayout;
    m_titleEdit = named(new QLineEdit(this), 1009);
    m_descriptionEdit = named(new QLineEdit(this), 1003);
    m_galleryIdEdit = named(new QLineEdit(this), 1106);
    m_passwordEdit = named(new QLineEdit(this), 1004);
    m_showPasswordBox = named(new QCheckBox(QStringLiteral("Show password"), this), 1101);
    m_hintEdit = named(new QLineEdit(this), 1005);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_passwordEdit);
    passwordRow->addWidget(m_showPasswordBox);
    details->addRow(QStringLiteral("Event name:"), m_titleEdit);
    details->addRow(QStringLiteral("Description:"), m_descriptionEdit);
    details->addRow(QStringLiteral("Gallery Id:"), m_galleryIdEdit);
    details->addRow(QStringLiteral("Password:"), passwordRow);
    details->addRow(QStringLiteral("Password hint:"), m_hintEdit);
    // clicked fires for the operator only, not for setChecked. With toggled, FillControls could
    // trigger ReadControls halfway and overwrite the password hint, which it sets after this box,
    // with the old text.
    connect(m_showPasswordBox, &QCheckBox::clicked, this, [this] {
        ReadControls();
        RefreshPasswordCharacter();
    });

    auto* grid = new QGridLayout;
    auto* landscapeLabel = named(new QLabel(QStringLiteral("Landscape profiles"), this), 1137);
    auto* portraitLabel = named(new QLabel(QStringLiteral("Portrait profiles"), this), 1138);
    grid->addWidget(landscapeLabel, 0, 1, 1, 3);
    grid->addWidget(portraitLabel, 0, 4, 1, 3);
    // Widgets put into m_advanced are the ones SetSimpleMode hides; a new slot or profile control
    // belongs there too.
    m_advanced << landscapeLabel << portraitLabel;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int row = slot + 1;
        auto* number = named(new QLabel(QString::number(slot + 1), this), 1139 + slot);
        grid->addWidget(number, row, 0);
        m_advanced << number;
        for (const bool landscape : {true, false}) {
            // Each slot takes four consecutive ids: slot 2 has landscape path 1021 and its "..."
            // 1022, portrait path 1023 and its "..." 1024. The last slot ends at 1052, just below
            // the first Edit id, 1053.
            const int base = (landscape ? 1013 : 1015) + 4 * slot;
            auto* path = named(new QLineEdit(this), base);
            path->setMinimumWidth(220);
            QPushButton* choose = button(this, QStringLiteral("..."), base + 1);
            QPushButton* edit = button(this, QStringLiteral("Edit"), landscape ? LandscapeEditId(slot) : PortraitEditId(slot));
            const int column = landscape ? 1 : 4;
            grid->addWidget(path, row, column);
            grid->addWidget(choose, row, column + 1);
            grid->addWidget(edit, row, column + 2);
            // slot and landscape are captured by value because the loop variables are gone when
            // the button is clicked.
            connect(choose, &QPushButton::clicked, this, [this, slot, landscape] { SelectProfileSettingsFile(slot, landscape); });
            connect(edit, &QPushButton::clicked, this, [this, slot, landscape] { EditProfileSettings(slot, landscape); });
            (landscape ? m_slotControls[slot].landscape : m_slotControls[slot].portrait) = path;
            m_advanced << path << choose << edit;
        }
    }

    // "None" comes first, so a combo index is the profile number itself and 0 means no profile.
    QStringList profiles{QStringLiteral("None")};
    for (int profile = 1; profile <= kSlots; ++profile)
        profiles.append(QString::number(profile));
    m_defaultBox = named(new QComboBox(this), 1011);
    m_initialBox = named(new QComboBox(this), 1012);
    m_defaultBox->addItems(profiles);
    m_initialBox->addItems(profiles);
    connect(m_defaultBox, &QComboBox::activated, this, [this] {
        ReadControls();
        RefreshPasswordCharacter();
    });
    auto* defaultLabel = named(new QLabel(QStringLiteral("Default profile:"), this), 1149);
    auto* initialLabel = named(new QLabel(QStringLiteral("Initial profile:"), this), 1150);
    QPushButton* manifests = button(this, QStringLiteral("Regenerate manifests..."), 1073);
    connect(manifests, &QPushButton::clicked, this, &CEventDialog::OnRegenerateManifests);
    auto* profileRow = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{defaultLabel, m_defaultBox, initialLabel, m_initialBox, manifests})
        profileRow->addWidget(widget);
    profileRow->addStretch();
    m_advanced << defaultLabel << m_defaultBox << initialLabel << m_initialBox << manifests;

    m_editSettings = button(this, QStringLiteral("Edit event settings..."), 1151);
    m_showAdvanced = button(this, QStringLiteral("Show advanced settings"), 1152);
    connect(m_editSettings, &QPushButton::clicked, this, &CEventDialog::OnEditEventSettings);
    connect(m_showAdvanced, &QPushButton::clicked, this, &CEventDialog::OnShowAdvancedSettings);
    auto* simpleRow = new QHBoxLayout;
    simpleRow->addWidget(m_editSettings);
    simpleRow->addWidget(m_showAdvanced);
    simpleRow->addStretch();

    QPushButton* ok = button(this, QStringLiteral("OK"), 1);
    ok->setDefault(true);
    QPushButton* cancel = button(this, QStringLiteral("Cancel"), 2);
    QPushButton* help = button(this, QStringLiteral("Help"), 1119);
    connect(ok, &QPushButton::clicked, this, &CEventDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CEventDialog::reject);
    connect(help, &QPushButton::clicked, this, &CEventDialog::OnHelp);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(details);
    layout->addLayout(simpleRow);
    layout->addLayout(grid);
    layout->addLayout(profileRow);
    layout->addLayout(buttons);
}

void CEventDialog::SetEvent(const CEventInfo& event)
{
    m_event = event;
    // A second copy keeps the profiles as they were on opening; OnRegenerateManifests works from
    // it, not from unsaved edits.
    m_openedEvent = event;
    OnInitDialog();
}

int CEventDialog::DoModal()
{
    return ModalRun::exec(*this);
}

void CEventDialog::OnInitDialog()
{
    m_title = m_event.title;
    m_description = m_event.description;
    m_galleryId = m_event.galleryId;
    m_passwordHint = m_event.passwordHint;
    // The event holds the password in encrypted form. It is edited in plain text and encrypted
    // again by accept().
    m_password = DecryptStoredSecret(m_event.password);
    m_showPassword = false;
    // A number outside 0 to 10 falls back to 0, "None"; an 11 would have no entry in the combo
    // box.
    m_defaultProfile = m_event.defaultProfile >= 0 && m_event.defaultProfile <= kSlots ? m_event.defaultProfile : 0;
    m_initialProfile = m_event.initialProfile >= 0 && m_event.initialProfile <= kSlots ? m_event.initialProfile : 0;
    // Profile id n goes to slot n - 1. An id outside 1 to 10 gets no slot, and of two profiles
    // with the same id the first one wins, since a slot whose id is no longer 0 counts as taken.
    m_slots = {};
    for (const CProfile& profile : m_event.profiles) {
        if (profile.id >= 1 && profile.id <= kSlots && m_slots[profile.id - 1].id == 0)
            m_slots[profile.id - 1] = profile;
    }

    // Simple means exactly one profile with exactly one of its two paths: the emptiness of the
    // paths must differ, so a profile with both or with neither opens in the full view.
    const bool simple = m_event.profiles.size() == 1
        && m_event.profiles.first().landscapePath.isEmpty() != m_event.profiles.first().portraitPath.isEmpty();
    SetSimpleMode(simple);
    if (simple) {
        m_editSettings->setText(QStringLiteral("Edit event settings...")
                                + (m_event.profiles.first().landscapePath.isEmpty()
                                       ? QStringLiteral("\n(portrait screen orientation)")
                                       : QStringLiteral("\n(landscape screen orientation)")));
    }
    const bool existing = !m_event.title.isEmpty() || !m_event.description.isEmpty() || !m_event.profiles.isEmpty();
    setWindowTitle(existing ? QStringLiteral("Edit Event - ") + m_event.GetEventInfoPath() : QStringLiteral("New Event"));
    FillControls();
}

void CEventDialog::SetSimpleMode(bool simple)
{
    // The slot and profile controls and the simple-mode buttons swap places; name, description,
    // gallery id, password and hint remain visible in both modes.
    for (QWidget* widget : m_advanced)
        widget->setVisible(!simple);
    m_editSettings->setVisible(simple);
    m_showAdvanced->setVisible(simple);
}

void CEventDialog::OnShowAdvancedSettings()
{
    SetSimpleMode(false);
}

void CEventDialog::ReadControls()
{
    // Takes the text over as typed. Of a slot only the two paths are read; ids are assigned again
    // from the slot position in accept().
    m_title = m_titleEdit->text();
    m_description = m_descriptionEdit->text();
    m_galleryId = m_galleryIdEdit->text();
    m_password = m_passwordEdit->text();
    m_showPassword = m_showPasswordBox->isChecked();
    m_passwordHint = m_hintEdit->text();
    m_defaultProfile = m_defaultBox->currentIndex();
    m_initialProfile = m_initialBox->currentIndex();
    for (int slot = 0; slot < kSlots; ++slot) {
        m_slots[slot].landscapePath = m_slotControls[slot].landscape->text();
        m_slots[slot].portraitPath = m_slotControls[slot].portrait->text();
    }
}

// Overwrites the input controls, so anything typed since the last ReadControls would be lost; a
// handler must read before it changes a field and calls this.
void CEventDialog::FillControls()
{
    m_titleEdit->setText(m_title);
    m_descriptionEdit->setText(m_description);
    m_galleryIdEdit->setText(m_galleryId);
    m_passwordEdit->setText(m_password);
    m_showPasswordBox->setChecked(m_showPassword);
    m_hintEdit->setText(m_passwordHint);
    m_defaultBox->setCurrentIndex(m_defaultProfile);
    m_initialBox->setCurrentIndex(m_initialProfile);
    for (int slot = 0; slot < kSlots; ++slot) {
        m_slotControls[slot].landscape->setText(m_slots[slot].landscapePath);
        m_slotControls[slot].portrait->setText(m_slots[slot].portraitPath);
    }
    RefreshPasswordCharacter();
}

void CEventDialog::RefreshPasswordCharacter()
{
    m_passwordEdit->setEchoMode(m_showPassword ? QLineEdit::Normal : QLineEdit::Password);
}

// Returns a reference into m_slots, so assigning to the result changes the slot. slot counts from
// 0 and must be below kSlots.
QString& CEventDialog::SlotPath(int slot, bool landscape)
{
    return landscape ? m_slots[slot].landscapePath : m_slots[slot].portraitPath;
}

void CEventDialog::SelectProfileSettingsFile(int slot, bool landscape)
{
    ReadControls();
    const QString eventFolder = m_event.GetEventFolder();
    QString file = UserPrompts::openFileName(this,
                                             landscape ? QStringLiteral("Select photo booth settings file (landscape)")
                                                       : QStringLiteral("Select photo booth settings file (portrait)"),
                                             eventFolder, QStringLiteral("Settings file (settings.xml)"));
    if (file.isEmpty())
        return;
    if (const std::optional<QString> error = SettingsFileChoiceError(file)) {
        showError(this, *error);
        return;
    }
    // The detected orientation must match the column the button belongs to, else the slot keeps
    // its path.
    if (DetectSettingsOrientation(file) != landscape) {
        showError(this, landscape ? QStringLiteral("ERROR: the selected settings are for portrait orientation and cannot "
                                                   "be assigned to a landscape profile\n")
                                  : QStringLiteral("ERROR: the selected settings are for landscape orientation and cannot "
                                                   "be assigned to a portrait profile\n"));
        return;
    }
    // Slots hold paths relative to the event folder. No result means the file lies elsewhere, and
    // then only a copy made inside the event can be assigned.
    std::optional<QString> relative = RelativeBelowFolder(eventFolder, file);
    if (!relative) {
        const auto answer = UserPrompts::message(
            this, QMessageBox::Question, kEditorDisplayName,
            QStringLiteral("WARNING: the settings folder must be in a subfolder of the event's folder:\n") + eventFolder
                + QStringLiteral("\n\nDo you want to copy it to the event's folder?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        CCopyProfileDlg copy(this);
        copy.SetSourceSettingsPath(file);
        copy.SetDestinationEventFolder(WithoutTrailingSeparators(eventFolder));
        if (copy.DoModal() != QDialog::Accepted)
            return;
        relative = RelativeBelowFolder(eventFolder, copy.ResultPath());
        if (!relative)
            return;
    }
    // Reached only after the checks above have passed; declining or cancelling earlier leaves the
    // slot's path as it was.
    SlotPath(slot, landscape) = *relative;
    FillControls();
}

void CEventDialog::EditProfileSettings(int slot, bool landscape)
{
    ReadControls();
    const QString path = SlotPath(slot, landscape).trimmed();
    if (path.isEmpty())
        return;
    const std::optional<QString> file = ProfileSettingsPath(m_event, path);
    if (!file) {
        showError(this, QStringLiteral("Error, the settings file must be inside the event's folder:\n") + path);
        return;
    }
    // isFile() also turns down a folder of that name, not just a missing entry.
    if (!QFileInfo(*file).isFile()) {
        showError(this, QStringLiteral("Error, file not found:\n") + *file);
        return;
    }
    EditProfileSettingsFile(this, *file, landscape);
}

void CEventDialog::OnEditEventSettings()
{
    ReadControls();
    // In simple mode at most one path is set, so this comes down to one sheet at most.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!m_slots[slot].landscapePath.isEmpty())
            EditProfileSettings(slot, true);
        else if (!m_slots[slot].portraitPath.isEmpty())
            EditProfileSettings(slot, false);
    }
}

void CEventDialog::OnRegenerateManifests()
{
    const QStringList files = ProfileSettingsFiles(m_openedEvent);
    if (files.isEmpty())
        return;
    CManifestDialog dialog(this, files);
    ModalRun::exec(dialog);
}

void CEventDialog::OnHelp()
{
    OpenOnlineHelp(QStringLiteral("editing_events.htm"));
}

void CEventDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Goes through slot 1 landscape, slot 1 portrait, slot 2 landscape and so on, and stops at the
// first bad one. It reads m_slots, so ReadControls must have run before. The result of require is
// passed on directly: false makes accept() return with the dialog still open.
bool CEventDialog::CheckSlots(FieldValidator& check)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        for (const bool landscape : {true, false}) {
            QLineEdit* field = landscape ? m_slotControls[slot].landscape : m_slotControls[slot].portrait;
            const QString prefix = QStringLiteral("ERROR: Profile %1 %2\n").arg(slot + 1).arg(landscape ? u"landscape" : u"portrait");
            try {
                const std::optional<QString> file = ProfileSettingsPath(m_event, SlotPath(slot, landscape));
                // Thrown so that this case shares the handler below and gets the same prefix, as
                // in "ERROR: Profile 3 portrait" for slot index 2.
                if (!file)
                    throw std::runtime_error(
                        (QStringLiteral("settings path outside the event folder: ") + SlotPath(slot, landscape).trimmed())
                            .toStdString());
                CheckProfileSettingsFile(*file);
            } catch (const std::runtime_error& error) {
                // Text made with toStdString() is UTF-8, so decoding it as UTF-8 keeps non-ASCII
                // folder names intact.
                return check.require(false, field, prefix + QString::fromUtf8(error.what()), QMessageBox::Critical);
            } catch (...) {
                return check.require(false, field, QStringLiteral("Error checking profile %1").arg(slot + 1),
                                     QMessageBox::Critical);
            }
        }
    }
    return true;
}

void CEventDialog::accept()
{
    ReadControls();
    FieldValidator check(this);
    if (!CheckSlots(check))
        return;
    // Profile numbers start at 1 and slots at 0. The argument must not be 0, which would index
    // slot -1; the checks below test for 0 first.
    const auto hasProfile = [this](int profile) {
        return !m_slots[profile - 1].landscapePath.trimmed().isEmpty() || !m_slots[profile - 1].portraitPath.trimmed().isEmpty();
    };
    const QString title = m_title.trimmed();
    // The first failure shows its message and keeps the dialog open. The event's own title is let
    // through because the title set may hold it; another title found in the set is refused, with
    // upper and lower case told apart.
    if (!check.require(m_defaultProfile == 0 || hasProfile(m_defaultProfile), m_defaultBox,
                       QStringLiteral("Error no profile defined for default profile"), QMessageBox::Critical)
        || !check.require(m_initialProfile == 0 || hasProfile(m_initialProfile), m_initialBox,
                          QStringLiteral("Error no profile defined for initial profile"), QMessageBox::Critical)
        || !check.require(!title.isEmpty(), m_titleEdit, QStringLiteral("Please enter an event name"), QMessageBox::Critical)
        || !check.require(title == m_event.title || !m_titles || !m_titles->contains(title), m_titleEdit,
                          QStringLiteral("Please choose unique event name"), QMessageBox::Critical))
        return;

    // The event is written only now, so a failed check or Cancel leaves GetEvent() unchanged.
    m_event.title = title;
    m_event.description = m_description.trimmed();
    m_event.galleryId = m_galleryId;
    m_event.defaultProfile = m_defaultProfile;
    m_event.initialProfile = m_initialProfile;
    m_event.password = EncryptStoredSecret(m_password.trimmed());
    m_event.passwordHint = m_passwordHint.trimmed();
    m_event.profiles.clear();
    // Empty slots are left out but numbers are kept: with only slot index 2 filled, the list has
    // one profile, and its id is 3.
    for (int slot = 0; slot < kSlots; ++slot) {
        CProfile profile;
        profile.id = slot + 1;
        profile.landscapePath = profilePath(m_slots[slot].landscapePath);
        profile.portraitPath = profilePath(m_slots[slot].portraitPath);
        if (!profile.landscapePath.isEmpty() || !profile.portraitPath.isEmpty())
            m_event.profiles.append(profile);
    }
    // Closes the dialog with Accepted, so the event has to be complete by then.
    QDialog::accept();
}
