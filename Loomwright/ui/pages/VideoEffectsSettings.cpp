#include "ui/pages/VideoEffectsSettings.h"

#include "pages/VideoEffectsChoice.h"
#include "pages/VideoPageRules.h"
#include "ui/pages/PageControls.h"
#include "ui/sheet/FieldValidator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PageControls;

CVideoEffectsSettings::CVideoEffectsSettings(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("204"));
    setWindowTitle(QStringLiteral("Video Effects Settings"));

    QFormLayout* form = Form();
    m_effect = List(this, 1217, VideoPresetEffects());
    form->addRow(QStringLiteral("Effects:"), m_effect);
    m_start = List(this, 1169, VideoEffectStarts());
    m_seconds = NumberEdit(this, 1106);
    auto* start = new QHBoxLayout;
    start->addWidget(m_start);
    start->addWidget(m_seconds);
    form->addRow(QStringLiteral("Start time:"), start);
    m_duration = NumberEdit(this, 1220);
    form->addRow(QStringLiteral("Effect duration (secs):"), m_duration);
    m_border = NumberEdit(this, 1221);
    form->addRow(QStringLiteral("Border size:"), m_border);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));

    const VideoEffectsValues values = LoadVideoEffects(m_settings);
    ShowWord(m_effect, m_settings.videoPresetEffect);
    m_start->setCurrentIndex(values.start);
    ShowNumber(m_seconds, values.startSeconds);
    ShowNumber(m_duration, values.shownDuration);
    ShowNumber(m_border, values.border);
    ApplyRule();
    for (QComboBox* list : {m_effect, m_start})
        connect(list, &QComboBox::currentIndexChanged, this, &CVideoEffectsSettings::ApplyRule);
}

void CVideoEffectsSettings::ApplyRule()
{
    QString effect = m_settings.videoPresetEffect;
    StoreWord(m_effect, effect);
    Apply(this, VideoEffectsRule(effect, m_start->currentIndex()));
}

void CVideoEffectsSettings::accept()
{
    VideoEffectsValues values = LoadVideoEffects(m_settings);
    values.start = m_start->currentIndex();
    FieldValidator check(this);
    if (!(ReadAnyReal(check, m_seconds, values.startSeconds) && ReadAnyReal(check, m_duration, values.shownDuration)
          && ReadAnyInteger(check, m_border, values.border)))
        return;
    StoreWord(m_effect, m_settings.videoPresetEffect);
    StoreVideoEffects(m_settings, values);
    QDialog::accept();
}
