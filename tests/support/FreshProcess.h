#pragma once
// A test that needs a process in which nothing has run yet (what a program loads, say) runs again in
// a fresh copy of its test program, which sees `flag` set in its environment.
#include <string>

#include <QProcessEnvironment>

struct FreshProcessRun {
    int ExitCode = -1;
    std::string Output;  // standard output and error together
    // The one test the filter names ran and passed.
    bool Passed() const { return ExitCode == 0 && Output.find("[  PASSED  ] 1 test") != std::string::npos; }
};

FreshProcessRun RunInFreshProcess(const std::string& gtestFilter, const char* flag);

// The environment for a run of this test program again, as a child: this process's, without the
// share of the tests it was asked to run (GoogleTest's sharding), which would leave the child's
// filter nothing to run.
QProcessEnvironment ChildTestProgramEnvironment();
