/*
 * Sets up Qt first, then runs the application object, whose InitInstance result becomes the exit
 * code.
 */
#include "ui/HarborlineApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Harborline"));
    QApplication::setOrganizationName(QStringLiteral("QuillonSystems"));
    return CHarborlineApp().InitInstance();
}
