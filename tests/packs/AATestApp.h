#pragma once
// The QApplication the pack tests draw with (offscreen under CTest), made by the first test that
// needs it unless another test made one already.
#include <QApplication>

#include "classlib/Application.h"

inline void EnsureAAApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "packs_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    InitApplication();
}
