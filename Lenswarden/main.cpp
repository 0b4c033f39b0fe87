#include "ui/LenswardenApp.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lenswarden"));
    QApplication::setOrganizationName(QStringLiteral("QuillonSystems"));

    LenswardenOptions options;
    QString error;
    if (!options.parse(QApplication::arguments(), error)) {
        std::fputs(qPrintable(error + QLatin1Char('\n')), stderr);
        return 2;
    }
    return CLenswardenApp(std::move(options)).InitInstance();
}
