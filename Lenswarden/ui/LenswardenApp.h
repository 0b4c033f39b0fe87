#pragma once

#include "camera/SimulatedBackend.h"

#include <QStringList>

#include <optional>

/** How the program was asked to run, from its command line. */
struct LenswardenOptions
{
    /** Drive a simulated camera instead of an attached one. */
    std::optional<SimulatedCameraSetup> simulatedCamera;
    /** Only hand this touch command to the running program and end. */
    std::optional<QString> sendTouch;

    /** Reads the options; false with the reason in error for an unknown or broken option. */
    bool parse(const QStringList& arguments, QString& error);
};

/** The program's start-up: broadcast destinations, one instance per user, then the main window. */
class CLenswardenApp
{
public:
    explicit CLenswardenApp(LenswardenOptions options);

    /** Runs the program to its end; the process exit code. */
    int InitInstance();

private:
    LenswardenOptions m_options;
};
