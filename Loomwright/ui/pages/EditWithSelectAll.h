#pragma once

#include <QPlainTextEdit>

/**
 * A several-line text field in which Ctrl+A selects the whole text and scrolls the caret into
 * view, and whose text is kept to a maximum length.
 */
class CEditWithSelectAll : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CEditWithSelectAll(QWidget* parent = nullptr);

    void SetMaxLength(int length);
    int MaxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void KeepToMaxLength();

    int m_maxLength = -1;
};
