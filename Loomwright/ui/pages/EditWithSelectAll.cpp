/*
 * Trims the text after each change, so typed, pasted and code-set text meet the same limit; a
 * negative limit means none.
 */
#include "ui/pages/EditWithSelectAll.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>

CEditWithSelectAll::CEditWithSelectAll(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &CEditWithSelectAll::KeepToMaxLength);
}

void CEditWithSelectAll::SetMaxLength(int length)
{
    m_maxLength = length;
    KeepToMaxLength();
}

void CEditWithSelectAll::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CEditWithSelectAll::KeepToMaxLength()
{
    if (m_maxLength < 0)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_maxLength)
        return;
    // The setPlainText below would emit textChanged and re-enter this method. It also resets the
    // cursor, hence the saved position, capped at the new end: with limit 10, a cursor at 12
    // returns to 10.
    const QSignalBlocker blocker(this);
    QTextCursor cursor = textCursor();
    const int position = std::min(cursor.position(), m_maxLength);
    setPlainText(text.left(m_maxLength));
    cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}
