/*
 * Defines the web view object's run-time and placeholder classes and reads and writes their page
 * records. In run mode, ReadHtmlRecord tries a TMHtml, with its engine started at once or
 * deferred, and on any std::exception falls back to a word-wrapped placeholder captioned with the
 * install notice plus the exception text. Design mode builds a placeholder captioned with its
 * Files. A deferred view is started later by StartWebEngine, which on failure swaps in the same
 * notice placeholder, rebuilt from the entries the view kept in ReadFrom.
 */
#include "objects/MyHtml.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "classlib/PropBuilders.h"
#include "objects/StoredDefaults.h"

// Run-mode placeholders show this followed straight away by the failure reason, so the trailing
// space separates the two.
const char* const kInstallBrowserNotice = "Please Install Internet Explorer 6 or later. ";

// ================================================================ run-time web view

TMyHtmlG::TMyHtmlG(TComponent* owner) : TWebBrowser(owner)
{
    // Silent mode on, and CommentName starts as EngineName() rather than the component's name.
    SetSilent(true);
    CommentName = EngineName();
}

// The same set-up when the engine start is deferred with EngineLater; StartWebEngine starts it
// afterwards.
TMyHtmlG::TMyHtmlG(TComponent* owner, EngineLater later) : TWebBrowser(owner, later)
{
    SetSilent(true);
    CommentName = EngineName();
}

const TPropTable& TMyHtmlG::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyHtmlG;
        TPropTable t(&TWebBrowser::StaticProps());
        PublishBehaviour<C>(t, {"Files"});
        t.Add(props::Str<C>("Style", PROP_FIELD(C, Style)));
        t.Add(props::Bool<C>("AutoSize", PROP_FIELD(C, AutoSize), false));
        PublishBehaviour<C>(t, {"CommentName", "PageName"});
        return t;
    }();
    return table;
}

const TPropTable& TMHtml::StaticProps() { return TMyHtmlG::StaticProps(); }

// ================================================================ placeholder

TMyPHtmlG::TMyPHtmlG(TComponent* owner) : TPanel(owner)
{
    // Keeps the current position; the size becomes 300 x 150, white with a lowered outer bevel.
    SetBounds(Left(), Top(), 300, 150);
    SetColor(clWhite);
    SetBevelOuter(bvLowered);
    SetTextNamesHostPaths(true);  // its caption is the file it shows, or a notice naming a module
    CommentName = Name();
}

const TPropTable& TMyPHtmlG::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyPHtmlG;
        TPropTable t(&TPanel::StaticProps());
        // White and with another bevel than the panel's declared defaults: written always.
        PublishWithoutDefault(t, {"BevelOuter", "Color"});
        t.Add(props::Str<C>("Style", PROP_FIELD(C, Style)));
        PublishBehaviour<C>(t, {"Files", "CommentName"});
        return t;
    }();
    return table;
}

const TPropTable& TMPHtml::StaticProps() { return TMyPHtmlG::StaticProps(); }

// ================================================================ record

AnsiString WriteHtmlRecord(const TMPHtml& p, const AnsiString& pageName)
{
    // Each value goes on its own keyed line, bounds as decimal text, and an end line closes the
    // record.
    return RecordHeader(p.Name(), "TMPHtml") + RecordLine("Name", p.Name()) + RecordLine("Files", p.Files) +
           RecordLine("Style", p.Style) + RecordLine("Left", std::to_string(p.Left())) +
           RecordLine("Top", std::to_string(p.Top())) + RecordLine("Width", std::to_string(p.Width())) +
           RecordLine("Height", std::to_string(p.Height())) + RecordLine("CommentName", p.CommentName) +
           RecordLine("PageName", pageName) + "end\r\n";
}

namespace {

// Applies a record to a placeholder. `caption` gives the caption for a Files value; with
// `atPoint` the record's Name, Left and Top are not taken.
void ApplyToPlaceholder(TMPHtml& p, const std::vector<TRecordEntry>& entries,
                        const std::function<AnsiString(const AnsiString&)>& caption, bool atPoint)
{
    // Entries apply in record order, so a repeated key takes its last value.
    for (const TRecordEntry& e : entries) {
        if (e.Key == "Name") {
            if (!atPoint)
                p.SetName(e.Value);
        } else if (e.Key == "Files") {
            p.Files = e.Value;
            p.SetCaption(caption(e.Value));
        } else if (e.Key == "Style") {
            p.Style = e.Value;
        } else if (e.Key == "CommentName") {
            p.CommentName = e.Value;
        } else if (!atPoint || (e.Key != "Left" && e.Key != "Top")) {
            // Every other key goes to ApplyRecordBound, Width, Height and PageName among them;
            // with atPoint, Left and Top stop here.
            ApplyRecordBound(p, e);
        }
    }
}

// The design-mode caption: the Files value itself.
AnsiString UnchangedFiles(const AnsiString& files) { return files; }

TControl* RunTimeView(const std::vector<TRecordEntry>& entries, TWinControl& window, TProgramBuild build,
                      TWebEngineStart start)
{
    // Later passes EngineLater so that StartWebEngine can start the engine afterwards; a throw
    // from either constructor or any setter below reaches the catch in ReadHtmlRecord.
    auto view = start == TWebEngineStart::Later ? std::make_unique<TMHtml>(&window, TWebBrowser::EngineLater{})
                                                : std::make_unique<TMHtml>(&window);
    // Name has no branch here, so a Name entry goes to ApplyRecordBound together with the bounds.
    for (const TRecordEntry& e : entries) {
        if (e.Key == "Files")
            view->Files = e.Value;
        else if (e.Key == "Style")
            view->Style = e.Value;
        else if (e.Key == "CommentName")
            view->CommentName = e.Value;
        else if (e.Key == "PageName" && build == TProgramBuild::Player)
            view->PageName = e.Value;
        else
            ApplyRecordBound(*view, e);
    }
    // Kept so that StartWebEngine can rebuild the notice placeholder from the same entries if a
    // deferred start fails.
    view->ReadFrom = entries;
    view->SetParent(&window);
    return view.release();
}

// No web view here, or its settings failed: the install notice in its place, with the reason,
// which also goes to standard error for whoever looks into it.
TMPHtml* NoticePlaceholder(const std::vector<TRecordEntry>& entries, TWinControl& window, const AnsiString& why)
{
    std::fprintf(stderr, "The web view cannot be shown: %s\n", why.c_str());
    auto p = std::make_unique<TMPHtml>(&window);
    // For example, the reason "no engine" gives the notice, its trailing space, then "no engine".
    const AnsiString notice = AnsiString(kInstallBrowserNotice) + why;
    // Only a Files entry sets the caption, to the notice; without one, the caption stays as the
    // panel made it.
    ApplyToPlaceholder(*p, entries, [&notice](const AnsiString&) { return notice; }, false);
    // Notice and reason are longer than a view is wide: they wrap inside its box.
    p->SetWordWrap(true);
    p->SetParent(&window);
    return p.release();
}

}  // namespace

TControl* ReadHtmlRecord(const TStrings& lines, TWinControl& window, bool runMode, TProgramBuild build,
                         TWebEngineStart start)
{
    // Parsed once and reused by the fallback placeholder.
    const std::vector<TRecordEntry> entries = ParseRecord(lines);
    if (runMode) {
        // Only std::exception and its subclasses are caught; any other throw passes on to the
        // caller.
        AnsiString why;
        try {
            return RunTimeView(entries, window, build, start);
        } catch (const std::exception& e) {
            why = e.what();
        }
        return NoticePlaceholder(entries, window, why);
    }
    auto p = std::make_unique<TMPHtml>(&window);
    ApplyToPlaceholder(*p, entries, UnchangedFiles, false);
    // Only the designer build captions an empty Files with CommentName.
    if (p->Files.empty() && build == TProgramBuild::Designer)
        p->SetCaption(p->CommentName);
    p->SetParent(&window);
    return p.release();
}

TMPHtml* ReadHtmlRecordAt(const TStrings& lines, TWinControl& window, int x, int y)
{
    // Positioned and parented before the record is applied, which skips the record's Left and Top.
    auto p = std::make_unique<TMPHtml>(&window);
    p->SetLeft(x);
    p->SetTop(y);
    p->SetParent(&window);
    ApplyToPlaceholder(*p, ParseRecord(lines), UnchangedFiles, true);
    // Here any build captions an empty Files with CommentName.
    if (p->Files.empty())
        p->SetCaption(p->CommentName);
    return p.release();
}

// Starts a view made with EngineLater. On success the view itself is returned. On a std::exception
// the view is replaced in its window by a notice placeholder and deleted, so the caller must keep
// the returned control and stop using the old one.
TControl* StartWebEngine(TMHtml& view)
{
    AnsiString why;
    try {
        view.StartEngine();
        return &view;
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Null when the view has no parent or its parent is not a TWinControl.
    auto* window = dynamic_cast<TWinControl*>(view.Parent());
    if (!window)
        return &view;  // off its page: nothing to stand in for
    TMPHtml* placeholder = NoticePlaceholder(view.ReadFrom, *window, why);
    // Put just below the view in its parent's stacking order, and given the view's visibility, so
    // it takes the view's place.
    placeholder->stackUnder(&view);
    placeholder->SetVisible(view.Visible());
    // The view must not be touched after this; only the placeholder is returned.
    delete &view;
    return placeholder;
}
