/*
 * Renders the SVG resource anew at each call, stretched over the whole image on a white ground.
 */
#include "props/SamplePortrait.h"

#include <QPainter>
#include <QSvgRenderer>

QImage SamplePortrait()
{
    QImage portrait(1500, 1750, QImage::Format_RGB32);
    portrait.fill(Qt::white);
    QSvgRenderer renderer(QStringLiteral(":/loomwright/sample_portrait.svg"));
    QPainter painter(&portrait);
    renderer.render(&painter, QRectF(portrait.rect()));
    return portrait;
}
