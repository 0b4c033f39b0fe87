/*
 * Keeps one static string, handed out by reference for reading and assigning.
 */
#include "touchscreen/LastImageFolder.h"

QString& LastImageFolder()
{
    static QString folder;
    return folder;
}
