#pragma once

/**
 * The hub's start-up and shutdown: catches the quit signals, finds the local broadcast addresses,
 * opens the main window on the hub controller, starts the controller's timer and workers, runs
 * the window for the whole life of the program, and returns when it has closed and saved its settings.
 */
class CHarborlineApp
{
public:
    /** Runs the program; the QApplication must exist. Returns the exit code. */
    int InitInstance();
};
