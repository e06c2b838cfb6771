#pragma once
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace platform {

// The fake: records every request and carries out none.
class RecordingShell : public IShell {
public:
    struct Request {
        std::string Verb;  // "open", "print", "explore", "mail", "url"
        std::string Target;
        std::string Params;
        std::string Dir;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> Requests;

    // What Open, Mail and OpenUrl answer: true, as a desktop that opens everything.
    bool Opens = true;

    bool Open(const std::string& pathOrUrl, const std::string& params, const std::string& dir) override
    {
        Requests.push_back({"open", pathOrUrl, params, dir});
        return Opens;
    }
    void Print(const std::string& path) override { Requests.push_back({"print", path, {}, {}}); }
    void Explore(const std::string& folder) override { Requests.push_back({"explore", folder, {}, {}}); }
    bool Mail(const std::string& text) override
    {
        Requests.push_back({"mail", text, {}, {}});
        return Opens;
    }
    bool OpenUrl(const std::string& url) override
    {
        Requests.push_back({"url", url, {}, {}});
        return Opens;
    }
};

}  // namespace platform
