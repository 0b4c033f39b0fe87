#pragma once

#include "model/VideoEditListItem.h"

#include <QDialog>

class FieldValidator;
class QCheckBox;
class QLabel;
class QLineEdit;

/**
 * "Video Clip": one clip of the edit list, its start and end times and speeds and the optional
 * transform at either end, with the clip's duration. Clip() holds it after OK; times beyond the
 * captured video (videoDuration seconds) need a confirmation.
 */
class CVideoClipDialog : public QDialog
{
    Q_OBJECT

public:
    CVideoClipDialog(QWidget* parent, const CVideoEditListItem& clip, int videoDuration);

    const CVideoEditListItem& Clip() const { return m_clip; }

    void accept() override;

private:
    void CreateControls();
    void LoadControls();
    bool ReadControls(FieldValidator& check, CVideoEditListItem& clip) const;
    /** The clip as typed, the fields that are no number keeping their values. */
    CVideoEditListItem TypedClip() const;
    void ApplyRule();
    void ShowDuration();
    void Swap(void (*swap)(CVideoEditListItem&));

    CVideoEditListItem m_clip;
    int m_videoDuration;
    QLineEdit* m_startTime = nullptr;
    QLineEdit* m_endTime = nullptr;
    QLineEdit* m_startSpeed = nullptr;
    QLineEdit* m_endSpeed = nullptr;
    QCheckBox* m_startTransform = nullptr;
    QLineEdit* m_startX = nullptr;
    QLineEdit* m_startY = nullptr;
    QLineEdit* m_startScaleX = nullptr;
    QLineEdit* m_startScaleY = nullptr;
    QLineEdit* m_startRotation = nullptr;
    QCheckBox* m_endTransform = nullptr;
    QLineEdit* m_endX = nullptr;
    QLineEdit* m_endY = nullptr;
    QLineEdit* m_endScaleX = nullptr;
    QLineEdit* m_endScaleY = nullptr;
    QLineEdit* m_endRotation = nullptr;
    QLabel* m_duration = nullptr;
};
