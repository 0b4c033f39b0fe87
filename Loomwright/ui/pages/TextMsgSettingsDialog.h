#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

/**
 * "Text Message": the text sent with one kind of shared item and, for photos, the largest size
 * of the photo sent with it. The caller sets the values, runs the dialog and takes them back
 * after OK. A message of more than 150 characters needs a confirmation, an empty one is refused.
 */
class CTextMsgSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CTextMsgSettingsDialog(QWidget* parent);

    /** The caption; a caption with "Photos" (after its first character) also shows the photo size. */
    void SetCaptionText(const QString& caption);
    void SetMessage(const QString& message);
    void SetMaxPhotoSize(int width, int height);

    QString Message() const { return m_messageText; }
    int MaxPhotoWidth() const { return m_maxWidth; }
    int MaxPhotoHeight() const { return m_maxHeight; }

    void accept() override;

private:
    QString m_messageText;
    int m_maxWidth = 500;
    int m_maxHeight = 500;
    QPlainTextEdit* m_message = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QLineEdit* m_width = nullptr;
    QLabel* m_times = nullptr;
    QLineEdit* m_height = nullptr;
};
