#pragma once

#include "pages/EmailAttachmentRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

/**
 * The attachment of a burst GIF, burst MP4 or video email: whether it is attached and, for the
 * movies, whether a JPEG preview goes with it, taken where and at what size at most.
 */
class CBurstGifAttachmentsDialog : public QDialog
{
    Q_OBJECT

public:
    /** The five values in dialog order: attach, MP4 attachment type, preview position, width, height. */
    using Values = std::array<int, 5>;

    CBurstGifAttachmentsDialog(QWidget* parent, BurstAttachmentMode mode);

    void SetValues(const Values& values);
    const Values& GetValues() const { return m_values; }

    void accept() override;

private:
    void CreateControls();
    void ApplyRule();

    BurstAttachmentMode m_mode;
    Values m_values{0, 0, 0, 500, 500};
    QCheckBox* m_attach = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_position = nullptr;
    QLineEdit* m_previewWidth = nullptr;
    QLineEdit* m_previewHeight = nullptr;
};
