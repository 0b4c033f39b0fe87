#include "startup/HeadlessQr.h"
#include "startup/QrCommandLine.h"
#include "ui/LoomwrightApp.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    // Read before Qt sees the arguments, so that none of its own options can take a value away.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QrCommandLine options = QrCommandLine::Parse(arguments);

    if (options.Headless()) {
        int programOnly = 1;
        QCoreApplication application(programOnly, argv);
        return RunHeadlessQr(options);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Loomwright"));
    QApplication::setOrganizationName(QStringLiteral("QuillonSystems"));
    return CLoomwrightApp().InitInstance();
}
