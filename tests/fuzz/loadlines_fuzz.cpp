// Load lines of "Load File For Objects" as a page's author, or a damaged project, may write them:
// each line splits into a name and a file, the file's path never leaves the disc folder, and
// carrying the lines out on a page of every loadable kind never fails, never loads a file from
// outside the disc folder and always gives the window its painting back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include <QDir>
#include <QImage>

#include "classlib/Dialogs.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyImage.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "objects/MySlideShow.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/LoadFileForObjects.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"

namespace {

const char kOutsideText[] = "OUTSIDE THE DISC FOLDER";

// A disc folder with a file of each loadable kind, files beside it that must never load, and a
// page window holding one object of each kind named by one letter.
struct Page {
    std::string Root = QDir::tempPath().toStdString() + "/loadlines_fuzz_" + std::to_string(::getpid());
    std::string Base = Root + "/disc";
    ScopedFakeMedia Media;
    ScriptedMessages* Messages = new ScriptedMessages;
    ScopedMessages MessageScope{std::unique_ptr<IMessageService>(Messages)};
    TPlayerSession Session;
    TAutoRunForm* Window;

    Page()
    {
        static std::string made;  // removed when the run ends
        made = Root;
        std::atexit([] { platform::RemoveTree(made); });
        for (const char* folder : {"/pics", "/texts", "/gallery", "/media"})
            platform::ForceDirectories(Base + folder);
        QImage red(3, 2, QImage::Format_RGB32), blue(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        red.save(QString::fromStdString(Base + "/pics/a.png"));
        red.save(QString::fromStdString(Base + "/gallery/1.png"));
        blue.save(QString::fromStdString(Root + "/outside.png"));
        platform::ForceDirectories(Root + "/outside");
        blue.save(QString::fromStdString(Root + "/outside/1.png"));
        platform::WriteFileBytes(Base + "/pics/bad.png", "no picture");
        platform::WriteFileBytes(Base + "/texts/a.txt", "inside\r\n");
        platform::WriteFileBytes(Base + "/media/clip.mp4", "clip");
        platform::WriteFileBytes(Root + "/outside.txt", kOutsideText);
        Session.ExeFolder = Base;
        Session.ExeFileName = "autorun.exe";
        Window = new TAutoRunForm(nullptr, Session);
        Add<TMImage>("P");
        Add<TMText>("T");
        Add<TMMemo>("M");
        Add<TMRichTextBox>("R");
        Add<TMScrollText>("S");
        Add<TMSlideShow>("G");
        Add<TMMediaPlayer>("V");
    }
    template <class K>
    K* Add(const char* name)
    {
        auto* object = new K(Window);
        object->CommentName = name;
        object->SetParent(Window);
        return object;
    }
    template <class K>
    K& Get()
    {
        for (int i = 0; i < Window->ControlCount(); ++i)
            if (auto* object = dynamic_cast<K*>(Window->Controls(i)))
                return *object;
        std::abort();
    }
    // True when anything from outside the disc folder reached an object.
    bool Leaked()
    {
        auto has = [](const AnsiString& text) { return text.find(kOutsideText) != AnsiString::npos; };
        if (has(Get<TMText>().Text().Lines.Text()) || has(Get<TMMemo>().Lines().Text()) ||
            has(Get<TMRichTextBox>().Lines().Text()) || has(Get<TMScrollText>().Text().Lines.Text()))
            return true;
        if (TGraphic* g = Get<TMImage>().Picture().Graphic(); g && g->Image().pixel(0, 0) == qRgb(0, 0, 255))
            return true;
        const AnsiString& folder = Get<TMSlideShow>().PicPath();
        if (!folder.empty() && folder.rfind(Base + "\\", 0) != 0)
            return true;
        for (const auto& device : Media->Media)
            if (!device->Path.empty() && device->Path.rfind(Base + "/", 0) != 0)
                return true;
        return false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestAppWithObjects();
    static Page* page = new Page;  // lives for the whole run
    TStrings lines;
    lines.SetText(AnsiString(reinterpret_cast<const char*>(data), size));
    if (lines.Count() > 64)
        return 0;  // a list longer than any page's says nothing new and only costs time

    for (const AnsiString& text : lines.Lines) {
        const TLoadLine line = SplitLoadLine(text);
        if (text.find('=') != AnsiString::npos && line.Name + "=" + line.File != text)
            std::abort();
        const AnsiString path = LoadLinePath(page->Base, line.File);
        if (path.empty())
            continue;
        // Inside: the base folder, then parts of which none climbs back.
        if (path != page->Base && path.rfind(page->Base + "\\", 0) != 0)
            std::abort();
        AnsiString part;
        for (size_t i = page->Base.size(); i <= path.size(); ++i) {
            if (i == path.size() || path[i] == '\\' || path[i] == '/') {
                if (part == "..")
                    std::abort();
                part.clear();
            } else {
                part += path[i];
            }
        }
    }

    page->Messages->Prompts.clear();
    LoadFileForObjects(*page->Window, lines);
    if (!page->Window->updatesEnabled() || page->Leaked())
        std::abort();
    return 0;
}
