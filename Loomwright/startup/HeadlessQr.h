#pragma once

#include "startup/QrCommandLine.h"

#include <cstdio>

/**
 * Makes the code of the command line and saves it as a 500 x 500 PNG at level M. Needs no display.
 * Every failure (a bad option, an overlay that cannot be read, a text too long, a file that cannot be
 * written) is printed to errors; the result is the exit code: 0 on success, 2 for bad options, else 1.
 */
int RunHeadlessQr(const QrCommandLine& options, std::FILE* errors = stderr);
