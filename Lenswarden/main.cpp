/*
 * Runs the program either as a short console command or with its window. The application object is
 * made first, then the options are parsed, and a touch command is handed over or CLenswardenApp
 * takes control. The exit code is 2 for bad options and 1 for a command that could not be handed
 * over.
 */
#include "commands/LocalCommandServer.h"
#include "ui/LenswardenApp.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

// Runs that need no display: handing a command to the running program, and the help text.
bool consoleOnly(int argc, char** argv)
{
    // Looks at the raw arguments because the kind of application object depends on the answer, and
    // the options are parsed after that object exists.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--send-touch" || argument.startsWith("--send-touch=") || argument == "-h" ||
            argument == "--help" || argument == "--help-all")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> application(consoleOnly(argc, argv) ? new QCoreApplication(argc, argv)
                                                                                 : new QApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("Lenswarden"));
    QCoreApplication::setOrganizationName(QStringLiteral("QuillonSystems"));

    LenswardenOptions options;
    QString error;
    if (!options.parse(QCoreApplication::arguments(), error)) {
        std::fputs(qPrintable(error + QLatin1Char('\n')), stderr);
        return 2;
    }
    if (options.sendTouch) {
        if (!SendLocalTouchCommand(CLocalCommandServer::defaultPath(), *options.sendTouch, error)) {
            std::fputs(qPrintable(error + QLatin1Char('\n')), stderr);
            return 1;
        }
        return 0;
    }
    return CLenswardenApp(std::move(options)).InitInstance();
}
