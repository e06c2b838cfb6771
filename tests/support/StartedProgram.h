#pragma once
// A program a test starts by fork and exec, as itself or as another account, and collects only when
// the object goes: one that ends before then stays defunct meanwhile, as a process whose parent has
// not yet collected it does. For the tests of what the process list tells apart.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TStartedProgram {
public:
    // Runs the program file `program` with `arguments`, as the account `account` when given: root
    // starts it through setpriv, keeping only the right to pass through and read folders, so the
    // account reaches the program wherever the test's folders lie. It runs under its own file name.
    TStartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                    std::optional<uid_t> account = std::nullopt)
    {
        std::vector<std::string> words;
        if (account) {
            const std::string id = std::to_string(*account);
            words = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--inh-caps=+dac_read_search",
                     "--ambient-caps=+dac_read_search", "--"};
        }
        words.push_back(program);
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~TStartedProgram()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    TStartedProgram(const TStartedProgram&) = delete;
    TStartedProgram& operator=(const TStartedProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // The state letter the system gives the process ('S' sleeping, 'Z' defunct); '?' when gone.
    char State() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
    }
    // Waits, at most `timeoutMs`, until the process shows the state `state` ('S' once the program
    // runs and waits, 'Z' once it ended). False when it did not; State() tells what it showed.
    bool AwaitState(char state, int timeoutMs) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (State() != state) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Runs the program: its exe link names the program file (before exec it names the test).
    bool AwaitProgram(const std::string& program, int timeoutMs) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            char target[4096];
            const ssize_t n = ::readlink(("/proc/" + std::to_string(pid_) + "/exe").c_str(), target, sizeof target);
            if (n > 0 && std::string(target, size_t(n)) == program)
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    pid_t pid_ = -1;
};
