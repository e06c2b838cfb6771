#pragma once
// The one application of a test program: a QApplication (offscreen unless the environment names
// another platform) made by the first test that needs it, with the class library's application
// object on top. A test that ended the application object (DoneApplication) gets a new one on its
// next call.
#include <QApplication>

#include "classlib/Application.h"

QApplication& TestApp();

// TestApp() with the page-object classes registered, as the programs register them at start-up,
// so that the text-form reader can make every kind.
QApplication& TestAppWithObjects();
