#pragma once

#include <QRgb>
#include <QWidget>

/** A level bar: filled with its colour from the left over its level's share of the width. */
class CColorBar : public QWidget
{
    Q_OBJECT

public:
    explicit CColorBar(QWidget* parent = nullptr);

    /** Clamped to 0..100. */
    void SetPercent(int percent);
    void SetColour(QRgb colour);
    int percent() const { return m_percent; }
    QRgb colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_colour = qRgb(0, 0, 0);
    int m_percent = 0;
};
