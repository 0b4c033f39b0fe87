#pragma once

#include <QImage>
#include <QWidget>

/**
 * Shows one GIF frame from its top left corner, as wide as the frame at most and scaled down
 * to the space it has, its shape kept.
 */
class GifPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void SetFrame(const QImage& frame);
    const QImage& Frame() const { return m_frame; }

    QSize sizeHint() const override { return {400, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
};
