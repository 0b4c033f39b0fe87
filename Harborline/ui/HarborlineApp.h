#pragma once

/**
 * The hub's start-up and shutdown: finds the local broadcast addresses, runs the main window
 * for the whole life of the program, and returns when it has closed and saved its settings.
 */
class CHarborlineApp
{
public:
    /** Runs the program; the QApplication must exist. Returns the exit code. */
    int InitInstance();
};
