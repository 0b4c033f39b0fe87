#pragma once

/**
 * The editor's start-up with a window: finds the local address, runs the main window for the
 * whole life of the program and returns when it has closed.
 */
class CLoomwrightApp
{
public:
    /** Runs the program; the QApplication must exist. Returns the exit code. */
    int InitInstance();
};
