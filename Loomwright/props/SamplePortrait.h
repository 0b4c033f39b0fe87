#pragma once

#include <QImage>

/**
 * The portrait the virtual prop editor shows props on: a frontal face of 1500 x 1750 pixels drawn
 * for the editor (resources/sample_portrait.svg, built into the program), whose eyes' centres lie
 * 218 pixels apart on the reference line y 1044.
 */
QImage SamplePortrait();
