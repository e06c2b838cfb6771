#include "objects/ComponentClasses.h"

#include "classlib/Forms.h"

void InitComponentClasses()
{
    TAllComponentClass = {
        ComponentClassOf<TForm>(),
    };
}

void DoneComponentClasses()
{
    UnregisterComponentClasses(TAllComponentClass);
    TAllComponentClass.clear();
}
