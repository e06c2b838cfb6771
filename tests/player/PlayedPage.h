#pragma once
// A played project for the tests of what a page's objects do: a fake media device, a counting
// waiter and recorded message boxes. Its main page "MainPage" shows as "Main" and holds the
// objects added before Start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classlib/Waiter.h"
#include "tests/support/CountingWaiter.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/ScriptedMessages.h"
#include "PlayerTestSupport.h"

struct PlayedPage {
    TestProject project;
    PlayerRun run;
    ScopedWaiter waiter{std::make_unique<CountingWaiter>()};
    ScopedFakeMedia media;
    ScriptedMessages* messages = nullptr;
    std::unique_ptr<ScopedMessages> messageScope;
    ::A_CForm* main = nullptr;
    std::vector<std::unique_ptr<TComponent>> owned;

    PlayedPage()
    {
        auto m = std::make_unique<ScriptedMessages>();
        messages = m.get();
        messageScope = std::make_unique<ScopedMessages>(std::move(m));
        main = &project.AddPage("MainPage", "Main");
    }

    // An object of the kind for the main page, its Name and display name both `name`.
    template <class K>
    K& Add(const char* name)
    {
        auto* object = new K(nullptr);
        object->SetName(name);
        object->CommentName = name;
        object->PageName = "Main";
        owned.emplace_back(object);
        return *object;
    }

    TAutoRunForm& Start()
    {
        for (const auto& object : owned)
            project.AddObject("MainPage", *object);
        project.Write();
        EXPECT_TRUE(run.Start(project.ExePath()));
        ShowMainPage(run.Session);
        // Its clips are opened right after it is on the screen.
        EXPECT_TRUE(WaitFor([&] { return !run.Main().LateObjectsWaiting(); }));
        return run.Main();
    }

    AnsiString Base() const { return project.Folder(); }
};
