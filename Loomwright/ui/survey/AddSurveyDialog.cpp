/*
 * Collects the questions of one survey screen and generates that screen when the user presses OK.
 * The constructor fixes the folder, size and number in m_screen, then shows the starting values of
 * m_questions. While the user edits, UpdateSurveyControls copies the controls into m_questions,
 * enables what applies and refreshes the token line. accept reads everything once more, checks it
 * and only then generates; Cancel generates nothing. AddSurvey is the entry that also checks the
 * survey number before the dialog appears.
 */
#include "ui/survey/AddSurveyDialog.h"

#include "model/PhotoboothSettings.h"
#include "survey/SurveyScreenSetup.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/touchscreen/ElementFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Returns the widget with its own type, so a control can be created, given its id and assigned in
// one expression.
template<typename W>
W* named(W* widget, const char* id)
{
    widget->setObjectName(QLatin1String(id));
    return widget;
}

// Shared by the label and the pixmap painted into it, so the colour fills the swatch exactly.
const QSize SwatchSize(48, 22);

} // namespace

CAddSurveyDialog::CAddSurveyDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
{
    // The folder comes first because both the size and the next number are worked out from it. The
    // number then stays fixed while the dialog is open; the title, the token line and the output
    // all use it.
    m_screen.folder = SurveyScreenFolder(settings);
    m_screen.size = SurveyScreenSize(settings, m_screen.folder);
    m_screen.number = NextSurveyNumber(m_screen.folder);
    setWindowTitle(QStringLiteral("Add Survey %1").arg(m_screen.number));
    CreateControls();
    // ShowFields blocks the change signals, so the enabled states and the token line need the
    // explicit update at the end.
    ShowFields();
    PaintColourSwatch();
    UpdateSurveyControls();
}

CAddSurveyDialog::~CAddSurveyDialog() = default;

bool CAddSurveyDialog::AddSurvey(QWidget* parent, const CPhotoboothSettings& settings)
{
    CAddSurveyDialog dialog(parent, settings);
    // The dialog is built first because its constructor finds the number. Checking before exec
    // spares the user from filling in a form that could not be accepted. False means either this
    // refusal or Cancel.
    if (!IsKnownSurveyNumber(dialog.m_screen.number)) {
        UserPrompts::message(parent, QMessageBox::Warning, kEditorDisplayName,
                             UnknownSurveyNumberMessage(dialog.m_screen.number));
        return false;
    }
    return dialog.exec() == QDialog::Accepted;
}

void CAddSurveyDialog::CreateControls()
{
    // The grid has four columns: a label or switch in column 0 and a field across columns 1 to 3.
    // The row counter moves on with the last widget of each row, so a new widget in a row must go
    // before the one that uses row++.
    auto* grid = new QGridLayout;
    int row = 0;
    m_checkboxOn = named(new QCheckBox(QStringLiteral("Add checkbox, id:"), this), "1592");
    m_checkboxId = named(new QLineEdit(this), "1594");
    grid->addWidget(m_checkboxOn, row, 0);
    grid->addWidget(m_checkboxId, row++, 1, 1, 3);
    m_checkboxCaption = named(new QLineEdit(this), "1595");
    grid->addWidget(new QLabel(QStringLiteral("Caption:"), this), row, 0, Qt::AlignRight);
    grid->addWidget(m_checkboxCaption, row++, 1, 1, 3);
    m_checkboxMandatory = named(new QCheckBox(QStringLiteral("Mandatory (checkbox must be selected)"), this), "1593");
    grid->addWidget(m_checkboxMandatory, row++, 1, 1, 3);

    m_radioOn = named(new QCheckBox(QStringLiteral("Add radio buttons, group name:"), this), "1108");
    m_radioGroup = named(new QLineEdit(this), "1106");
    grid->addWidget(m_radioOn, row, 0);
    grid->addWidget(m_radioGroup, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Button captions:"), this), row++, 0);
    // The ids do not run in sequence; their order here is the order of the captions, so "1229"
    // belongs to the first button.
    const char* captionIds[3] = {"1229", "1221", "1222"};
    for (int i = 0; i < 3; ++i) {
        m_radioCaptions[i] = named(new QLineEdit(this), captionIds[i]);
        grid->addWidget(new QLabel(QStringLiteral("%1:").arg(i + 1), this), row, 0, Qt::AlignRight);
        grid->addWidget(m_radioCaptions[i], row++, 1, 1, 3);
    }

    m_textKind = named(new QComboBox(this), "1596");
    m_textKind->addItems(SurveyTextKinds());
    m_textId = named(new QLineEdit(this), "1601");
    // This row alone uses the four columns separately: label, kind, "id:" and the id field.
    grid->addWidget(new QLabel(QStringLiteral("Text entry:"), this), row, 0);
    grid->addWidget(m_textKind, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("id:"), this), row, 2, Qt::AlignRight);
    grid->addWidget(m_textId, row++, 3);
    m_textCaption = named(new QLineEdit(this), "1602");
    grid->addWidget(new QLabel(QStringLiteral("Caption:"), this), row, 0, Qt::AlignRight);
    grid->addWidget(m_textCaption, row++, 1, 1, 3);
    m_textMandatory = named(new QCheckBox(QStringLiteral("Mandatory (text field must not be empty)"), this), "1600");
    grid->addWidget(m_textMandatory, row++, 1, 1, 3);

    m_swatch = named(new QLabel(this), "1597");
    m_swatch->setFixedSize(SwatchSize);
    auto* pick = named(new QPushButton(QStringLiteral("..."), this), "1598");
    m_opacity = named(new QLineEdit(this), "1599");
    auto* look = new QHBoxLayout;
    look->addWidget(m_swatch);
    look->addWidget(pick);
    look->addSpacing(12);
    look->addWidget(new QLabel(QStringLiteral("opacity (0 to 1):"), this));
    look->addWidget(m_opacity);
    look->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Screen background color:"), this), row, 0);
    grid->addLayout(look, row++, 1, 1, 3);

    // The token text can be selected with the mouse for copying. Three lines are reserved for it,
    // so the controls need not move when it wraps onto a second or third line.
    m_tokenLine = named(new QLabel(this), "1208");
    m_tokenLine->setWordWrap(true);
    m_tokenLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tokenLine->setMinimumHeight(3 * fontMetrics().lineSpacing());
    m_tokenLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "1");
    named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "2");
    ok->setDefault(true);
    // Leads to this class's own accept, which can refuse and keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CAddSurveyDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAddSurveyDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_tokenLine);
    layout->addWidget(buttons);

    connect(pick, &QPushButton::clicked, this, &CAddSurveyDialog::OnPickBackgroundColour);
    // Only these switches, the text kind and the three name fields below trigger an update.
    // Captions, mandatory boxes and opacity do not; the first two are read at the next update and
    // all of them on OK.
    for (QCheckBox* box : {m_checkboxOn, m_radioOn})
        connect(box, &QCheckBox::toggled, this, &CAddSurveyDialog::UpdateSurveyControls);
    connect(m_textKind, &QComboBox::currentIndexChanged, this, &CAddSurveyDialog::UpdateSurveyControls);
    for (QLineEdit* field : {m_checkboxId, m_textId, m_radioGroup})
        connect(field, &QLineEdit::textChanged, this, &CAddSurveyDialog::UpdateSurveyControls);
}

void CAddSurveyDialog::ShowFields()
{
    // Without the blockers the first setChecked could run UpdateSurveyControls, whose ReadFields
    // would overwrite m_questions with the still empty fields before they are shown. The signals
    // come back when the function returns.
    const QSignalBlocker blockCheckbox(m_checkboxOn);
    const QSignalBlocker blockRadio(m_radioOn);
    const QSignalBlocker blockKind(m_textKind);
    const QSignalBlocker blockCheckboxId(m_checkboxId);
    const QSignalBlocker blockTextId(m_textId);
    const QSignalBlocker blockGroup(m_radioGroup);
    m_checkboxOn->setChecked(m_questions.checkboxOn);
    m_checkboxMandatory->setChecked(m_questions.checkboxMandatory);
    m_checkboxId->setText(m_questions.checkboxId);
    m_checkboxCaption->setText(m_questions.checkboxCaption);
    // Selects the entry with this text; a text not in the list leaves the selection as it was.
    m_textKind->setCurrentText(m_questions.textKind);
    m_textId->setText(m_questions.textId);
    m_textMandatory->setChecked(m_questions.textMandatory);
    m_textCaption->setText(m_questions.textCaption);
    m_opacity->setText(ElementFields::NumberText(m_questions.opacity));
    m_radioOn->setChecked(m_questions.radioOn);
    m_radioGroup->setText(m_questions.radioGroup);
    // value(i) gives an empty text past the end, so a list of two captions leaves the third field
    // blank.
    for (int i = 0; i < 3; ++i)
        m_radioCaptions[i]->setText(m_questions.radioCaptions.value(i));
}

// Leaves out two values: accept parses the opacity, and OnPickBackgroundColour sets the background
// directly.
void CAddSurveyDialog::ReadFields()
{
    m_questions.checkboxOn = m_checkboxOn->isChecked();
    m_questions.checkboxMandatory = m_checkboxMandatory->isChecked();
    m_questions.checkboxId = m_checkboxId->text();
    m_questions.checkboxCaption = m_checkboxCaption->text();
    m_questions.textKind = m_textKind->currentText();
    m_questions.textId = m_textId->text();
    m_questions.textMandatory = m_textMandatory->isChecked();
    m_questions.textCaption = m_textCaption->text();
    m_questions.radioOn = m_radioOn->isChecked();
    m_questions.radioGroup = m_radioGroup->text();
    // Cleared first because this runs on each update; otherwise every call would add three more
    // captions. Afterwards the list has one entry per field, empty ones included.
    m_questions.radioCaptions.clear();
    for (QLineEdit* caption : m_radioCaptions)
        m_questions.radioCaptions.append(caption->text());
}

void CAddSurveyDialog::UpdateSurveyControls()
{
    // The opacity is checked on OK only, so typing elsewhere never brings up its message.
    ReadFields();
    const QString& kind = m_questions.textKind;
    // The list type is written out because check boxes and line edits have different pointer
    // types. Disabled fields keep their text and are still read, so switching a question off and
    // on again loses nothing.
    for (QWidget* control : std::initializer_list<QWidget*>{m_checkboxMandatory, m_checkboxId, m_checkboxCaption})
        control->setEnabled(m_questions.checkboxOn);
    m_radioGroup->setEnabled(m_questions.radioOn);
    for (QLineEdit* caption : m_radioCaptions)
        caption->setEnabled(m_questions.radioOn);
    // "none" disables all three text controls, while "autoemail" disables only the id and leaves
    // the caption and the mandatory box usable.
    m_textId->setEnabled(kind != u"none" && kind != u"autoemail");
    m_textCaption->setEnabled(kind != u"none");
    m_textMandatory->setEnabled(kind != u"none");
    // Comes after ReadFields, so the line reflects what has just been typed.
    m_tokenLine->setText(SurveyTokenLine(m_questions, SurveyBaseName(m_screen.number)));
}

void CAddSurveyDialog::PaintColourSwatch()
{
    QPixmap swatch(SwatchSize);
    swatch.fill(m_questions.background);
    m_swatch->setPixmap(swatch);
}

void CAddSurveyDialog::OnPickBackgroundColour()
{
    const QColor chosen = UserPrompts::color(this, m_questions.background, QString());
    // An invalid colour means that none was chosen, and the background stays.
    if (!chosen.isValid())
        return;
    // Rebuilt from red, green and blue alone, which drops any transparency: a colour with alpha
    // 128 becomes opaque. Transparency is set only through the opacity field.
    m_questions.background = QColor(chosen.red(), chosen.green(), chosen.blue());
    PaintColourSwatch();
}

void CAddSurveyDialog::Refuse(const QString& message)
{
    UserPrompts::message(this, QMessageBox::Warning, kEditorDisplayName, message);
}

// Each refusal returns before QDialog::accept, so the dialog stays open with the entries as typed.
// Nothing is generated until all checks have passed.
void CAddSurveyDialog::accept()
{
    ReadFields();
    // Accepts 0 to 1 and writes the number into m_questions; this is the only place where the
    // opacity is taken from its field.
    if (!ElementFields::ReadReal(m_opacity, 0, 1, m_questions.opacity))
        return;
    // The check works on a copy that replaces m_questions only when it finds no problem, so a
    // refusal leaves the answers as they were read.
    SurveyQuestions checked = m_questions;
    const QString problem = CheckSurveyQuestions(checked);
    if (!problem.isEmpty()) {
        Refuse(problem);
        return;
    }
    // AddSurvey makes the same check before running the dialog; this one also covers a dialog run
    // in another way.
    if (!IsKnownSurveyNumber(m_screen.number)) {
        Refuse(UnknownSurveyNumberMessage(m_screen.number));
        return;
    }
    m_questions = checked;
    // Errors from generating are shown, but the dialog still ends with OK, so AddSurvey returns
    // true in that case too.
    const QString errors = SurveyOutputErrors(GenerateSurveyScreen(m_questions, m_screen));
    if (!errors.isEmpty())
        UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName, errors);
    QDialog::accept();
}
