#include "ui/LoomwrightApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Loomwright"));
    QApplication::setOrganizationName(QStringLiteral("QuillonSystems"));
    return CLoomwrightApp().InitInstance();
}
