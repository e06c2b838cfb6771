#pragma once
// One QApplication for the classlib test program, made by whichever test needs it first
// (offscreen under CTest). The class library's application object is made on top of it.
#include <QApplication>

#include "classlib/Application.h"

inline void EnsureQtApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "classlib_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    InitApplication();
}
