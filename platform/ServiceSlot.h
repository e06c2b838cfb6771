#pragma once
// A test puts a fake in place of a service for one scope and gets the previous one back at its end.
#include <memory>

namespace platform {

template <class Service, std::unique_ptr<Service> (*Set)(std::unique_ptr<Service>)>
class ScopedService {
public:
    explicit ScopedService(std::unique_ptr<Service> replacement) : previous_(Set(std::move(replacement))) {}
    ~ScopedService() { Set(std::move(previous_)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    std::unique_ptr<Service> previous_;
};

}  // namespace platform
