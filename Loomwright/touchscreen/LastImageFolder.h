#pragma once

#include <QString>

/**
 * The folder (with its trailing "/") of the last image chosen in any of the editor's image file
 * dialogs, where the next one starts; empty at start and never saved.
 */
QString& LastImageFolder();
