/*
 * Edits the preset effect with its start, duration and border on a private copy of the settings.
 * LoadVideoEffects turns the settings into the values shown, and StoreVideoEffects takes them back
 * on OK. In between, ApplyRule adapts the dialog to the effect and start picked in the two lists.
 */
#include "ui/pages/VideoEffectsSettings.h"

#include "pages/VideoEffectsChoice.h"
#include "pages/VideoPageRules.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PageFields;

CVideoEffectsSettings::CVideoEffectsSettings(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("204"));
    setWindowTitle(QStringLiteral("Video Effects Settings"));

    QFormLayout* form = formLayout();
    m_effect = list(this, "1217", VideoPresetEffects());
    form->addRow(QStringLiteral("Effects:"), m_effect);
    m_start = list(this, "1169", VideoEffectStarts());
    m_seconds = numberEdit(this, "1106");
    auto* start = new QHBoxLayout;
    start->addWidget(m_start);
    start->addWidget(m_seconds);
    form->addRow(QStringLiteral("Start time:"), start);
    m_duration = numberEdit(this, "1220");
    form->addRow(QStringLiteral("Effect duration (secs):"), m_duration);
    m_border = numberEdit(this, "1221");
    form->addRow(QStringLiteral("Border size:"), m_border);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));

    const VideoEffectsValues values = LoadVideoEffects(m_settings);
    selectItemStartingWith(m_effect, m_settings.videoPresetEffect);
    m_start->setCurrentIndex(values.start);
    showNumber(m_seconds, values.startSeconds);
    showNumber(m_duration, values.shownDuration);
    showNumber(m_border, values.border);
    // The lists are connected only below, so filling them has not run the rule, and it is run once
    // here.
    ApplyRule();
    for (QComboBox* list : {m_effect, m_start})
        connect(list, &QComboBox::currentIndexChanged, this, &CVideoEffectsSettings::ApplyRule);
}

void CVideoEffectsSettings::ApplyRule()
{
    // The rule gets what the controls show, not m_settings, which keeps its old values until OK.
    apply(this, VideoEffectsRule(selectedText(m_effect), m_start->currentIndex()));
}

void CVideoEffectsSettings::accept()
{
    // The fields are read into a local copy. The first bad one ends the chain and keeps the dialog
    // open with m_settings unchanged.
    VideoEffectsValues values = LoadVideoEffects(m_settings);
    values.start = m_start->currentIndex();
    FieldValidator check(this);
    if (!(take(anyReal(check, m_seconds), values.startSeconds) && take(anyReal(check, m_duration), values.shownDuration)
          && take(check.integer(m_border), values.border)))
        return;
    // The effect is set first, so StoreVideoEffects works on settings that already hold the new
    // choice.
    m_settings.videoPresetEffect = selectedText(m_effect);
    StoreVideoEffects(m_settings, values);
    QDialog::accept();
}
