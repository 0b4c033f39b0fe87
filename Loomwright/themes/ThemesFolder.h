#pragma once

#include <QString>

/**
 * The folder whose sub-folders are the themes offered by the setup wizard: the user's own
 * "<documents>/Quillon Ruvaz for iPad/themes" when it exists (even empty), else the "themes" folder
 * of the editor's program folder, which holds the themes that ship with it.
 */
QString DefaultThemesFolder();
