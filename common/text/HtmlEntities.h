#pragma once

#include <QString>

/**
 * A copy of the text for HTML mail bodies in which every character from U+0080 on is written
 * as a decimal character reference ("é" -> "&#233;", "🙂" -> "&#128578;"); ASCII is copied.
 * A lone surrogate, which no reference can stand for, becomes "&#65533;".
 */
QString EncodeHtmlEntities(const QString& text);
