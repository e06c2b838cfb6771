/*
 * Prints to standard output the published properties of a fresh instance of each object kind that
 * has a registered class, as name:kind pairs, with class-valued subobjects nested in braces;
 * nothing is asserted.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/ObjectKinds.h"
static void Dump(TPersistent& p, const std::string& prefix) {
    for (const auto& info : p.Props().Props()) {
        std::cout << prefix << info.Name << ":" << int(info.Kind) << " ";
        if (info.Kind == TPropKind::Class && info.Object) { if (auto* o = info.Object(p)) { std::cout << "{"; Dump(*o, ""); std::cout << "} "; } }
    }
}
TEST(Dump, Props) {
    // The class list is filled only when it is empty, but registration runs on every run of the
    // test.
    EnsureObjectsApp(); if (TAllComponentClass.empty()) InitComponentClasses(); RegisterComponentClasses(TAllComponentClass);
    for (const auto& k : ObjectKindTable()) {
        auto* c = FindClass(k.ClassName); if (!c) continue;
        std::unique_ptr<TComponent> m(c->Create(nullptr));
        std::cout << "\n== " << k.ClassName << ": "; Dump(*m, "");
    }
    std::cout << std::endl;
}
