#pragma once
// Where a service lives: the one in place, made as `Default` at first use; a test puts a fake in
// place of it for one scope and gets the previous one back at its end.
#include <memory>
#include <utility>

namespace platform {

template <class Service, class Default>
class ServiceSlot {
public:
    Service& Get()
    {
        if (!current_)
            current_ = std::make_unique<Default>();
        return *current_;
    }

    // Puts `service` in place (none: the default again at the next use) and returns the one before.
    std::unique_ptr<Service> Set(std::unique_ptr<Service> service)
    {
        std::swap(current_, service);
        return service;
    }

private:
    std::unique_ptr<Service> current_;
};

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
