#pragma once

#include <QString>

/**
 * A tablet's storage as the devices list shows it: "N/A" when the total is below 1 MB,
 * else the free storage as "<n> MB" up to 2048 MB and as "<n.n> GB" above (locale-free).
 */
QString FormatMegabytes(int freeMegabytes, int totalMegabytes);
