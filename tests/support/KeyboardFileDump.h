#pragma once

#include <QString>

/** The keyboard settings file as Python's lxml reads it: one line per element with its attributes in order. */
QString lxmlDump(const QString& path);
