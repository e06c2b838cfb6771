#pragma once
// The designer as the object factories, clone routines and naming see it, for tests: grid steps,
// pages with their Selected flags and design forms, the current page's handles, and a selector
// whose items are kept in a list.
#include <memory>
#include <optional>
#include <vector>

#include "classlib/Controls.h"
#include "objects/DesignSite.h"

class FakeDesignHandle : public TDesignHandle {
public:
    FakeDesignHandle(TControl* control, AnsiString controlClass, AnsiString displayName)
        : control_(control), class_(std::move(controlClass)), display_(std::move(displayName))
    {
    }
    TControl* Control() const override { return control_; }
    AnsiString ControlClass() const override { return class_; }
    AnsiString ControlName() const override { return control_ ? control_->Name() : AnsiString(); }
    AnsiString DisplayName() const override { return display_; }
    void SetDisplayName(const AnsiString& name) override { display_ = name; }

private:
    TControl* control_;
    AnsiString class_;
    AnsiString display_;
};

class FakeDesignSite : public TDesignSite {
public:
    int GridX = 8;
    int GridY = 8;
    std::vector<TDesignPageView> Pages;
    std::optional<AnsiString> PageName;
    std::vector<std::unique_ptr<FakeDesignHandle>> Handles;
    std::vector<AnsiString> Items;
    int ReplaceCount = 0;
    int Appends = 0;  // how many times entries were appended

    // A handle for an object, recording its class as the designer does when it attaches one.
    FakeDesignHandle& Handle(TControl& control)
    {
        Handles.push_back(std::make_unique<FakeDesignHandle>(&control, control.ClassName(), control.Name()));
        return *Handles.back();
    }

    int DesignGridX() const override { return GridX; }
    int DesignGridY() const override { return GridY; }
    std::vector<TDesignPageView> DesignPages() const override { return Pages; }
    std::optional<AnsiString> CurrentPageName() const override { return PageName; }
    std::vector<TDesignHandle*> CurrentHandles() const override
    {
        std::vector<TDesignHandle*> all;
        for (const auto& handle : Handles)
            all.push_back(handle.get());
        return all;
    }
    void SetSelectorItems(const std::vector<AnsiString>& items) override
    {
        Items = items;
        ++ReplaceCount;
    }
    void AppendSelectorItems(const std::vector<AnsiString>& items) override
    {
        Items.insert(Items.end(), items.begin(), items.end());
        ++Appends;
    }
};
