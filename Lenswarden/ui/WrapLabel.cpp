/*
 * Replaces QLabel's own painting with line breaking at any character. shownLines does the layout
 * without a widget, and paintEvent gives it the label's width and the number of lines its height
 * can hold, then draws what comes back.
 */
#include "ui/WrapLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

CWrapLabel::CWrapLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QStringList CWrapLabel::shownLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    if (maxLines <= 0 || width <= 0)
        return lines;
    const QFontMetrics metrics(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs.at(p);
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const int start = line.textStart();
            const int end = start + line.textLength();
            // This is the last line allowed and text remains after it, in this paragraph or a
            // later one. The rest is joined with spaces and elided: "a\nb\nc" with two lines gives
            // "a" and "b c", the latter shortened only if it is too wide.
            if (lines.size() + 1 == maxLines && (end < paragraph.size() || p + 1 < paragraphs.size())) {
                const QString rest = QStringList(paragraphs.mid(p)).join(QLatin1Char(' ')).mid(start);
                lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
                layout.endLayout();
                return lines;
            }
            lines.append(paragraph.mid(start, end - start));
        }
        layout.endLayout();
    }
    return lines;
}

void CWrapLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QFontMetrics metrics(font());
    const int lineHeight = std::max(1, metrics.height());
    // drawText takes the baseline of the text, so the first line starts one ascent below the top.
    int y = area.top() + metrics.ascent();
    // At least one line is asked for, even when the label is lower than the font.
    for (const QString& line : shownLines(text(), font(), area.width(), std::max(1, area.height() / lineHeight))) {
        painter.drawText(QPoint(area.left(), y), line);
        y += lineHeight;
    }
}
