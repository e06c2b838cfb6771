#pragma once
// Starting a program that runs on by itself, named by the host's bytes. Qt text cannot hold a name
// that is no UTF-8 (a disc mounted with a Latin-1 character set), so the program, its arguments and
// its working folder go to the system as the bytes they are.
#include <string>
#include <vector>

namespace platform {

// Starts `program` (a path) with `arguments`, in `workingFolder` when it is not empty, in a session
// of its own that outlives ours, with no command shell between. True when the program was started;
// false when it could not be (no such program, no permission, no such working folder).
bool StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder);

}  // namespace platform
