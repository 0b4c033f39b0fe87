#pragma once

#include <QLabel>

class QFont;

/**
 * A label for texts that come from outside: plain text only, kept within its own rectangle,
 * broken wherever the width ends (an unbroken text too), the last line that fits elided when
 * text is left over. It never asks its window for more room.
 */
class CWrapLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CWrapLabel(const QString& text, QWidget* parent = nullptr);

    /** The lines shown for text in a width, at most maxLines of them. */
    static QStringList shownLines(const QString& text, const QFont& font, int width, int maxLines);

protected:
    void paintEvent(QPaintEvent* event) override;
};
