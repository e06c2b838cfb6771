#pragma once
// A program file started and held before its first instruction: the system counts the file as
// running, as while a user runs it (a write into it is refused: "Text file busy"), and nothing of
// the program runs. For the tests of what replaces a program file its users may be running.
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class TProgramHeldAtStart {
public:
    explicit TProgramHeldAtStart(const std::string& program)
    {
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            // Traced, the program stops once its file is started, before it runs anything; where
            // it cannot be traced it is not started at all.
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(126);
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        int status = 0;
        if (pid_ < 0) {
            why_ = "fork failed";
        } else if (::waitpid(pid_, &status, 0) != pid_) {
            why_ = "the started program was lost";
            pid_ = -1;
        } else if (!WIFSTOPPED(status)) {
            untraceable_ = WIFEXITED(status) && WEXITSTATUS(status) == 126;
            why_ = untraceable_ ? "this machine lets no process be traced" : "the program could not be started";
            pid_ = -1;
        }
    }
    ~TProgramHeldAtStart()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    TProgramHeldAtStart(const TProgramHeldAtStart&) = delete;
    TProgramHeldAtStart& operator=(const TProgramHeldAtStart&) = delete;

    bool Held() const { return pid_ > 0; }
    // Not held because this machine allows no tracing (a container's rules may forbid it).
    bool Untraceable() const { return untraceable_; }
    // Why it is not held, when it is not.
    const std::string& Why() const { return why_; }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool untraceable_ = false;
    std::string why_;
};
