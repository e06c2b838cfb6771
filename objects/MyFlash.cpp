/*
 * Defines the Flash movie classes and reads and writes their page records. The run-time movie's
 * constructor always throws, so ReadFlashRecord in run mode catches that and builds a placeholder
 * captioned with the install notice. Design mode and ReadFlashRecordAt build placeholders
 * captioned with their Movie. Each reader parses the record's lines into key and value entries
 * once and applies them by key, handing any other key to ApplyRecordBound. WriteFlashRecord writes
 * the keys the readers look for.
 */
#include "objects/MyFlash.h"

#include <functional>
#include <memory>

#include "classlib/PropBuilders.h"
#include "objects/Converters.h"
#include "objects/StoredDefaults.h"

// The caption of a run-mode placeholder whose record has a Movie entry.
const char* const kInstallFlashNotice = "Please install Flash.";

// ================================================================ run-time movie

TShockwaveFlash::TShockwaveFlash(TComponent* owner) : TWinControl(owner) { throw EOleSysError("Class not registered"); }

// Publishes placement, hint, tab and visibility properties, then Movie under the type name
// WideString, and Loop.
const TPropTable& TShockwaveFlash::StaticProps()
{
    static const TPropTable table = [] {
        using C = TShockwaveFlash;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropAnchors());
        t.Add(PropConstraints());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        t.Add(PropTabStop(true));
        t.Add(PropVisible());
        t.Add(props::Str<C>("Movie", PROP_FIELD(C, Movie), "WideString"));
        t.Add(props::Bool<C>("Loop", PROP_FIELD(C, Loop)));
        return t;
    }();
    return table;
}

// The base constructor throws before this body can run.
TMyShockwaveFlash::TMyShockwaveFlash(TComponent* owner) : TShockwaveFlash(owner) { CommentName = Name(); }

const TPropTable& TMyShockwaveFlash::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyShockwaveFlash;
        TPropTable t(&TShockwaveFlash::StaticProps());
        PublishBehaviour<C>(t, {"CommentName", "CursorFile"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<C>(t, {"PageName"});
        return t;
    }();
    return table;
}

const TPropTable& TMFlash::StaticProps() { return TMyShockwaveFlash::StaticProps(); }

// ================================================================ placeholder

TMyPFlash::TMyPFlash(TComponent* owner) : TPanel(owner)
{
    // Keeps the current position; only the size becomes 192 x 192.
    SetBounds(Left(), Top(), 192, 192);
    SetBevelOuter(bvNone);
    SetCaption("");
    SetTextNamesHostPaths(true);  // its caption is the movie's file
    SetColor(clWhite);
    CommentName = Name();
}

const TPropTable& TMyPFlash::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyPFlash;
        TPropTable t(&TPanel::StaticProps());
        // White and with another bevel than the panel's declared defaults: written always.
        PublishWithoutDefault(t, {"BevelOuter", "Color"});
        t.Add(props::Bool<C>("Loop", PROP_FIELD(C, Loop)));
        t.Add(props::Str<C>("Movie", PROP_FIELD(C, Movie)));
        PublishBehaviour<C>(t, {"CommentName", "CursorFile"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        return t;
    }();
    return table;
}

const TPropTable& TMPFlash::StaticProps() { return TMyPFlash::StaticProps(); }

// ================================================================ record

AnsiString WriteFlashRecord(const TMPFlash& p, const AnsiString& pageName)
{
    // Each value goes on its own keyed line, bounds as decimal text from std::to_string, and an
    // end line closes the record.
    return RecordHeader(p.Name(), "TMPFlash") + RecordLine("Name", p.Name()) + RecordLine("Movie", p.Movie) +
           RecordLine("Loop", BoolToText(p.Loop)) + RecordLine("Left", std::to_string(p.Left())) +
           RecordLine("Top", std::to_string(p.Top())) + RecordLine("Width", std::to_string(p.Width())) +
           RecordLine("Height", std::to_string(p.Height())) + RecordLine("CommentName", p.CommentName) +
           RecordLine("PageName", pageName) + "end\r\n";
}

namespace {

// Entries apply in record order, so a repeated key takes its last value. `caption` maps a Movie
// value to the panel's caption, so without a Movie entry the caption stays empty as the
// constructor left it. With atPoint, Name, Left and Top are skipped so the placeholder keeps its
// given name and spot.
void ApplyToPlaceholder(TMPFlash& p, const std::vector<TRecordEntry>& entries,
                        const std::function<AnsiString(const AnsiString&)>& caption, bool atPoint)
{
    for (const TRecordEntry& e : entries) {
        if (e.Key == "Name") {
            if (!atPoint)
                p.SetName(e.Value);
        } else if (e.Key == "Movie") {
            p.Movie = e.Value;
            p.SetCaption(caption(e.Value));
        } else if (e.Key == "Loop") {
            p.Loop = TextToBool(e.Value);
        } else if (e.Key == "CommentName") {
            p.CommentName = e.Value;
        } else if (!atPoint || (e.Key != "Left" && e.Key != "Top")) {
            ApplyRecordBound(p, e);
        }
    }
}

// The design-mode caption: the Movie value itself.
AnsiString Unchanged(const AnsiString& movie) { return movie; }

TControl* RunTimeMovie(const std::vector<TRecordEntry>& entries, TWinControl& window, const AnsiString& baseFolder,
                       TProgramBuild build)
{
    // Held by the unique_ptr until it is released, so a throw from a setter frees it; as shown,
    // the constructor itself always throws.
    auto movie = std::make_unique<TMFlash>(&window);
    // Movie is baseFolder followed by the record's value: C:\Show and \clip.swf give
    // C:\Show\clip.swf. Outside the player build, a PageName entry falls through to
    // ApplyRecordBound.
    for (const TRecordEntry& e : entries) {
        if (e.Key == "Name")
            movie->SetName(e.Value);
        else if (e.Key == "Movie")
            movie->Movie = baseFolder + e.Value;
        else if (e.Key == "Loop")
            movie->Loop = TextToBool(e.Value);
        else if (e.Key == "CommentName")
            movie->CommentName = e.Value;
        else if (e.Key == "PageName" && build == TProgramBuild::Player)
            movie->PageName = e.Value;
        else
            ApplyRecordBound(*movie, e);
    }
    // Parented only after every entry is applied.
    movie->SetParent(&window);
    return movie.release();
}

}  // namespace

TControl* ReadFlashRecord(const TStrings& lines, TWinControl& window, bool runMode, const AnsiString& baseFolder,
                          TProgramBuild build)
{
    // Parsed once, so the fallback placeholder reuses the same entries after a failed movie.
    const std::vector<TRecordEntry> entries = ParseRecord(lines);
    if (runMode) {
        try {
            return RunTimeMovie(entries, window, baseFolder, build);
        } catch (const std::exception&) {
            // No Flash player, or its settings failed: the install notice in its place.
        }
        // Reached only when the movie could not be made. The placeholder takes every record value,
        // but the notice replaces the Movie caption.
        auto p = std::make_unique<TMPFlash>(&window);
        ApplyToPlaceholder(
            *p, entries, [](const AnsiString&) { return AnsiString(kInstallFlashNotice); }, false);
        p->SetParent(&window);
        return p.release();
    }
    auto p = std::make_unique<TMPFlash>(&window);
    ApplyToPlaceholder(*p, entries, Unchanged, false);
    // Only the designer build captions an empty Movie with CommentName; other builds leave the
    // caption empty.
    if (p->Movie.empty() && build == TProgramBuild::Designer)
        p->SetCaption(p->CommentName);
    p->SetParent(&window);
    return p.release();
}

TMPFlash* ReadFlashRecordAt(const TStrings& lines, TWinControl& window, int x, int y)
{
    // Positioned and parented before the record is applied, which skips the record's Left and Top.
    auto p = std::make_unique<TMPFlash>(&window);
    p->SetLeft(x);
    p->SetTop(y);
    p->SetParent(&window);
    ApplyToPlaceholder(*p, ParseRecord(lines), Unchanged, true);
    // Unlike ReadFlashRecord, any build captions an empty Movie with CommentName here.
    if (p->Movie.empty())
        p->SetCaption(p->CommentName);
    return p.release();
}
