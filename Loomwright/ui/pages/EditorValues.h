#pragma once

struct EditorRegistryValues;
class QWidget;

/**
 * The editor's own values (the image editor, the QR caption, ...) as the main window holds them
 * for the window that widget lies in. Without a main window above it, the values read once from
 * the registry, kept for the rest of the run.
 */
EditorRegistryValues& EditorValuesOf(QWidget* widget);
