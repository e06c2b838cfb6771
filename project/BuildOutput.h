#pragma once
// Building the disc folder: every save command stores the project and turns the project folder
// into a disc's content, "autorun.exe" (a copy of the player with the project's icon and version
// texts), "autorun.inf" and "autorun.ico", and the web engine module beside the player when a page
// shows a web view (project/PlayerModules.h); the single-executable commands append the project to
// "autorun.exe" and remove "AutoRunSrc"; the "and Run" commands start the built menu.
//
// Building stays inside the project folder: a folder that is empty, relative or a root is refused;
// every output file is written under a temporary name and renamed into place, so a link of an
// output file's name is replaced rather than written through, and a running menu keeps the file
// it runs from. A missing player, or a stored file the packer could not take, fails the build with
// a message and keeps "AutoRunSrc". Each command shows its error itself, closes the progress
// window and returns false; true when it completed.
#include "classlib/Strings.h"

class IDesignerSession;

// The test-run switch the "Save Normal and Run" command starts the menu with.
constexpr char kTestRunParameter[] = "5678qvzmbk8765";

// Removes what an interrupted build left in the project folder under names of its own (the
// player's copy "autorun.exe~build", "autoruntemp.exe", an output's temporary "name~new~XXXXXX"),
// so that it is neither packed nor burned; every other file stays. Every start and every build runs
// it first.
void RemoveBuildLeftovers(const AnsiString& projectFolder);

// Removes "AutoRunSrc" once its project lives in the single executable, its project file first.
void RemoveProjectSource(const AnsiString& projectFolder);

// "Save Normal": builds the folder and writes "1" into "AutoRunSrc\autorun.pro".
bool Save2Click(IDesignerSession& session);
// "Save Normal and Run...": refused, naming the folder, while the user runs this project's built
// menu (another account's menus and ended ones never stop it); builds and starts the menu with the
// test-run switch.
bool SaveRunClick(IDesignerSession& session);
// "Save Single Executable": builds, writes "2" into "autorun.pro", packs "autorun.exe" with the
// project and removes "AutoRunSrc".
bool SaveExecutable1Click(IDesignerSession& session);
// "Save Single Executable and Run...": refused as "Save Normal and Run..." is; builds the single
// executable, removes "AutoRunSrc" and then starts the menu without the switch.
bool SaveSingleExecutableandRun1Click(IDesignerSession& session);

// "CD Icon...": the picture editor on the CD icon; on OK the CD icon takes its result.
void CDIcon1Click(IDesignerSession& session);
