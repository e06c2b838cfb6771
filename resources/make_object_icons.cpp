// Makes the icon of every object template of a library folder ("Option/Objects" beside the
// designer) the way the designer makes the icon of an object it adds: the template's object is
// read, built on a scratch page and painted through the snapshot form. Run after the templates
// were packed, so every shipped icon comes from the shipped text and nothing else.
//
//   make_object_icons <library folder>
#include <QApplication>
#include <cstdio>
#include <memory>

#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/StdImage.h"
#include "designer/ObjectLibrary.h"
#include "designer/ObjectSnapshot.h"
#include "objects/ComponentClasses.h"
#include "project/FileHelpers.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <library folder>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    RegisterClass(ComponentClassOf<TImage>());
    InitApplication();
    int result = 0;
    {
        designer::TTempForm tempForm(nullptr);
        TForm page(nullptr);
        page.SetBounds(0, 0, 800, 600);
        const AnsiString library = argv[1];
        TStrings groups;
        ListSubfolders(library, groups);
        for (const AnsiString& group : groups.Lines) {
            const AnsiString folder = library + "\\" + group;
            TStrings items;
            ListFiles(folder, items);
            ForceFolder(folder + "\\" + kTemplateIconFolder);
            for (const AnsiString& item : items.Lines) {
                try {
                    std::unique_ptr<TComponent> read(TextToComponent(LoadCompressedText(folder + "\\" + item).Text()));
                    auto* object = dynamic_cast<TControl*>(read.get());
                    if (!object)
                        throw Exception("no object");
                    object->SetParent(&page);
                    SaveTemplateIcon(folder + "\\" + kTemplateIconFolder + "\\" + item,
                                     designer::ObjectTemplateIcon(tempForm, *object));
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s: %s\\%s: %s\n", argv[0], group.c_str(), item.c_str(), e.what());
                    result = 1;
                }
            }
        }
    }
    DoneApplication();
    DoneComponentClasses();
    return result;
}
